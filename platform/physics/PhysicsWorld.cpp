/*
 * Keeps the registered bodies and colliders of a PhysicsWorld, filters the pairs Bullet may test
 * and advances the simulation. Registering or changing a component mostly just sets flags; the
 * next sync(), in physicsStep() or in prepare() before a query, turns them into Bullet objects. A
 * step then applies drag, solves, writes poses back and delivers events, in that order. The states
 * are owned here while components and entries hold plain pointers to them, so removal clears those
 * pointers before freeing a state.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/physics/PhysicsImplPrivate.h"
#include "platform/world/World.h"

// The physics implementation in four files: this one (setup, registration and the step),
// PhysicsSync.cpp (components and transforms into Bullet and poses back),
// PhysicsEvents.cpp (contact and trigger events) and PhysicsQueries.cpp (rays, overlaps).

namespace platform {

// ---- pair filter ---------------------------------------------------------------------

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    // A filter callback replaces Bullet's own group and mask test, so that test has to be repeated
    // here.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    const Entry* e0 = entryOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const Entry* e1 = entryOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!e0 || !e1) return true;
    if (e0->kind == Entry::Kind::Trigger && e1->kind == Entry::Kind::Trigger) return false;
    // Without a body on either side nothing is simulated, as with a static collider and a trigger
    // that has no body above it.
    if (!e0->body && !e1->body) return false;
    if (e0->body && e1->body && e0->kind == Entry::Kind::Body && e1->kind == Entry::Kind::Body) {
        const int g = e0->body->collisionGroup();
        // Group 0 means no group, so two bodies left at 0 still collide.
        if (g != 0 && g == e1->body->collisionGroup()) return false;
    }
    // Equal bodies mean a body and its own trigger. A body against a static collider compares a
    // pointer with null and passes.
    return e0->body != e1->body;
}

// ---- impl ----------------------------------------------------------------------------

PhysicsImpl::PhysicsImpl(PhysicsWorld& o) : owner(o) {
    dynamics.setGravity(btVector3(0.f, -9.81f, 0.f));
    dynamics.getPairCache()->setOverlapFilterCallback(&filter);
    // Static colliders only move when a script moves them; we refresh those ourselves.
    dynamics.setForceUpdateAllAabbs(false);
}

PhysicsImpl::~PhysicsImpl() {
    clearAll();
}

// Starts at the object itself and goes up, so the nearest body wins. Unregistered or removed
// bodies are skipped, and their colliders go to the next body above.
RigidBody* PhysicsImpl::bodyAbove(const Object& o) const {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        for (const auto& c : t->object().components())
            if (auto* rb = dynamic_cast<RigidBody*>(c.get()); rb && rb->state_ && !rb->isRemoved())
                return rb;
    return nullptr;
}

// Group 0 leaves the choice of group and mask to Bullet. An entry without an object, because its
// shape failed, is ignored.
void PhysicsImpl::attach(Entry& e, int group, int mask) {
    if (e.inWorld || !e.object) return;
    if (group == 0)
        dynamics.addRigidBody(e.object.get());
    else
        dynamics.addRigidBody(e.object.get(), group, mask);
    e.inWorld = true;
}

// Has to run before an entry is freed, since the Bullet world keeps a plain pointer to its object.
// Repeated calls do nothing.
void PhysicsImpl::detach(Entry& e) {
    if (!e.inWorld) return;
    dynamics.removeRigidBody(e.object.get());
    e.inWorld = false;
}

// Empties the world without telling anyone about ended contacts. Components lose their state
// pointer before the states are freed, and a second call finds empty lists.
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

PhysicsWorld::PhysicsWorld(World& world)
    : world_(&world), impl_(std::make_unique<PhysicsImpl>(*this)) {
    world.addSystem(this);
    world.setService<PhysicsWorld>(this);
}

PhysicsWorld::~PhysicsWorld() {
    // Needs the lists, so it comes before clearAll() empties them.
    for (auto& bs : impl_->bodies) bs->rb->physics_ = nullptr;
    for (auto& cs : impl_->colliders) cs->collider->physics_ = nullptr;
    impl_->clearAll();
    world_->removeSystem(this);
    // Another PhysicsWorld may have taken over the service by now; its entry must stay.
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
            // Kinematic bodies use the velocity from the last write-back; sleeping ones count as
            // still.
            bs.stepVelocity = rb.isKinematic() ? rb.velocity_ : Vec3(0.f);
            continue;
        }
        // Drag 0.5 with dt 0.02 keeps 0.99 of the speed. The clamp matters for large values: drag
        // 100 would give -1 and turn the body round.
        const float lin = std::max(0.f, 1.f - rb.drag() * dt);
        const float ang = std::max(0.f, 1.f - rb.angularDrag() * dt);
        const btVector3 v = b.getLinearVelocity() * lin * b.getLinearFactor();
        b.setLinearVelocity(v);
        b.setAngularVelocity(b.getAngularVelocity() * ang * b.getAngularFactor());
        // Taken now because the solver changes velocities on impact, and contact reports need the
        // speed from before it.
        bs.stepVelocity = fromBt(v);
    }
    // Zero substeps makes Bullet take one step of exactly dt, with no leftover time carried over.
    m.dynamics.stepSimulation(dt, 0, dt);
    m.writeBack();
    m.deliverEvents();
}

void PhysicsWorld::sceneClearing() {
    impl_->clearAll();
}

Vec3 PhysicsWorld::gravity() const {
    return fromBt(impl_->dynamics.getGravity());
}

void PhysicsWorld::setGravity(const Vec3& g) {
    impl_->dynamics.setGravity(toBt(g));
    // Bullet writes the new gravity into awake bodies itself, so each body's own settings are
    // applied again afterwards.
    for (auto& bs : impl_->bodies) bs->rb->applyProps();
}

// Transform writes alone don't set the flag, so until the next sync a query sees such colliders at
// their old place.
void PhysicsWorld::prepare() const {
    if (impl_->topologyDirty) impl_->sync();
}

size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.size();
}
size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}

// Adding twice does nothing. States are held by unique_ptr so that their addresses, and those of
// the entries inside, survive growth of the vector.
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
    // These pointers lead into the state freed below. The next regroup() hands the colliders to a
    // body further up or makes them static.
    for (auto& cs : impl_->colliders)
        if (cs->entry == &bs->entry) cs->entry = nullptr;
    for (auto& cs : impl_->colliders)
        if (cs->own && cs->own->body == &b) cs->own->body = nullptr;
    b.state_ = nullptr;
    std::erase_if(impl_->bodies,
                  [&](const std::unique_ptr<BodyState>& p) { return p.get() == bs; });
    impl_->topologyDirty = true;
}

void PhysicsWorld::bodyChanged(RigidBody& b) {
    if (b.state_) b.state_->rebuild = true;
}

void PhysicsWorld::addCollider(Collider& c) {
    if (c.state_) return;
    // A serial is given once and kept: if collider 2 of 1, 2, 3 is removed and added again, it
    // returns between 1 and 3.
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

// Pairs are dealt with first, while the collider still has its state; without `endContacts` they
// are dropped silently.
void PhysicsWorld::removeCollider(Collider& c, bool endContacts) {
    ColliderState* cs = c.state_;
    if (!cs) return;
    if (endContacts)
        impl_->endPairsOf(c);
    else
        impl_->forgetPairsOf(c.serial_);
    if (cs->entry && cs->entry->kind == Entry::Kind::Body) {
        // The compound still points at this shape: out of the world until rebuilt.
        BodyState* bs = impl_->stateOf(cs->entry->body);
        impl_->detach(cs->entry->body->state_->entry);
        if (bs) bs->rebuild = true;
    }
    if (cs->own) impl_->detach(*cs->own);
    c.state_ = nullptr;
    std::erase_if(impl_->colliders,
                  [&](const std::unique_ptr<ColliderState>& p) { return p.get() == cs; });
    impl_->topologyDirty = true;
    // Comes last so that listeners which add or remove colliders themselves find the lists
    // complete.
    if (endContacts) impl_->tellPendingEnds();
}

void PhysicsWorld::colliderChanged(Collider& c) {
    if (!c.state_) return;
    c.state_->dirty = true;
    // The trigger flag may have changed, and only regroup() sorts colliders by kind.
    impl_->topologyDirty = true;
}

}  // namespace platform
