/*
 * Flies a helicopter round its waypoints, each approach selecting the next target and the fourth
 * leading back to the first. Contacts pass through the shared hit rules, and the destroying one
 * sets a flag that adds a spin to each update. Steering and spin both run in the update, so they
 * last until the delayed call removes the script.
 */
#include "game/enemies/EnemyHeliAI.h"

#include "platform/anim/ClipPlayer.h"

void EnemyHeliAI::onCreate() {
    mTransform = object().ref();
}

void EnemyHeliAI::onStart() {
    Target = Pos1;
    if (auto* body = object().getComponent<RigidBody>()) {
        const Vec3 com = body->centerOfMass();
        body->setCenterOfMass({com.x, com.y, -2.f});
    }
    HelicopterWeaponScript = EnemyHits::FindPlayerWeapon(world());
    EnemyHits::Require(object(), "EnemyHeliAI",
                       {{"Pos1", &Pos1}, {"Pos2", &Pos2}, {"Pos3", &Pos3}, {"Pos4", &Pos4}});
}

void EnemyHeliAI::onUpdate() {
    Transform& t = transform();
    const Vec3 p = t.position();
    // At most one branch applies per frame, and between waypoints the previous target stands. If
    // the next waypoint is missing, the target becomes empty and steering stops.
    if (EnemyHits::IsNear(Pos1, p))
        Target = Pos2;
    else if (EnemyHits::IsNear(Pos2, p))
        Target = Pos3;
    else if (EnemyHits::IsNear(Pos3, p))
        Target = Pos4;
    else if (EnemyHits::IsNear(Pos4, p))
        Target = Pos1;
    if (Target)
        EnemyHits::Steer(t, Target->transform().position(), kTurnRate, kSpeed, time().deltaTime);
    // Counted in frames: the wreck goes on spinning in a paused mission.
    if (Hit) t.rotate({0.f, kSpinPerFrame, 0.f}, platform::Space::Self);
}

void EnemyHeliAI::onContactBegin(const Collision& c) {
    if (!c.other) return;
    if (EnemyHits::Destroys(EnemyHits::KindOf(c.other->name()), CollisionsCount,
                            kGunBulletThreshold))
        Dismantle();
}

void EnemyHeliAI::Dismantle() {
    // From the next update on, 3 degrees are added per frame after steering: at 60 frames per
    // second that is 180 degrees a second.
    Hit = true;
    if (ExplosionPrefab) ExplosionPrefab->setActive(true);
    object().setTag(EnemyHits::kDestroyedTag);
    EnemyHits::PurgeTargets(HelicopterWeaponScript);
    // The script has to outlive the hit by these 4 seconds, because the spin is made in its own
    // update.
    invoke("StopAnim", &EnemyHeliAI::StopAnim, 4.f);
    if (auto* body = object().getComponent<RigidBody>()) {
        body->setKinematic(false);
        body->releaseAllConstraints();
    }
    // The hull's mesh: on the root when the scene puts it there, else on the model's body
    // node, the first renderer below the root.
    EnemyHits::Burn(object().getComponentInChildren<MeshRenderer>());
}

// The clip player is a separate component, so "Fly" has to be stopped explicitly; removing the
// script alone would not end the loop.
void EnemyHeliAI::StopAnim() {
    world().remove(*this);
    if (auto* clips = object().getComponent<platform::ClipPlayer>()) clips->stop("Fly");
}

void EnemyHeliAI::DestroyGameObject() {
    world().remove(object());
}
