#pragma once
// The state of one finger on the screen. A finger that comes down on one of the four
// flight and trigger controls (its zone or its drawn button, see ControlLayout) raises that
// control's flag until it is lifted.
#include "game/Prelude.h"

class TouchTracker {
  public:
    /// Zones as (left, top, width, height) from the top-left, for a W x H screen. The
    /// keyboard's virtual fingers use these same functions.
    static Vec4 ForwardZone(int W, int H);
    static Vec4 BackwardZone(int W, int H);
    static Vec4 GunZone(int W, int H);
    static Vec4 RocketsZone(int W, int H);

    /// The first touch of a finger: Begin, then Update.
    TouchTracker(World& world, const Touch& firstTouch);
    virtual ~TouchTracker() = default;

    virtual void Begin(const Touch& touch);
    virtual void Update(const Touch& touch);
    virtual void Clean();
    virtual void End();

    int fingerId = 0;
    Touch touch;
    bool isDirty = false;
    float totalTime = 0.f;
    Touch firstTouch;
    bool forward = false;
    bool backward = false;
    bool fireRockets = false;
    bool fireBullets = false;

  private:
    World& world_;
};
