#include "game/weapons/GuidedMissile_Script.h"

#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleEmitter.h"

using namespace platform;

void GuidedMissile_Script::describe(Fields& f) {
    f("missileVelocity", missileVelocity);
    f("turn", turn);
    f("fuseDelay", fuseDelay);
    f("smokePrefab", smokePrefab);
    f("missileClip", missileClip);
    f("explosionClip", explosionClip);
    f("explosion_Prefab", explosion_Prefab);
    f("homingMissile", homingMissile);
    f("target", target);
    f("targetPos", targetPos);
    f("targetTag", targetTag);
}

void GuidedMissile_Script::onContactBegin(const Collision& c) { ExplodeOnTargetTag(c, 0.f); }
