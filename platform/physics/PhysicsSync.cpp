// The components and transforms into Bullet before a step, and the poses back after it.
#include <cmath>
#include <unordered_map>

#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsImplPrivate.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/world/World.h"

namespace platform {

namespace {

// Position and rotation only: scale is built into the shapes, as a Bullet transform is meant to be
// rigid.
btTransform objectTransform(const Object& o) {
    return toBt(o.transform().position(), o.transform().rotation());
}

// The tolerance covers the sum over the three axes, so rounding in a computed world scale doesn't
// cause rebuilds: 1.000002 against 1 on every axis adds up to about 0.000006 and counts as equal.
bool scaleDiffers(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z) > 1e-5f;
}

}  // namespace

// Builds the collider's shape when it is dirty, or when a body needs it and the cached one is
// concave. Building frees the old shape, so callers take the Bullet object that uses it out of the
// world first and give it the new pointer afterwards.
bool PhysicsImpl::ensureShape(ColliderState& cs, bool forBody) {
    if (!cs.dirty && cs.built && !(forBody && cs.built->concave)) return true;
    // A failed build isn't tried again until something marks the collider dirty.
    if (!cs.dirty && cs.failed) return false;
    std::string error;
    const Resources* res = owner.world().service<Resources>();
    cs.built = shapes.build(*cs.collider, cs.collider->object().transform().lossyScale(), forBody,
                            res, error);
    cs.dirty = false;
    if (!cs.built) {
        // Playing on without it would drop bodies through the ground or let shots pass.
        if (!cs.failed)
            owner.world().reportContentError(cs.collider->object().path() + ": " +
                                             cs.collider->typeName() + ": " + error);
        // Stays set through later failed attempts, so the error is reported once until a build
        // succeeds again.
        cs.failed = true;
        return false;
    }
    cs.failed = false;
    return true;
}

// Bullet puts a body's origin at its centre of mass. An unrotated object at (0,2,0) with its
// centre at (0,-0.5,0) gives a Bullet body at (0,1.5,0); writeBack() undoes this.
btTransform PhysicsImpl::bodyTransform(const RigidBody& rb) const {
    return objectTransform(rb.object()) *
           btTransform(btQuaternion::getIdentity(), toBt(rb.centerOfMass()));
}

// Gives a static collider or a trigger its own Bullet object, reusing the entry and object from an
// earlier call. If the shape can't be built, the entry stays out of the world, which makes
// regroup() try it again.
void PhysicsImpl::attachStatic(ColliderState& cs) {
    Collider& c = *cs.collider;
    const bool trigger = c.isTrigger();
    if (!cs.own) cs.own = std::make_unique<Entry>();
    Entry& e = *cs.own;
    // Must come first: attach() does nothing for an entry already in the world, and the new shape
    // and filter values have to be registered afresh.
    detach(e);
    e.kind = trigger ? Entry::Kind::Trigger : Entry::Kind::Static;
    e.colliders = {&c};
    e.owner = &c.object();
    cs.entry = &e;
    if (!ensureShape(cs, false)) return;
    if (!e.object) {
        btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, cs.built->shape.get());
        e.object = std::make_unique<btRigidBody>(info);
        e.object->setUserPointer(&e);
    } else {
        e.object->setCollisionShape(cs.built->shape.get());
    }
    btRigidBody& b = *e.object;
    const btTransform t = objectTransform(c.object()) * cs.built->offset;
    b.setWorldTransform(t);
    // Bullet derives a kinematic object's velocity from the gap between this transform and the
    // world transform, so both are set alike to keep placement from looking like motion.
    b.setInterpolationWorldTransform(t);
    e.chainVersion = chainVersion(c.object());
    if (trigger) {
        // No contact response means overlaps are found but nothing is pushed. Staying active lets
        // Bullet refresh the trigger's bounds on each step, since idle objects are left out of
        // that.
        b.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
        b.setActivationState(DISABLE_DEACTIVATION);
        // Explicit groups are needed here: by default Bullet files a kinematic object under its
        // static group, which would keep triggers from pairing with kinematic bodies.
        attach(e, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    } else {
        b.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        b.setFriction(0.6f);
        attach(e, 0, 0);
    }
}

