/*
 * Applies one explosion to everything around a point. An overlap query lists the colliders in
 * reach, and each one still present with a rigid body on its own object is unfrozen and pushed,
 * soldiers being flagged on the way. Without a physics service the call does nothing.
 */
#include "game/weapons/AreaBlast.h"

#include <string>

#include "game/enemies/SoldiersScript.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/world/World.h"

using namespace platform;

namespace {

// The match is on the exact object name, so a soldier under another name is thrown but not marked
// dead.
bool isSoldier(const std::string& name) {
    return name == "Marine_Troop_rifle" || name == "Marine_Troop_RocketGun";
}

}  // namespace

void AreaBlast::Explode(World& world, const Vec3& point, float radius, float force,
                        float upwardsModifier) {
    auto* physics = world.service<PhysicsWorld>();
    if (!physics) return;
    // Held as handles: the list is taken before anything is pushed or marked.
    std::vector<Ref<Component>> hits;
    for (Component* c : physics->overlapSphere(point, radius)) hits.emplace_back(c);
    for (const Ref<Component>& hit : hits) {
        Component* collider = hit.get();
        // Checked again for each entry, because handling an earlier one may have removed this
        // collider or its object.
        if (!collider || collider->isRemoved() || collider->object().isRemoved()) continue;
        Object& o = collider->object();
        auto* body = o.getComponent<RigidBody>();
        if (!body) continue;
        if (isSoldier(o.name()))
            if (auto* soldier = o.getComponent<SoldiersScript>()) soldier->Destroyed = true;
        // Comes before the push, since a constrained axis would not respond to the force.
        body->releaseAllConstraints();
        body->addExplosionForce(force, point, radius, upwardsModifier);
    }
}
