#pragma once
// Keyboard and gamepad as a phone: keys and buttons hold virtual fingers in the game's
// touch zones (see VirtualControls) and lean a virtual accelerometer. No SDL in here:
// the SDL device feeds it events, tests feed it directly.
//
// Keyboard: W / S fingers on "forward" / "backward", V "gun", B "rockets", G a tap on
// "airstrike", P a tap on "pause"; Left / Right turn (x tilt), Up / Down climb / descend
// (y tilt); PageUp / PageDown set the axis "Vertical" to +1 / -1. F fires the missile
// through the key alone: the game reads F every frame it is held, and a finger in the
// missile zone as well would click the button on release and fire a second missile.
// Gamepad: left stick tilt, A / B forward / backward, right / left trigger gun /
// rockets, X a tap on "missile", Y a tap on "airstrike", Start a tap on "pause".
#include <array>
#include <string>

#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualTilt.h"

namespace platform {

class VirtualControls;

enum class PadButton { A, B, X, Y, Start, Back, Count };

class VirtualPad {
public:
    /// Finger ids of virtual fingers are kFingerBase + the action's index.
    static constexpr int kFingerBase = 100;

    void keyEvent(Key key, bool down);
    void buttonEvent(PadButton button, bool down);
    /// Left stick in [-1, 1] (x right, y down as gamepads report it), triggers in [0, 1].
    void stickEvent(float leftX, float leftY);
    void triggerEvent(float left, float right);

    /// Once per frame before the input snapshot: presses and releases the virtual
    /// fingers (zones from `controls`, may be null), sets the tilt and the axis.
    void apply(Input& input, const VirtualControls* controls, int W, int H, float dt);
    /// Lets go of everything (focus loss); the fingers are lifted at the next apply().
    void releaseAll();

    const VirtualTilt& tilt() const { return tilt_; }

    enum Action { Forward, Backward, Gun, Rockets, Missile, AirStrike, Pause, kActions };
    static const char* zoneName(Action a);

private:
    struct Held {
        bool key = false, pad = false;
        bool wasDown = false;  // our finger is on the screen
        bool tapPending = false;
    };
    std::array<Held, kActions> actions_{};
    bool left_ = false, right_ = false, up_ = false, down_ = false;
    bool pageUp_ = false, pageDown_ = false;
    float stickX_ = 0.f, stickY_ = 0.f;
    float triggerL_ = 0.f, triggerR_ = 0.f;
    bool axisDriven_ = false;
    bool tiltWritten_ = false;
    Vec3 lastTilt_{0.f};
    VirtualTilt tilt_;
};

}  // namespace platform
