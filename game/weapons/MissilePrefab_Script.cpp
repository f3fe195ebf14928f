/*
 * Passes contacts to the shared tag check, with camera shake 0.06.
 */
#include "game/weapons/MissilePrefab_Script.h"

#include "platform/render/ParticleEmitter.h"

void MissilePrefab_Script::onContactBegin(const Collision& c) { ExplodeOnTargetTag(c, 0.06f); }
