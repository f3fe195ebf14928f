#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsImplPrivate.h"
#include "platform/world/Script.h"
#include "platform/world/World.h"

namespace platform {

namespace {

// A contact point closer than this counts as touching; Bullet keeps points a little
// further apart (and predictive ones for fast bodies) that are not touching yet.
constexpr float kTouchDistance = 0.01f;

Entry* entryOf(const btCollisionObject* co) {
    return co ? static_cast<Entry*>(co->getUserPointer()) : nullptr;
}

btTransform objectTransform(const Object& o) {
    return toBt(o.transform().position(), o.transform().rotation());
}

bool scaleDiffers(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z) > 1e-5f;
}

}  // namespace

// ---- pair filter ---------------------------------------------------------------------

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    const Entry* e0 = entryOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const Entry* e1 = entryOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!e0 || !e1) return true;
    if (e0->kind == Entry::Kind::Trigger && e1->kind == Entry::Kind::Trigger) return false;
    if (!e0->body && !e1->body) return false;
    if (e0->body && e1->body && e0->kind == Entry::Kind::Body && e1->kind == Entry::Kind::Body) {
        const int g = e0->body->collisionGroup();
        if (g != 0 && g == e1->body->collisionGroup()) return false;
    }
    return e0->body != e1->body;
}

// ---- impl ----------------------------------------------------------------------------

PhysicsImpl::PhysicsImpl(PhysicsWorld& o) : owner(o) {
    dynamics.setGravity(btVector3(0.f, -9.81f, 0.f));
    dynamics.getPairCache()->setOverlapFilterCallback(&filter);
    // Static colliders only move when a script moves them; we refresh those ourselves.
    dynamics.setForceUpdateAllAabbs(false);
}

PhysicsImpl::~PhysicsImpl() { clearAll(); }

RigidBody* PhysicsImpl::bodyAbove(const Object& o) const {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        for (const auto& c : t->object().components())
            if (auto* rb = dynamic_cast<RigidBody*>(c.get()); rb && rb->state_ && !rb->isRemoved())
                return rb;
    return nullptr;
}

void PhysicsImpl::attach(Entry& e, int group, int mask) {
    if (e.inWorld || !e.object) return;
    if (group == 0)
        dynamics.addRigidBody(e.object.get());
    else
        dynamics.addRigidBody(e.object.get(), group, mask);
    e.inWorld = true;
}

void PhysicsImpl::detach(Entry& e) {
    if (!e.inWorld) return;
    dynamics.removeRigidBody(e.object.get());
    e.inWorld = false;
}

bool PhysicsImpl::ensureShape(ColliderState& cs, bool forBody) {
    if (!cs.dirty && cs.built && !(forBody && cs.built->concave)) return true;
    if (!cs.dirty && cs.failed) return false;
    std::string error;
    const Resources* res = owner.world().service<Resources>();
    cs.built = shapes.build(*cs.collider, cs.collider->object().transform().lossyScale(), forBody,
                            res, error);
    cs.dirty = false;
    if (!cs.built) {
        if (!cs.failed)
            logError(cs.collider->object().path() + ": " + cs.collider->typeName() + ": " + error);
        cs.failed = true;
        return false;
    }
    cs.failed = false;
    return true;
}

btTransform PhysicsImpl::bodyTransform(const RigidBody& rb) const {
    return objectTransform(rb.object()) *
           btTransform(btQuaternion::getIdentity(), toBt(rb.centerOfMass()));
}

void PhysicsImpl::attachStatic(ColliderState& cs) {
    Collider& c = *cs.collider;
    const bool trigger = c.isTrigger();
    if (!cs.own) cs.own = std::make_unique<Entry>();
    Entry& e = *cs.own;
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
    b.setInterpolationWorldTransform(t);
    e.chainVersion = chainVersion(c.object());
    if (trigger) {
        b.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
        b.setActivationState(DISABLE_DEACTIVATION);
        attach(e, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    } else {
        b.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        b.setFriction(0.6f);
        attach(e, 0, 0);
    }
}

void PhysicsImpl::rebuildBody(BodyState& bs) {
    RigidBody& rb = *bs.rb;
    Entry& e = bs.entry;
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
    e.colliders = built;
    const Vec3 com = rb.centerOfMass();
    btCollisionShape* shape = nullptr;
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
                rel = toBt(inv * (co.transform().position() - rb.transform().position()),
                           inv * co.transform().rotation());
            }
            compound->addChildShape(toCom * rel * states[i]->built->offset,
                                    states[i]->built->shape.get());
            states[i]->relVersion = chainVersion(co, &rb.object());
        }
        shape = compound.get();
    }

    const bool kinematic = rb.isKinematic();
    const float mass = kinematic ? 0.f : std::max(rb.mass(), 1e-4f);
    btVector3 inertia(0.f, 0.f, 0.f);
    if (!kinematic) {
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
    b.setDamping(0.f, 0.f);
    b.setFriction(0.6f);
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.setCollisionFlags(flags);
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
    attach(e, 0, 0);
    rb.applyProps();
}

