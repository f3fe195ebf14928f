#include "game/weapons/Rifle_Bullet_Script.h"

#include "platform/core/Random.h"

void Rifle_Bullet_Script::onStart() {
    Exploded = false;
    invoke("DestroyObject", &Rifle_Bullet_Script::DestroyObject, 1.f);
    Object* player = world().findWithTag("Player");
    if (!player) return;
    Destination = player->transform().position();
    const float r = random().range(0.98f, 1.03f);
    // The whole position is scaled, not the offset to the target: rounds fired far from
    // the origin scatter more. Soldiers are poor shots at the edge of the map.
    transform().setRotation(lookRotation(Destination - transform().position() * r, kUp));
    if (auto* body = object().getComponent<RigidBody>())
        body->addForce(transform().forward() * 5000.f);
}

void Rifle_Bullet_Script::onContactBegin(const Collision& c) {
    for (const platform::ContactPoint& p : c.contacts) {
        if (!Exploded) {
            Exploded = true;
            if (explosion_Prefab) world().spawn(explosion_Prefab, p.point, transform().rotation());
        }
        world().remove(object());
    }
}

void Rifle_Bullet_Script::DestroyObject() {
    world().remove(object());
}
