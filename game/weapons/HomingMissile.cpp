/*
 * Supplies what the shared steering leaves open: the nearest tagged object as prey, its bare
 * origin as aim point, and a burst on touching whatever carries the tag "target", even if it is
 * not the one chosen.
 */
#include "game/weapons/HomingMissile.h"

#include "platform/render/ParticleEmitter.h"

Ref<Object> HomingMissile::PickTarget() {
    const Vec3 p = transform().position();
    Object* best = nullptr;
    float bestD2 = 0.f;
    // Strictly nearer wins: of equal distances the first the scan returns.
    for (Object* o : world().findAllWithTag("target")) {
        const Vec3 d = o->transform().position() - p;
        const float d2 = glm::dot(d, d);
        if (!best || d2 < bestD2) {
            best = o;
            bestD2 = d2;
        }
    }
    // Null when nothing carries the tag; the fixed step then neither drives nor turns the missile.
    return best;
}

Vec3 HomingMissile::AimPointOf(const Object& t) const {
    return t.transform().position();
}

void HomingMissile::onContactBegin(const Collision& c) {
    if (!c.other || c.other->tag() != "target" || object().isRemoved()) return;
    const Object& hitCollider = c.otherCollider ? c.otherCollider->object() : *c.other;
    if (explosion_Prefab)
        world().spawn(explosion_Prefab, hitCollider.transform().position(), transform().rotation());
    if (smokePrefab) smokePrefab->setRate(0.f);
    if (missileMod) world().remove(*missileMod);
    world().remove(object());
}
