// Scene queries: rays, lines and sphere overlaps. Triggers are never reported.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Limits.h"
#include "platform/physics/PhysicsImplPrivate.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/world/World.h"

namespace platform {

// ---- queries -------------------------------------------------------------------------

namespace {

// Measures the signed distance from the point, taken as a sphere of radius 0, to one convex shape;
// below zero means the point is inside. `child` picks a part of a compound, and -1 or an index out
// of range takes the object's whole shape. Non-convex shapes, such as meshes, have no inside here
// and give false.
bool insideConvex(const Entry& e, int child, const btVector3& point) {
    const btCollisionShape* shape = e.object->getCollisionShape();
    btTransform t = e.object->getWorldTransform();
    if (e.compound && child >= 0 && child < e.compound->getNumChildShapes()) {
        t = t * e.compound->getChildTransform(child);
        shape = e.compound->getChildShape(child);
    }
    if (!shape->isConvex()) return false;
    btGjkEpaSolver2::sResults r;
    return btGjkEpaSolver2::SignedDistance(point, 0.f, static_cast<const btConvexShape*>(shape), t,
                                           r) < 0.f;
}

// Keeps the closest accepted hit of one ray. Bullet reports candidates in no useful order, so each
// accepted hit shortens the ray by lowering m_closestHitFraction, and a rejected one returns the
// fraction unchanged so that things behind it are still found.
struct RayCallback final : btCollisionWorld::RayResultCallback {
    btVector3 from;
    const Object* ignore = nullptr;
    Collider* hit = nullptr;
    Entry* hitEntry = nullptr;
    btVector3 normal{0.f, 0.f, 0.f};
    std::vector<const Collider*> inside;

    // Drops triggers at the broadphase, before any time is spent on their shapes.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!RayResultCallback::needsCollision(proxy)) return false;
        const Entry* e = entryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return e && e->kind != Entry::Kind::Trigger;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Entry* e = entryOf(r.m_collisionObject);
        // For a compound Bullet passes the child's index in the triangle field, which colliderAt()
        // maps back to the collider. For a lone mesh the same field is a triangle number, hence
        // the -1 handed to insideConvex() below.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = e ? e->colliderAt(child) : nullptr;
        if (!c || c->isTrigger()) return m_closestHitFraction;
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        if (ignore &&
            (&c->object() == ignore || c->object().transform().isChildOf(ignore->transform())))
            return m_closestHitFraction;
        if (std::find(inside.begin(), inside.end(), c) != inside.end()) return m_closestHitFraction;
        // A ray starting inside a convex collider passes out of it unhindered, so a ray cast from
        // the middle of a capsule doesn't hit that capsule. The collider is remembered, so a
        // further report skips the distance test.
        if (insideConvex(*e, e->compound ? child : -1, from)) {
            inside.push_back(c);
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hit = c;
        hitEntry = e;
        normal = normalInWorld
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Gathers the colliders touching the probe. One collider can be reported once per contact point or
// triangle, so `found` may hold duplicates until overlapSphere() removes them.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    std::vector<Collider*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ContactResultCallback::needsCollision(proxy)) return false;
        const Entry* e = entryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return e && e->kind != Entry::Kind::Trigger;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Bullet also reports points that are merely near; a positive distance is a gap, not an
        // overlap.
        if (cp.getDistance() > 0.f) return 0.f;
        // Bullet may pass the probe as either object, and the child index has to come from the
        // other side.
        const bool probeFirst = w0->getCollisionObject() == probe;
        const Entry* e = entryOf(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject());
        if (!e) return 0.f;
        if (Collider* c = e->colliderAt(probeFirst ? i1 : i0)) found.push_back(c);
        return 0.f;
    }
};

}  // namespace

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& dir, RaycastHit& hit, float maxDistance,
                           const Object* ignore) const {
    prepare();
    return castRay(origin, dir, hit, maxDistance, ignore);
}