// Builds the Bullet body anew from its colliders, mass and centre of mass, keeping the btRigidBody
// itself if there is one. The body is out of the world until the final attach(), so Bullet never
// sees it half changed.
void PhysicsImpl::rebuildBody(BodyState& bs) {
    RigidBody& rb = *bs.rb;
    Entry& e = bs.entry;
    // These fields are written back to the body at the end, so they first take over its current
    // motion; a falling body keeps falling through a rebuild.
    if (e.object && !rb.isKinematic()) {
        rb.velocity_ = fromBt(e.object->getLinearVelocity());
        rb.angularVelocity_ = fromBt(e.object->getAngularVelocity());
    }
    detach(e);
    bs.rebuild = false;
    e.kind = Entry::Kind::Body;
    e.body = &rb;
    e.owner = &rb.object();

    std::vector<Collider*> built;
    std::vector<ColliderState*> states;
    for (Collider* c : e.colliders) {
        ColliderState* cs = c->state_;
        if (cs && ensureShape(*cs, true)) {
            built.push_back(c);
            states.push_back(cs);
        }
    }
    // Colliders without a usable shape drop out here. The order must match the compound's
    // children, because colliderAt() looks a collider up by child index.
    e.colliders = built;
    const Vec3 com = rb.centerOfMass();
    btCollisionShape* shape = nullptr;
    // A lone shape can be used directly only if it sits exactly at the centre of mass; any offset
    // needs a compound to hold it. A body with no shapes gets an empty compound and still moves.
    const bool single = built.size() == 1 && &built[0]->object() == &rb.object() &&
                        com == Vec3(0.f) && states[0]->built->offset == btTransform::getIdentity();
    std::unique_ptr<btCompoundShape> compound;
    if (single) {
        shape = states[0]->built->shape.get();
        states[0]->relVersion = 0;
    } else {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(built.size()));
        const btTransform toCom(btQuaternion::getIdentity(), toBt(-com));
        for (size_t i = 0; i < built.size(); ++i) {
            Object& co = built[i]->object();
            btTransform rel = btTransform::getIdentity();
            if (&co != &rb.object()) {
                // In metres along the body's axes: the compound does not scale its children.
                const Quat inv = glm::inverse(rb.transform().rotation());
                // For an unrotated body at (1,0,0) with its centre of mass at (0,1,0), a child at
                // (1,2,0) is (0,2,0) from the body and ends up at (0,1,0) in the compound, whose
                // origin is the centre of mass.
                rel = toBt(inv * (co.transform().position() - rb.transform().position()),
                           inv * co.transform().rotation());
            }
            compound->addChildShape(toCom * rel * states[i]->built->offset,
                                    states[i]->built->shape.get());
            // Excludes the body's own version, so sync() sees a child moving against the body but
            // not the body moving as a whole.
            states[i]->relVersion = chainVersion(co, &rb.object());
        }
        shape = compound.get();
    }

    const bool kinematic = rb.isKinematic();
    // Bullet takes mass 0 as immovable, so a dynamic body gets at least a tiny mass.
    const float mass = kinematic ? 0.f : std::max(rb.mass(), 1e-4f);
    btVector3 inertia(0.f, 0.f, 0.f);
    if (!kinematic) {
        // With no shapes there is no extent to derive inertia from, so a solid sphere of radius 1
        // stands in: mass 5 gives 0.4 * 5 = 2 on each axis.
        if (compound && compound->getNumChildShapes() == 0)
            inertia = btVector3(1.f, 1.f, 1.f) * (0.4f * mass);
        else
            shape->calculateLocalInertia(mass, inertia);
    }
    if (!e.object) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        e.object = std::make_unique<btRigidBody>(info);
        e.object->setUserPointer(&e);
    } else {
        e.object->setCollisionShape(shape);
        e.object->setMassProps(mass, inertia);
    }
    e.compound = std::move(compound);  // after the body points at the new one
    btRigidBody& b = *e.object;
    // Bullet's damping stays off because physicsStep() applies drag itself.
    b.setDamping(0.f, 0.f);
    b.setFriction(0.6f);
    // Mass 0 makes Bullet flag the body static, so that flag is cleared before a kinematic body
    // gets its own.
    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.setCollisionFlags(flags);
    // Plain setActivationState() can't leave DISABLE_DEACTIVATION, so a body that stops being
    // kinematic would otherwise never sleep again.
    b.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    b.updateInertiaTensor();
    const btTransform t = bodyTransform(rb);
    b.setWorldTransform(t);
    b.setInterpolationWorldTransform(t);
    if (kinematic) {
        b.setLinearVelocity(btVector3(0.f, 0.f, 0.f));
        b.setAngularVelocity(btVector3(0.f, 0.f, 0.f));
    } else {
        b.setLinearVelocity(toBt(rb.velocity_));
        b.setAngularVelocity(toBt(rb.angularVelocity_));
    }
    b.setInterpolationLinearVelocity(b.getLinearVelocity());
    b.setInterpolationAngularVelocity(b.getAngularVelocity());
    e.chainVersion = chainVersion(rb.object());
    for (ColliderState* cs : states) cs->entry = &e;
    // Bullet chooses the collision group from the flags when the body is added, so they must be
    // final by now. Adding also gives a dynamic body the world's gravity, which is why
    // applyProps() comes after it.
    attach(e, 0, 0);
    rb.applyProps();
}

