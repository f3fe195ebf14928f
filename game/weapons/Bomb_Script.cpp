/*
 * Turns a bomb's contact into one explosion effect plus an area blast at each contact point, and
 * removes the bomb.
 */
#include "game/weapons/Bomb_Script.h"

#include "game/weapons/AreaBlast.h"

void Bomb_Script::onContactBegin(const Collision& c) {
    for (const auto& contact : c.contacts) {
        if (!exploded) {
            // Set before spawning, so further contact points add blasts but no second effect.
            exploded = true;
            if (explosion_prefab) world().spawn(explosion_prefab, contact.point, identityQuat());
        }
        DestroyObject();
        AreaBlast::Explode(world(), contact.point, AreaBlast::BombRadius, AreaBlast::BombForce);
    }
}

void Bomb_Script::DestroyObject() {
    world().remove(object());
}
