#include "game/weapons/RocketPrefab_Script.h"

#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleEmitter.h"

using namespace platform;

void RocketPrefab_Script::describe(Fields& f) {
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

void RocketPrefab_Script::onContactBegin(const Collision& c) { ExplodeOnTargetTag(c, 0.f); }
