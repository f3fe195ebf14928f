/*
 * Supplies the stateless rules the enemy scripts call: naming a hit, counting it, burning a wreck,
 * steering and reporting. The hit count belongs to the caller and is passed by reference, so each
 * enemy keeps its own total.
 */
#include "game/enemies/EnemyHits.h"

HitKind EnemyHits::KindOf(const std::string& name) {
    // The whole name must match, including the "(Clone)" suffix; a plain "Bomb" is no hit.
    if (name == "HomingMissilePrefab(Clone)" || name == "Bomb(Clone)") return HitKind::Instant;
    if (name == "RocketProjectile(Clone)") return HitKind::Rocket;
    if (name == "Bullet(Clone)") return HitKind::GunBullet;
    return HitKind::None;
}

bool EnemyHits::Destroys(HitKind kind, int& collisionsCount, int gunBulletThreshold) {
    switch (kind) {
        case HitKind::Instant:
            return true;
        case HitKind::Rocket:
            // Bullets count towards this limit too: after 5 bullets a single rocket makes 6 and
            // destroys. In the other direction, 5 rockets leave 15 bullets to reach a threshold of
            // 20.
            return ++collisionsCount >= kRocketThreshold;
        case HitKind::GunBullet:
            return ++collisionsCount >= gunBulletThreshold;
        case HitKind::None:
            break;
    }
    return false;
}

void EnemyHits::Burn(MeshRenderer* renderer) {
    if (!renderer) return;
    renderer->setColor("_Color", Color(0.165f, 0.165f, 0.165f, 1.f));
    renderer->setColor("_SpecColor", Color(0.f, 0.f, 0.f, 1.f));
}

PlayerWeaponRef EnemyHits::FindPlayerWeapon(World& world) {
    Object* player = world.findWithTag("Player");
    if (!player) return {};
    return player->getComponent<Helicopter_Weapon_Script>();
}

void EnemyHits::PurgeTargets(const PlayerWeaponRef& weapon) {
    if (weapon) weapon->UpdateTargetObjects();
}

bool EnemyHits::IsNear(const Ref<Object>& waypoint, const Vec3& p) {
    return waypoint && glm::distance(waypoint->transform().position(), p) < 2.f;
}

void EnemyHits::Steer(Transform& t, const Vec3& goal, float turnRate, float speed, float dt) {
    const Vec3 p = t.position();
    // The fraction applies to the angle still left, so the turn slows as it nears the goal: at
    // 0.02 s and a rate of 3.5 it covers 7% of the rest.
    t.setRotation(slerp(t.rotation(), lookRotation(goal - p, kUp), dt * turnRate));
    // Movement ignores the heading and stops at the goal without overshooting, so a long frame
    // still lands on the waypoint, where the next IsNear check finds it. At 25.5 m/s, 0.02 s gives
    // 0.51 m.
    t.setPosition(moveTowards(p, goal, dt * speed));
}

Ref<Object> EnemyHits::FindPlayer(World& world) {
    return Ref<Object>(world.findWithTag("Player"));
}

bool EnemyHits::Require(const Object& who, const char* script,
                        std::initializer_list<std::pair<const char*, const Ref<Object>*>> refs) {
    std::string missing;
    for (const auto& [name, ref] : refs)
        if (!*ref) missing += (missing.empty() ? "" : ", ") + std::string(name);
    if (missing.empty()) return true;
    // With the second and fourth waypoints empty, the list reads "Pos2, Pos4".
    logWarning(std::string(script) + " on " + who.path() + ": the scene gives no " + missing +
               "; what needs it does nothing");
    return false;
}
