/*
 * Hands contacts to the inherited ExplodeOnTargetTag, with 0 as its second argument.
 */
#include "game/weapons/GuidedMissile_Script.h"

#include "platform/render/ParticleEmitter.h"

void GuidedMissile_Script::onContactBegin(const Collision& c) { ExplodeOnTargetTag(c, 0.f); }
