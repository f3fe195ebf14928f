/*
 * Passes contacts to the shared tag check; 0 skips the shake.
 */
#include "game/weapons/RocketPrefab_Script.h"

#include "platform/render/ParticleEmitter.h"

void RocketPrefab_Script::onContactBegin(const Collision& c) { ExplodeOnTargetTag(c, 0.f); }