void PhysicsImpl::regroup() {
    std::unordered_map<BodyState*, std::vector<Collider*>> wanted;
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
        if (!cs.own || cs.own->kind != kind || !cs.own->inWorld || cs.dirty) attachStatic(cs);
        cs.own->body = rb;
    }
    for (auto& [bs, list] : wanted) {
        if (list != bs->entry.colliders) {
            bs->entry.colliders = list;
            bs->rebuild = true;
        }
    }
}

void PhysicsImpl::sync() {
    if (topologyDirty) {
        topologyDirty = false;
        regroup();
    }
    for (auto& csp : colliders) {
        ColliderState& cs = *csp;
        Entry* e = cs.entry;
        if (e && e->kind == Entry::Kind::Body) {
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
        if (v == cs.own->chainVersion) continue;
        if (cs.built && scaleDiffers(cs.built->scale, o.transform().lossyScale())) {
            cs.dirty = true;
            attachStatic(cs);
            continue;
        }
        cs.own->chainVersion = v;
        cs.own->object->setWorldTransform(objectTransform(o) * cs.built->offset);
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
            if (!rb.isKinematic()) {
                e.object->setInterpolationWorldTransform(t);
                e.object->activate(true);
            }
            e.chainVersion = v;
        }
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
        if (rb.isKinematic() && !moved) {
            rb.velocity_ = fromBt(b.getLinearVelocity());
            rb.angularVelocity_ = fromBt(b.getAngularVelocity());
            continue;
        }
        if (!b.isActive() && !moved) continue;
        btTransform t = b.getWorldTransform();
        const Quat q = glm::normalize(fromBt(t.getRotation()));
        Vec3 p = fromBt(t.getOrigin()) - q * rb.centerOfMass();
        Transform& tr = rb.transform();
        if (rb.freezePositionX_ || rb.freezePositionY_ || rb.freezePositionZ_) {
            // Frozen world axes keep their place whatever the solver did.
            const Vec3 before = tr.position();
            if (rb.freezePositionX_) p.x = before.x;
            if (rb.freezePositionY_) p.y = before.y;
            if (rb.freezePositionZ_) p.z = before.z;
            t.setOrigin(toBt(p + q * rb.centerOfMass()));
            b.setWorldTransform(t);
        }
        if (!tr.parent()) {
            tr.setLocalPosition(p);
            tr.setLocalRotation(q);
        } else {
            tr.setWorldPose(p, q);
        }
        e.chainVersion = chainVersion(rb.object());
        rb.velocity_ = fromBt(b.getLinearVelocity());
        rb.angularVelocity_ = fromBt(b.getAngularVelocity());
    }
}

void PhysicsImpl::forgetPairsOf(uint64_t serial) {
    std::erase_if(pairs, [&](const Pair& p) { return p.key.first == serial || p.key.second == serial; });
}

namespace {


struct PairEvent {
    Ref<Component> a, b;
    bool begin = false;
    bool trigger = false;
    std::vector<ContactPoint> points;
};

}  // namespace

