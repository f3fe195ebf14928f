#pragma once
// The state of one finger on the screen. A finger that comes down inside one of the four
// control zones raises that zone's flag until it is lifted.
#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace platform {
class World;
}

class TouchTracker {
public:
    /// Zones as (left, top, width, height) from the top-left, for a W x H screen. The
    /// keyboard's virtual fingers use these same functions.
    static platform::Vec4 ForwardZone(int W, int H);
    static platform::Vec4 BackwardZone(int W, int H);
    static platform::Vec4 GunZone(int W, int H);
    static platform::Vec4 RocketsZone(int W, int H);

    /// The first touch of a finger: Begin, then Update.
    TouchTracker(platform::World& world, const platform::Touch& firstTouch);
    virtual ~TouchTracker() = default;

    virtual void Begin(const platform::Touch& touch);
    virtual void Update(const platform::Touch& touch);
    virtual void Clean();
    virtual void End();

    int fingerId = 0;
    platform::Touch touch;
    bool isDirty = false;
    float totalTime = 0.f;
    platform::Touch firstTouch;
    bool forward = false;
    bool backward = false;
    bool fireRockets = false;
    bool fireBullets = false;

private:
    platform::World& world_;
};
