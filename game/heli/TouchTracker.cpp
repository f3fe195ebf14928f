/*
 * Turns one finger into control flags, from its first touch to its lift. Begin tests the zones
 * once and remembers which were hit, Update raises the weapon flags again on each call, and End
 * lowers only what this finger raised. A finger that slides out of its zone therefore keeps its
 * control, and one that slides in gains none.
 */
#include "game/heli/TouchTracker.h"

#include "game/heli/Helicopter_Script.h"
#include "game/weapons/Helicopter_Weapon_Script.h"

Vec4 TouchTracker::ForwardZone(int W, int H) { return {0.05f * W, 0.78f * H, 0.13f * W, 0.13f * W}; }
Vec4 TouchTracker::BackwardZone(int W, int H) { return {0.2f * W, 0.82f * H, 0.1f * W, 0.1f * W}; }
// Only the width sets the size, so the zone stays square: at 1000 x 500 it spans 870 to 970 across
// and 390 to 490 down.
Vec4 TouchTracker::GunZone(int W, int H) { return {0.87f * W, H - 0.11f * W, 0.1f * W, 0.1f * W}; }
Vec4 TouchTracker::RocketsZone(int W, int H) { return {0.74f * W, H - 0.11f * W, 0.1f * W, 0.1f * W}; }

namespace {
// The right and bottom edges are excluded, so zones that share an edge never both claim a point on
// it.
bool inside(const Vec4& r, float x, float y) { return r.x <= x && x < r.x + r.z && r.y <= y && y < r.y + r.w; }
}  // namespace

TouchTracker::TouchTracker(World& world, const Touch& first) : world_(world) {
    fingerId = first.fingerId;
    firstTouch = first;
    // Virtual calls made during construction reach this class's versions, not a derived class's
    // overrides.
    Begin(first);
    Update(first);
}

void TouchTracker::Begin(const Touch& t) {
    const int W = world_.screen().width, H = world_.screen().height;
    // Touches count y from the bottom and zones from the top: 100 on a screen 500 high becomes
    // 400.
    const float x = t.position.x, y = static_cast<float>(H) - t.position.y;
    if (inside(ForwardZone(W, H), x, y)) {
        Helicopter_Script::moveForward = true;
        forward = true;
    }
    if (inside(BackwardZone(W, H), x, y)) {
        Helicopter_Script::moveBackward = true;
        backward = true;
    }
    if (inside(GunZone(W, H), x, y)) fireBullets = true;
    if (inside(RocketsZone(W, H), x, y)) fireRockets = true;
}

void TouchTracker::Update(const Touch& t) {
    touch = t;
    isDirty = true;
    totalTime += world_.time().deltaTime;
    if (fireBullets) Helicopter_Weapon_Script::fireBullets = true;
    if (fireRockets) Helicopter_Weapon_Script::fireRockets = true;
}

void TouchTracker::Clean() { isDirty = false; }

void TouchTracker::End() {
    if (forward) {
        forward = false;
        Helicopter_Script::moveForward = false;
    }
    if (backward) {
        backward = false;
        Helicopter_Script::moveBackward = false;
    }
    if (fireBullets) {
        fireBullets = false;
        Helicopter_Weapon_Script::fireBullets = false;
    }
    if (fireRockets) {
        fireRockets = false;
        Helicopter_Weapon_Script::fireRockets = false;
    }
}