// Unlike raycast() this never syncs: it sees the Bullet world as the last sync or step left it,
// without colliders registered since.
bool PhysicsWorld::peekRaycast(const Vec3& origin, const Vec3& dir, RaycastHit& hit,
                               float maxDistance, const Object* ignore) const {
    return castRay(origin, dir, hit, maxDistance, ignore);
}

bool PhysicsWorld::castRay(const Vec3& origin, const Vec3& dir, RaycastHit& hit, float maxDistance,
                           const Object* ignore) const {
    PhysicsImpl& m = *impl_;
    const float len = glm::length(dir);
    // Written as negated comparisons so that NaN fails too. `hit` stays untouched whenever the
    // result is false.
    if (!(len > 0.f) || !std::isfinite(len) || !(maxDistance > 0.f)) return false;
    const Vec3 d = dir / len;
    // An unlimited ray ends where the world's bounds do, which keeps the hit precise, and
    // never further than anything in a scene can be: a body flung far away must not make
    // every ray walk the terrain's cells all the way out to it.
    btVector3 lo, hi;
    m.broadphase.getBroadphaseAabb(lo, hi);
    const Vec3 flo = fromBt(lo), fhi = fromBt(hi);
    float reach = 0.f;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner((i & 1) ? fhi.x : flo.x, (i & 2) ? fhi.y : flo.y,
                          (i & 4) ? fhi.z : flo.z);
        // Nothing in the box is further away than its farthest corner. With bounds from (0,0,0) to
        // (10,10,10) and the origin at (0,0,0), reach is about 17.3, so a ray of 1000 is cut to
        // about 18.3.
        reach = std::max(reach, glm::length(corner - origin));
    }
    const float length = std::min({maxDistance, reach + 1.f, limits::kRayLength});
    if (!std::isfinite(length) || length <= 0.f) return false;
    const btVector3 from = toBt(origin), to = toBt(origin + d * length);
    RayCallback cb;
    cb.from = from;
    cb.ignore = ignore;
    m.dynamics.rayTest(from, to, cb);
    if (!cb.hit) return false;
    // The fraction runs along the shortened ray: 0.25 of a length of 40 is a distance of 10,
    // whatever the length of `dir` was.
    hit.distance = cb.m_closestHitFraction * length;
    hit.point = origin + d * hit.distance;
    Vec3 nrm = fromBt(cb.normal);
    if (glm::dot(nrm, nrm) > 0.f) nrm = glm::normalize(nrm);
    // The normal is made to face the ray's start. A ray going down that meets a triangle facing
    // down gets (0,1,0) instead of (0,-1,0).
    if (glm::dot(nrm, d) > 0.f) nrm = -nrm;
    hit.normal = nrm;
    hit.collider = Ref<Component>(cb.hit);
    hit.object = Ref<Object>(&cb.hit->object());
    hit.body = cb.hitEntry->body ? Ref<Object>(&cb.hitEntry->body->object()) : Ref<Object>();
    return true;
}

// The distance between the points becomes the ray's limit, so nothing beyond `to` is hit. Two
// equal points give false.
bool PhysicsWorld::linecast(const Vec3& from, const Vec3& to, RaycastHit& hit) const {
    const float len = glm::length(to - from);
    if (!(len > 0.f)) return false;
    return raycast(from, to - from, hit, len);
}

// Tests a temporary sphere that is never added to the world. A radius that is zero, negative or
// not finite gives an empty list.
std::vector<Component*> PhysicsWorld::overlapSphere(const Vec3& centre, float radius) const {
    prepare();
    PhysicsImpl& m = *impl_;
    std::vector<Component*> out;
    if (!(radius > 0.f) || !std::isfinite(radius)) return out;
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
    OverlapCallback cb;
    cb.probe = &probe;
    m.dynamics.contactTest(&probe, cb);
    // Sorting by serial brings duplicates together, as std::unique needs, and makes the result
    // follow registration order instead of Bullet's internal order.
    std::sort(cb.found.begin(), cb.found.end(),
              [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    out.assign(cb.found.begin(), cb.found.end());
    return out;
}

}  // namespace platform
