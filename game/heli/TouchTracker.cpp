/*
 * Turns one finger's touches into the static flags that the flight and weapon scripts share. Begin
 * decides which controls the finger holds, Update passes its fire flags on to the weapons, and End
 * lowers what the finger raised.
 */
#include "game/heli/TouchTracker.h"

#include "game/heli/ControlLayout.h"
#include "game/heli/Helicopter_Script.h"
#include "game/weapons/Helicopter_Weapon_Script.h"

Vec4 TouchTracker::ForwardZone(int W, int H) {
    return {0.05f * W, 0.78f * H, 0.13f * W, 0.13f * W};
}
Vec4 TouchTracker::BackwardZone(int W, int H) {
    return {0.2f * W, 0.82f * H, 0.1f * W, 0.1f * W};
}
Vec4 TouchTracker::GunZone(int W, int H) {
    // The width sets the size and the distance from the bottom, so the zone stays square: 1000 x
    // 600 gives left 870, top 490 and a side of 100, with 10 pixels below.
    return {0.87f * W, H - 0.11f * W, 0.1f * W, 0.1f * W};
}
Vec4 TouchTracker::RocketsZone(int W, int H) {
    return {0.74f * W, H - 0.11f * W, 0.1f * W, 0.1f * W};
}

TouchTracker::TouchTracker(World& world, const Touch& first) : world_(world) {
    fingerId = first.fingerId;
    firstTouch = first;
    // Begin must come first, because Update passes on the fire flags it sets. Called from a
    // constructor, both run this class's versions, not a derived class's.
    Begin(first);
    Update(first);
}

void TouchTracker::Begin(const Touch& t) {
    const Screen& screen = world_.screen();
    // The touch from the top-left; a control answers on its drawn button and in its zone.
    const Vec2 p{t.position.x, static_cast<float>(screen.height) - t.position.y};
    // The four tests are independent, so one touch can raise several controls if their areas
    // overlap.
    if (ControlLayout::Presses(ControlLayout::Forward, screen, p)) {
        Helicopter_Script::moveForward = true;
        forward = true;
    }
    if (ControlLayout::Presses(ControlLayout::Backward, screen, p)) {
        Helicopter_Script::moveBackward = true;
        backward = true;
    }
    if (ControlLayout::Presses(ControlLayout::Gun, screen, p)) fireBullets = true;
    if (ControlLayout::Presses(ControlLayout::Rockets, screen, p)) fireRockets = true;
}

void TouchTracker::Update(const Touch& t) {
    touch = t;
    isDirty = true;
    totalTime += world_.time().deltaTime;
    // Raised again on every update, so a held finger restores the flag if something else has
    // lowered it.
    if (fireBullets) Helicopter_Weapon_Script::fireBullets = true;
    if (fireRockets) Helicopter_Weapon_Script::fireRockets = true;
}

void TouchTracker::Clean() {
    isDirty = false;
}

void TouchTracker::End() {
    // The finger's own flags guard the shared ones: lifting a finger that pressed no control
    // changes nothing, and neither does a second End.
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