void PhysicsImpl::deliverEvents() {
    // Every touching point as (pair key, where it is); sorted, these give the pairs of this
    // step in a stable order, merged with last step's pairs to find what began and ended.
    touches.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        Entry* e0 = entryOf(m->getBody0());
        Entry* e1 = entryOf(m->getBody1());
        if (!e0 || !e1) continue;
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > kTouchDistance) continue;
            Collider* c0 = e0->colliderAt(p.m_index0);
            Collider* c1 = e1->colliderAt(p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool swap = c1->serial() < c0->serial();
            touches.push_back({swap ? std::make_pair(c1->serial(), c0->serial())
                                    : std::make_pair(c0->serial(), c1->serial()),
                               swap ? c1 : c0, swap ? c0 : c1, m, i, j, swap});
        }
    }
    std::sort(touches.begin(), touches.end(), [](const TouchPoint& a, const TouchPoint& b) {
        return a.key < b.key || (a.key == b.key && (a.manifoldIndex < b.manifoldIndex ||
                                                    (a.manifoldIndex == b.manifoldIndex && a.index < b.index)));
    });
    std::vector<PairEvent> events;
    nextPairs.clear();
    size_t o = 0;
    for (size_t t = 0; t < touches.size();) {
        size_t end = t;
        while (end < touches.size() && touches[end].key == touches[t].key) ++end;
        const TouchPoint& tp = touches[t];
        while (o < pairs.size() && pairs[o].key < tp.key) {
            if (pairs[o].a && pairs[o].b)
                events.push_back({pairs[o].a, pairs[o].b, false, pairs[o].trigger, {}});
            ++o;
        }
        if (o < pairs.size() && pairs[o].key == tp.key) {
            nextPairs.push_back(std::move(pairs[o++]));
        } else {
            const bool trigger = tp.a->isTrigger() || tp.b->isTrigger();
            PairEvent ev{Ref<Component>(tp.a), Ref<Component>(tp.b), true, trigger, {}};
            for (size_t k = t; k < end; ++k) {
                const btManifoldPoint& p = touches[k].manifold->getContactPoint(touches[k].index);
                const Vec3 normal = fromBt(p.m_normalWorldOnB);  // from body 1 towards body 0
                ev.points.push_back(
                    {fromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f),
                     touches[k].swap ? -normal : normal, p.getDistance()});
            }
            nextPairs.push_back({tp.key, ev.a, ev.b, trigger});
            events.push_back(std::move(ev));
        }
        t = end;
    }
    for (; o < pairs.size(); ++o)
        if (pairs[o].a && pairs[o].b)
            events.push_back({pairs[o].a, pairs[o].b, false, pairs[o].trigger, {}});
    pairs.swap(nextPairs);
    if (events.empty()) return;
    // Ends before begins, each in pair order.
    std::stable_partition(events.begin(), events.end(), [](const PairEvent& e) { return !e.begin; });

    World& world = owner.world();
    auto velocityOf = [](const Collider& c) {
        const ColliderState* cs = c.state_;
        if (!cs || !cs->entry || !cs->entry->body || !cs->entry->body->isSimulated())
            return Vec3(0.f);
        return cs->entry->body->velocity();
    };
    auto targets = [](const Collider& c) {
        std::vector<Ref<Object>> out{Ref<Object>(&c.object())};
        const ColliderState* cs = c.state_;
        RigidBody* rb = cs && cs->entry ? cs->entry->body : nullptr;
        if (rb && &rb->object() != &c.object()) out.push_back(Ref<Object>(&rb->object()));
        return out;
    };
    for (PairEvent& ev : events) {
        for (int side = 0; side < 2; ++side) {
            auto* self = static_cast<Collider*>((side == 0 ? ev.a : ev.b).get());
            auto* other = static_cast<Collider*>((side == 0 ? ev.b : ev.a).get());
            if (!self || !other) break;  // removed by an earlier handler: nothing more to say
            Ref<Object> otherObject(&other->object());
            const std::vector<Ref<Object>> to = targets(*self);
            Collision col;
            if (!ev.trigger) {
                col.other = otherObject;
                col.otherCollider = Ref<Component>(other);
                col.relativeVelocity = velocityOf(*self) - velocityOf(*other);
                col.contacts = ev.points;
                if (side == 1)
                    for (ContactPoint& cp : col.contacts) cp.normal = -cp.normal;
            }
            for (const Ref<Object>& target : to) {
                Object* t = target.get();
                if (!t || t->isRemoved() || !otherObject) continue;
                if (ev.trigger) {
                    Object& oo = *otherObject;
                    world.forEachLiveScript(*t, [&](Script& s) {
                        if (ev.begin)
                            s.onTriggerEnter(oo);
                        else
                            s.onTriggerExit(oo);
                    });
                } else {
                    world.forEachLiveScript(*t, [&](Script& s) {
                        if (ev.begin)
                            s.onContactBegin(col);
                        else
                            s.onContactEnd(col);
                    });
                }
            }
        }
    }
}

