/*
 * Reads the player's aim point and turns a velocity into a single change of a body's motion. The
 * caller asks aimPoint first and throws only when it returns true, because on false `out` is left
 * as it was.
 */
#include "game/weapons/ProjectileLaunch.h"

#include <set>
#include <string>

#include "game/weapons/Helicopter_Weapon_Script.h"
#include "platform/core/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/world/World.h"

using namespace platform;

ProjectileLaunch::ProjectileLaunch(Script& projectile) : projectile_(projectile) {}

void ProjectileLaunch::warnOnce(const char* what) {
    static std::set<std::string> warned;
    // Type name plus message: many rockets without a body log one line between them, while another
    // kind of projectile or another missing part still gets its own.
    const std::string key = std::string(projectile_.typeName()) + what;
    if (!warned.insert(key).second) return;
    logWarning(std::string(projectile_.typeName()) + " on \"" + projectile_.object().name() +
               "\": " + what);
}

bool ProjectileLaunch::aimPoint(Vec3& out) {
    Object* player = projectile_.world().findWithTag("Player");
    auto* weapons = player ? player->getComponent<Helicopter_Weapon_Script>() : nullptr;
    if (!weapons) {
        warnOnce(
            "no object tagged \"Player\" with a Helicopter_Weapon_Script to aim by; not launched");
        return false;
    }
    out = weapons->CrossHairTargetPos;
    return true;
}

// Left squared to save the root, so callers must compare it with a squared range.
float ProjectileLaunch::distanceSquared(const Vec3& p) const {
    const Vec3 d = p - projectile_.transform().position();
    return glm::dot(d, d);
}

void ProjectileLaunch::throwBy(const Vec3& v) {
    auto* body = projectile_.object().getComponent<RigidBody>();
    if (!body) return warnOnce("no RigidBody to throw; not launched");
    body->addForce(v, ForceMode::VelocityChange);
}
