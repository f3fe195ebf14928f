#pragma once
// The Bullet world of one PhysicsWorld and the bookkeeping around it.
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsPrivate.h"
#include "platform/physics/ShapeFactoryPrivate.h"
#include "platform/world/Collision.h"

namespace platform {

class PhysicsWorld;
class World;

/// The entry a Bullet object belongs to (its user pointer), or null.
inline Entry* entryOf(const btCollisionObject* co) {
    return co ? static_cast<Entry*>(co->getUserPointer()) : nullptr;
}

/// Keeps out pairs that can never matter: a body with its own triggers, two triggers,
/// two things of which neither moves, and two bodies of one non-zero collision group.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct PhysicsImpl {
    explicit PhysicsImpl(PhysicsWorld& owner);
    ~PhysicsImpl();

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    ShapeFactory shapes;

    std::vector<std::unique_ptr<BodyState>> bodies;         // registration order
    std::vector<std::unique_ptr<ColliderState>> colliders;  // registration order
    bool topologyDirty = false;
    uint64_t nextSerial = 1;

    using PairKey = std::pair<uint64_t, uint64_t>;  // serials, lower first
    struct Pair {
        PairKey key;
        Ref<Component> a, b;  // a has the lower serial
        bool trigger = false;
    };
    std::vector<Pair> pairs;  // touching after the last step, sorted by key
    std::vector<Pair> nextPairs;
    struct TouchPoint {
        PairKey key;
        Collider* a;
        Collider* b;
        btPersistentManifold* manifold;
        int manifoldIndex;  // order in the dispatcher: stable, unlike the address
        int index;
        bool swap;  // the manifold's body 0 holds b
    };
    std::vector<TouchPoint> touches;
    struct PairEvent {
        Ref<Component> a, b;
        bool begin = false;
        bool trigger = false;
        std::vector<ContactPoint> points;
    };
    /// Pairs ended by a collider leaving the simulation, with the objects each side tells
    /// (taken while the leaving collider still knows its body).
    struct PendingEnds {
        std::vector<PairEvent> events;
        std::vector<std::vector<Ref<Object>>> listeners;  // two per event: a's, then b's
    };
    std::vector<PendingEnds> pending;

    BodyState* stateOf(RigidBody* rb) const { return rb ? rb->state_ : nullptr; }
    RigidBody* bodyAbove(const Object& o) const;

    // PhysicsSync.cpp.
    /// Brings the Bullet objects in line with the components and the transforms.
    void sync();
    void regroup();
    void rebuildBody(BodyState& b);
    void attachStatic(ColliderState& cs);
    void detach(Entry& e);
    void attach(Entry& e, int group, int mask);
    bool ensureShape(ColliderState& cs, bool forBody);
    btTransform bodyTransform(const RigidBody& rb) const;
    /// The poses after a step back into the transforms.
    void writeBack();
    // PhysicsEvents.cpp.
    void forgetPairsOf(uint64_t serial);
    /// Takes the pairs of a collider that leaves the simulation; their ends are told by
    /// tellPendingEnds, once the collider is out.
    void endPairsOf(Collider& gone);
    void tellPendingEnds();
    void deliverEvents();
    static Vec3 velocityOf(const Collider& c);
    /// The objects told about a collider's events: its own, and its body's when that sits above.
    static std::vector<Ref<Object>> listenersOf(const Collider& c);
    void tell(World& world, const PairEvent& ev, Collider& self, Collider& other, bool selfIsB,
              const std::vector<Ref<Object>>& to, bool skipRemoved);
    void clearAll();
};

}  // namespace platform
