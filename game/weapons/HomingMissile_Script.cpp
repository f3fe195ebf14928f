/*
 * Takes the crosshair's lock as prey when the fuse ends and bursts through the shared Explode,
 * with the sound at the touched object's origin and the explosion at the touched collider's.
 */
#include "game/weapons/HomingMissile_Script.h"

#include "game/weapons/Helicopter_Weapon_Script.h"
#include "platform/render/ParticleEmitter.h"

void HomingMissile_Script::describe(Fields& f) {
    CORVANE_DESCRIBE(f, missileVelocity, turn, fuseDelay, smokePrefab, missileClip,
                     explosion_Prefab, homingMissile, target, targetPos, targetTag)
    f("clip", explosionClip);  // the explosion sound, "clip" in this missile's templates
}

Ref<Object> HomingMissile_Script::PickTarget() {
    // Read once per missile, so moving the lock later does not redirect one already in flight.
    return Helicopter_Weapon_Script::target;
}

void HomingMissile_Script::onContactBegin(const Collision& c) {
    if (!c.other) return;
    const std::string& tag = c.other->tag();
    if (tag != targetTag && tag == "Terrain") return;
    const Object& hitCollider = c.otherCollider ? c.otherCollider->object() : *c.other;
    Explode(0.08f, c.other->transform().position(), hitCollider.transform().position());
}

Routine HomingMissile_Script::PlayAudio() {
    if (auto* s = object().getComponent<AudioSource>()) s->play();
    co_await nextFrame();
}
