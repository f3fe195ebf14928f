#include "game/weapons/HomingMissile_Script.h"

#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleEmitter.h"

#include "game/weapons/Helicopter_Weapon_Script.h"
#include "platform/audio/AudioSource.h"
#include "platform/world/World.h"

using namespace platform;

void HomingMissile_Script::describe(Fields& f) {
    f("missileVelocity", missileVelocity);
    f("turn", turn);
    f("fuseDelay", fuseDelay);
    f("smokePrefab", smokePrefab);
    f("missileClip", missileClip);
    f("explosion_Prefab", explosion_Prefab);
    f("homingMissile", homingMissile);
    f("target", target);
    f("targetPos", targetPos);
    f("targetTag", targetTag);
    f("clip", explosionClip);  // the explosion sound, "clip" in this missile's templates
}

Ref<Object> HomingMissile_Script::PickTarget() { return Helicopter_Weapon_Script::target; }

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