void PhysicsImpl::clearAll() {
    pairs.clear();
    for (auto& bs : bodies) {
        detach(bs->entry);
        bs->rb->state_ = nullptr;
    }
    for (auto& cs : colliders) {
        if (cs->own) detach(*cs->own);
        cs->collider->state_ = nullptr;
    }
    bodies.clear();
    colliders.clear();
    shapes.clear();
    topologyDirty = false;
}

// ---- PhysicsWorld --------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : world_(&world), impl_(std::make_unique<PhysicsImpl>(*this)) {
    world.addSystem(this);
    world.setService<PhysicsWorld>(this);
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& bs : impl_->bodies) bs->rb->physics_ = nullptr;
    for (auto& cs : impl_->colliders) cs->collider->physics_ = nullptr;
    impl_->clearAll();
    world_->removeSystem(this);
    if (world_->service<PhysicsWorld>() == this) world_->setService<PhysicsWorld>(nullptr);
}

void PhysicsWorld::physicsStep(float dt) {
    PhysicsImpl& m = *impl_;
    m.sync();
    for (auto& bsp : m.bodies) {
        BodyState& bs = *bsp;
        RigidBody& rb = *bs.rb;
        if (!bs.entry.inWorld) continue;
        btRigidBody& b = *bs.entry.object;
        if (rb.isKinematic() || !b.isActive()) {
            bs.stepVelocity = rb.isKinematic() ? rb.velocity_ : Vec3(0.f);
            continue;
        }
        const float lin = std::max(0.f, 1.f - rb.drag() * dt);
        const float ang = std::max(0.f, 1.f - rb.angularDrag() * dt);
        const btVector3 v = b.getLinearVelocity() * lin * b.getLinearFactor();
        b.setLinearVelocity(v);
        b.setAngularVelocity(b.getAngularVelocity() * ang * b.getAngularFactor());
        bs.stepVelocity = fromBt(v);
    }
    m.dynamics.stepSimulation(dt, 0, dt);
    m.writeBack();
    m.deliverEvents();
}

void PhysicsWorld::sceneClearing() {
    impl_->clearAll();
}

Vec3 PhysicsWorld::gravity() const { return fromBt(impl_->dynamics.getGravity()); }

void PhysicsWorld::setGravity(const Vec3& g) {
    impl_->dynamics.setGravity(toBt(g));
    for (auto& bs : impl_->bodies) bs->rb->applyProps();
}

void PhysicsWorld::prepare() const {
    if (impl_->topologyDirty) impl_->sync();
}

size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }

void PhysicsWorld::addBody(RigidBody& b) {
    if (b.state_) return;
    auto bs = std::make_unique<BodyState>();
    bs->rb = &b;
    b.state_ = bs.get();
    impl_->bodies.push_back(std::move(bs));
    impl_->topologyDirty = true;
}

void PhysicsWorld::removeBody(RigidBody& b) {
    BodyState* bs = b.state_;
    if (!bs) return;
    impl_->detach(bs->entry);
    for (auto& cs : impl_->colliders)
        if (cs->entry == &bs->entry) cs->entry = nullptr;
    for (auto& cs : impl_->colliders)
        if (cs->own && cs->own->body == &b) cs->own->body = nullptr;
    b.state_ = nullptr;
    std::erase_if(impl_->bodies, [&](const std::unique_ptr<BodyState>& p) { return p.get() == bs; });
    impl_->topologyDirty = true;
}

void PhysicsWorld::bodyChanged(RigidBody& b) {
    if (b.state_) b.state_->rebuild = true;
}

void PhysicsWorld::addCollider(Collider& c) {
    if (c.state_) return;
    if (c.serial_ == 0) c.serial_ = impl_->nextSerial++;
    auto cs = std::make_unique<ColliderState>();
    cs->collider = &c;
    c.state_ = cs.get();
    // Keep registration order (serials) so that overlaps and events come out stable.
    auto pos = std::upper_bound(impl_->colliders.begin(), impl_->colliders.end(), c.serial_,
                                [](uint64_t s, const std::unique_ptr<ColliderState>& x) {
                                    return s < x->collider->serial();
                                });
    impl_->colliders.insert(pos, std::move(cs));
    impl_->topologyDirty = true;
}

