#include "game/weapons/MissilePrefab_Script.h"

#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleEmitter.h"

using namespace platform;

void MissilePrefab_Script::describe(Fields& f) {
    f("missileVelocity", missileVelocity);
    f("turn", turn);
    f("fuseDelay", fuseDelay);
    f("smokePrefab", smokePrefab);
    f("missileClip", missileClip);
    f("explosionClip", explosionClip);
    f("explosion_Prefab", explosion_Prefab);
    f("homingMissile", homingMissile);
    f("target", target);
    f("targetTag", targetTag);
    f("targetPos", targetPos);
}

void MissilePrefab_Script::onContactBegin(const Collision& c) { ExplodeOnTargetTag(c, 0.06f); }
