/*
 * Turns the first weapon hit on a structure into a lasting ruin. The contact handler sorts the
 * touching object by name, then retags, burns and, for two named towers, collapses the structure.
 * Only objects tagged "target" look up the player's weapon at start, because only they have to
 * leave its target list.
 */
#include "game/enemies/DestroyObjects_Script.h"

void DestroyObjects_Script::onStart() {
    mainRenderer = object().getComponentInChildren<MeshRenderer>();
    if (object().tag() == "target") HelicopterWeaponScript = EnemyHits::FindPlayerWeapon(world());
}

void DestroyObjects_Script::onContactBegin(const Collision& c) {
    if (!c.other) return;
    const HitKind kind = EnemyHits::KindOf(c.other->name());
    // Scenery and other harmless contacts end here, before anything changes; otherwise merely
    // resting on the ground could ruin the structure.
    if (kind == HitKind::None) return;
    if (object().tag() == "target") SetTag();
    ChangeMatColor();
    const std::string& name = object().name();
    if (name == "Water_Tower" && !isRotated)
        Collapse({0.f, -0.9f, 0.f}, {10.f, 5.f, 13.f});
    else if (name == "Wooden_Tower" && !isRotated)
        Collapse({0.f, -2.f, 0.f}, {10.f, 0.f, -13.f});
    world().remove(*this);
    if (kind == HitKind::GunBullet && explosion_Prefab)
        world().spawn(explosion_Prefab, c.other->transform().position(), transform().rotation());
}

void DestroyObjects_Script::Collapse(const Vec3& drop, const Vec3& turn) {
    isRotated = true;
    // Sinking comes first because the move follows the structure's own axes: after the tilt, the
    // same drop would also push it sideways.
    transform().translate(drop, platform::Space::Self);
    transform().rotate(turn, platform::Space::Self);
}

void DestroyObjects_Script::SetTag() {
    // Retagged before the purge so that the structure already counts as destroyed when the list is
    // checked.
    object().setTag(EnemyHits::kDestroyedTag);
    EnemyHits::PurgeTargets(HelicopterWeaponScript);
}

void DestroyObjects_Script::ChangeMatColor() {
    EnemyHits::Burn(mainRenderer.get());
}

void DestroyObjects_Script::DestroyObject() {
    world().remove(object());
}