// Decides for each collider whether it belongs to the nearest body at or above it or stands alone.
// Triggers stand alone even under a body, but remember that body so PairFilter can keep the two
// apart.
void PhysicsImpl::regroup() {
    std::unordered_map<BodyState*, std::vector<Collider*>> wanted;
    // Every body gets a list, even an empty one, so a body that lost its last collider is noticed
    // below.
    for (auto& bs : bodies) wanted[bs.get()];
    for (auto& csp : colliders) {
        ColliderState& cs = *csp;
        Collider& c = *cs.collider;
        RigidBody* rb = bodyAbove(c.object());
        if (!c.isTrigger() && rb) {
            if (cs.own) {
                detach(*cs.own);
                // The collider's own entry goes: forget it before it is freed.
                if (cs.entry == cs.own.get()) cs.entry = nullptr;
                cs.own.reset();
            }
            wanted[rb->state_].push_back(&c);
            continue;
        }
        const Entry::Kind kind = c.isTrigger() ? Entry::Kind::Trigger : Entry::Kind::Static;
        if (cs.entry && cs.entry->kind == Entry::Kind::Body) cs.entry = nullptr;
        // A standalone collider that is in the world, clean and of the right kind keeps its object
        // and so its contacts.
        if (!cs.own || cs.own->kind != kind || !cs.own->inWorld || cs.dirty) attachStatic(cs);
        cs.own->body = rb;
    }
    for (auto& [bs, list] : wanted) {
        // Lists are in registration order, so an unchanged set compares equal and the body isn't
        // rebuilt.
        if (list != bs->entry.colliders) {
            bs->entry.colliders = list;
            bs->rebuild = true;
        }
    }
}