void PhysicsWorld::removeCollider(Collider& c) {
    ColliderState* cs = c.state_;
    if (!cs) return;
    if (cs->entry && cs->entry->kind == Entry::Kind::Body) {
        // The compound still points at this shape: out of the world until rebuilt.
        BodyState* bs = impl_->stateOf(cs->entry->body);
        impl_->detach(cs->entry->body->state_->entry);
        if (bs) bs->rebuild = true;
    }
    if (cs->own) impl_->detach(*cs->own);
    impl_->forgetPairsOf(c.serial_);
    c.state_ = nullptr;
    std::erase_if(impl_->colliders,
                  [&](const std::unique_ptr<ColliderState>& p) { return p.get() == cs; });
    impl_->topologyDirty = true;
}

void PhysicsWorld::colliderChanged(Collider& c) {
    if (!c.state_) return;
    c.state_->dirty = true;
    impl_->topologyDirty = true;
}

// ---- queries -------------------------------------------------------------------------

namespace {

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

struct RayCallback final : btCollisionWorld::RayResultCallback {
    btVector3 from;
    const Object* ignore = nullptr;
    Collider* hit = nullptr;
    Entry* hitEntry = nullptr;
    btVector3 normal{0.f, 0.f, 0.f};
    std::vector<const Collider*> inside;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!RayResultCallback::needsCollision(proxy)) return false;
        const Entry* e = entryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return e && e->kind != Entry::Kind::Trigger;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Entry* e = entryOf(r.m_collisionObject);
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = e ? e->colliderAt(child) : nullptr;
        if (!c || c->isTrigger()) return m_closestHitFraction;
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        if (ignore && (&c->object() == ignore || c->object().transform().isChildOf(ignore->transform())))
            return m_closestHitFraction;
        if (std::find(inside.begin(), inside.end(), c) != inside.end()) return m_closestHitFraction;
        if (insideConvex(*e, e->compound ? child : -1, from)) {
            inside.push_back(c);
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hit = c;
        hitEntry = e;
        normal = normalInWorld ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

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
        if (cp.getDistance() > 0.f) return 0.f;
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
    PhysicsImpl& m = *impl_;
    const float len = glm::length(dir);
    if (!(len > 0.f) || !std::isfinite(len) || !(maxDistance > 0.f)) return false;
    const Vec3 d = dir / len;
    // An unlimited ray ends where the world's bounds do, which keeps the hit precise.
    btVector3 lo, hi;
    m.broadphase.getBroadphaseAabb(lo, hi);
    const Vec3 flo = fromBt(lo), fhi = fromBt(hi);
    float reach = 0.f;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner((i & 1) ? fhi.x : flo.x, (i & 2) ? fhi.y : flo.y, (i & 4) ? fhi.z : flo.z);
        reach = std::max(reach, glm::length(corner - origin));
    }
    const float length = std::min(maxDistance, reach + 1.f);
    if (!std::isfinite(length) || length <= 0.f) return false;
    const btVector3 from = toBt(origin), to = toBt(origin + d * length);
    RayCallback cb;
    cb.from = from;
    cb.ignore = ignore;
    m.dynamics.rayTest(from, to, cb);
    if (!cb.hit) return false;
    hit.distance = cb.m_closestHitFraction * length;
    hit.point = origin + d * hit.distance;
    Vec3 nrm = fromBt(cb.normal);
    if (glm::dot(nrm, nrm) > 0.f) nrm = glm::normalize(nrm);
    if (glm::dot(nrm, d) > 0.f) nrm = -nrm;
    hit.normal = nrm;
    hit.collider = Ref<Component>(cb.hit);
    hit.object = Ref<Object>(&cb.hit->object());
    hit.body = cb.hitEntry->body ? Ref<Object>(&cb.hitEntry->body->object()) : Ref<Object>();
    return true;
}

bool PhysicsWorld::linecast(const Vec3& from, const Vec3& to, RaycastHit& hit) const {
    const float len = glm::length(to - from);
    if (!(len > 0.f)) return false;
    return raycast(from, to - from, hit, len);
}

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
    std::sort(cb.found.begin(), cb.found.end(),
              [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    out.assign(cb.found.begin(), cb.found.end());
    return out;
}

}  // namespace platform
