/*
 * Pushes its body each frame; a failed name lookup keeps the scene's target.
 */
#include "game/weapons/MissileHit.h"

void MissileHit::onStart() {
    if (Object* o = world().find("mrap_cougar4x4_veh")) target = o;
}

void MissileHit::onUpdate() {
    if (auto* body = object().getComponent<RigidBody>()) body->addRelativeForce(kPush);
}