// Runs before each step, and before a query if the topology changed. Grouping comes first because
// it decides who owns each shape; standalone colliders follow, then bodies, whose rebuild flags
// the earlier passes may have set.
void PhysicsImpl::sync() {
    if (topologyDirty) {
        topologyDirty = false;
        regroup();
    }
    for (auto& csp : colliders) {
        ColliderState& cs = *csp;
        Entry* e = cs.entry;
        if (e && e->kind == Entry::Kind::Body) {
            // The compound points at the old shape, so a changed shape rebuilds the whole body.
            if (cs.dirty) stateOf(e->body)->rebuild = true;
            continue;
        }
        if (!cs.own) continue;  // part of a body that is built below
        if (cs.dirty) {
            attachStatic(cs);
            continue;
        }
        if (!cs.own || !cs.own->inWorld) continue;
        Object& o = cs.collider->object();
        const unsigned v = chainVersion(o);
        // An equal sum means no write to this object or its parents: versions 3 and 5 give 8, and
        // moving the parent makes it at least 9.
        if (v == cs.own->chainVersion) continue;
        if (cs.built && scaleDiffers(cs.built->scale, o.transform().lossyScale())) {
            cs.dirty = true;
            attachStatic(cs);
            continue;
        }
        cs.own->chainVersion = v;
        cs.own->object->setWorldTransform(objectTransform(o) * cs.built->offset);
        // Bullet is told not to refresh all bounds itself, so without this the broadphase would
        // keep looking for the collider at its old place.
        dynamics.updateSingleAabb(cs.own->object.get());
    }
    for (auto& bsp : bodies) {
        BodyState& bs = *bsp;
        RigidBody& rb = *bs.rb;
        Entry& e = bs.entry;
        if (!bs.rebuild) {
            // A child collider moved or was scaled by a script: rebuild the compound.
            for (size_t i = 0; i < e.colliders.size() && e.compound; ++i) {
                Collider* c = e.colliders[i];
                if (&c->object() == &rb.object()) continue;
                if (chainVersion(c->object(), &rb.object()) != c->state_->relVersion) {
                    bs.rebuild = true;
                    break;
                }
            }
        }
        const unsigned v = chainVersion(rb.object());
        if (!bs.rebuild && v != e.chainVersion) {
            // Scaling the body or a parent changes no child's relative version, so the scales are
            // compared here. This runs only after a write from outside, as writeBack() records its
            // own.
            for (Collider* c : e.colliders)
                if (c->state_->built &&
                    scaleDiffers(c->state_->built->scale, c->object().transform().lossyScale())) {
                    c->state_->dirty = true;
                    bs.rebuild = true;
                }
        }
        if (bs.rebuild) {
            rebuildBody(bs);
        } else if (v != e.chainVersion && e.object) {
            // Written by a script since our last write-back.
            const btTransform t = bodyTransform(rb);
            e.object->setWorldTransform(t);
            // A dynamic body is teleported, with no motion implied. A kinematic one keeps its old
            // interpolation transform, so Bullet derives a velocity: 0.1 m in a step of 0.02 s is
            // 5 m/s, which pushes what it touches.
            if (!rb.isKinematic()) {
                e.object->setInterpolationWorldTransform(t);
                e.object->activate(true);
            }
            e.chainVersion = v;
        }
        // A requested move overrides the transform, with a missing half taken from it. The request
        // stays until writeBack() clears it.
        if ((bs.movePosition || bs.moveRotation) && e.object) {
            const Vec3 p = bs.movePosition ? *bs.movePosition : rb.transform().position();
            const Quat q = bs.moveRotation ? *bs.moveRotation : rb.transform().rotation();
            const btTransform t =
                toBt(p, q) * btTransform(btQuaternion::getIdentity(), toBt(rb.centerOfMass()));
            e.object->setWorldTransform(t);
            if (!rb.isKinematic()) e.object->setInterpolationWorldTransform(t);
            e.object->activate(true);
        }
    }
}

void PhysicsImpl::writeBack() {
    for (auto& bsp : bodies) {
        BodyState& bs = *bsp;
        RigidBody& rb = *bs.rb;
        Entry& e = bs.entry;
        if (!e.inWorld) continue;
        btRigidBody& b = *e.object;
        const bool moved = bs.movePosition || bs.moveRotation;
        bs.movePosition.reset();
        bs.moveRotation.reset();
        // Without a requested move the transform of a kinematic body is the source, so only the
        // velocity Bullet derived is read back.
        if (rb.isKinematic() && !moved) {
            rb.velocity_ = fromBt(b.getLinearVelocity());
            rb.angularVelocity_ = fromBt(b.getAngularVelocity());
            continue;
        }
        // A sleeping body hasn't moved, so its transform and version are left alone.
        if (!b.isActive() && !moved) continue;
        btTransform t = b.getWorldTransform();
        const Quat q = glm::normalize(fromBt(t.getRotation()));
        // Reverses bodyTransform(): from (0,1.5,0) with the centre at (0,-0.5,0) back to (0,2,0).
        Vec3 p = fromBt(t.getOrigin()) - q * rb.centerOfMass();
        Transform& tr = rb.transform();
        if (rb.freezePositionX_ || rb.freezePositionY_ || rb.freezePositionZ_) {
            // Frozen world axes keep their place whatever the solver did.
            const Vec3 before = tr.position();
            if (rb.freezePositionX_) p.x = before.x;
            if (rb.freezePositionY_) p.y = before.y;
            if (rb.freezePositionZ_) p.z = before.z;
            // Bullet gets the corrected place too, or the drift would add up over the steps.
            t.setOrigin(toBt(p + q * rb.centerOfMass()));
            b.setWorldTransform(t);
        }
        if (!tr.parent()) {
            tr.setLocalPosition(p);
            tr.setLocalRotation(q);
        } else {
            tr.setWorldPose(p, q);
        }
        // Records this write as our own. Otherwise the next sync() would take it for a script's,
        // reset the body and wake it, and it could never fall asleep.
        e.chainVersion = chainVersion(rb.object());
        rb.velocity_ = fromBt(b.getLinearVelocity());
        rb.angularVelocity_ = fromBt(b.getAngularVelocity());
    }
}

}  // namespace platform
