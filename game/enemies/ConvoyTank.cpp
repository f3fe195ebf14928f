/*
 * Moves a vehicle along its waypoints by picking the next target whenever it comes near one, then
 * steering towards it. Contacts are counted through the shared hit rules until one destroys the
 * vehicle, which starts the burnt look, the physics release and a delayed removal of the script.
 * The stop flag is static, so one arrival at the last waypoint ends the drive for all vehicles.
 */
#include "game/enemies/ConvoyTank.h"

#include "game/mission/GamePlayGUI.h"

void ConvoyTank::onStart() {
    Target = Pos1;
    // A static keeps its value across scene loads; without this reset a mission retried after a
    // failure would start with the convoy halted.
    StopMovement = false;
    if (auto* body = object().getComponent<RigidBody>()) {
        // The weight sits towards the rear, so a freed wreck noses up as it is pushed.
        const Vec3 com = body->centerOfMass();
        body->setCenterOfMass({com.x, com.y, -2.f});
    }
    HelicopterWeaponScript = EnemyHits::FindPlayerWeapon(world());
    EnemyHits::Require(object(), "ConvoyTank",
                       {{"Pos1", &Pos1}, {"Pos2", &Pos2}, {"Pos3", &Pos3}, {"Pos4", &Pos4}});
}

void ConvoyTank::onUpdate() {
    const Vec3 p = transform().position();
    if (EnemyHits::IsNear(Pos1, p)) {
        Target = Pos2;
    } else if (EnemyHits::IsNear(Pos2, p)) {
        Target = Pos3;
    } else if (EnemyHits::IsNear(Pos3, p)) {
        Target = Pos4;
    } else if (EnemyHits::IsNear(Pos4, p)) {
        StopMovement = true;
        GamePlayGUI::gameState = FAILED;
        world().setTimeScale(0.f);
    }
    // Tested after the waypoint checks, so the vehicle that has just arrived does not move again
    // in this same frame.
    if (StopMovement || !Target) return;
    EnemyHits::Steer(transform(), Target->transform().position(), kTurnRate, kSpeed,
                     time().deltaTime);
}

void ConvoyTank::onContactBegin(const Collision& c) {
    if (!c.other) return;
    if (EnemyHits::Destroys(EnemyHits::KindOf(c.other->name()), CollisionsCount,
                            kGunBulletThreshold))
        Dismantle();
}

void ConvoyTank::Dismantle() {
    if (ExplosionPrefab) ExplosionPrefab->setActive(true);
    // The tag is set before the purge, since the purge drops entries that count as destroyed.
    object().setTag(EnemyHits::kDestroyedTag);
    if (Destroyable) EnemyHits::PurgeTargets(HelicopterWeaponScript);
    invoke("StopAnim", &ConvoyTank::StopAnim, 2.f);
    if (auto* body = object().getComponent<RigidBody>()) {
        // A kinematic body does not respond to forces, so it is released before the push is
        // applied.
        body->setKinematic(false);
        body->releaseAllConstraints();
        body->addRelativeForce({0.f, 50.f, 0.f}, ForceMode::Force);
    }
    EnemyHits::Burn(BaseRenderer.get());
    EnemyHits::Burn(TurretRenderer.get());
}

void ConvoyTank::StopAnim() {
    // Removes only this script, which ends the steering; the wreck itself stays in the scene.
    world().remove(*this);
}

void ConvoyTank::DestroyGameObject() {
    world().remove(object());
}
