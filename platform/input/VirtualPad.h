#pragma once
// Keyboard and gamepad as a phone: keys and buttons hold virtual fingers in the game's
// touch zones (see VirtualControls) as the game's bindings say (PadBindings), and lean a
// virtual accelerometer. No SDL in here: the SDL device feeds it events, tests feed it
// directly.
//
// The tilt is the phone's own: the keys of the bindings' "turnLeft" / "turnRight" (the
// arrows unless the player chose others) and the left stick's x turn (x tilt), those of
// "climb" / "descend" and the stick's y climb / descend (y tilt).
#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/input/PadBindings.h"
#include "platform/input/VirtualTilt.h"

namespace platform {

class VirtualControls;

class VirtualPad {
  public:
    /// Finger ids of virtual fingers are kFingerBase + the action's index in the bindings.
    static constexpr int kFingerBase = 100;

    /// Replaces the bindings; what was held is let go at the next apply().
    void setBindings(const PadBindings& bindings);
    const PadBindings& bindings() const { return bindings_; }

    void keyEvent(Key key, bool down);
    void buttonEvent(PadButton button, bool down);
    /// Left stick in [-1, 1] (x right, y down as gamepads report it), triggers in [0, 1].
    void stickEvent(float leftX, float leftY);
    /// The mouse leaning the phone (right button held and dragged): x right, y down, in
    /// [-1, 1]; adds to the keys and the stick.
    void leanEvent(float x, float y);
    void triggerEvent(float left, float right);

    /// Once per frame before the input snapshot: presses and releases the virtual
    /// fingers (zones from `controls`, may be null), sets the tilt and the axes.
    void apply(Input& input, const VirtualControls* controls, int W, int H, float dt);
    /// Lets go of everything (focus loss); the fingers are lifted at the next apply().
    void releaseAll();

    const VirtualTilt& tilt() const { return tilt_; }
    /// The pad control the player chose for fullscreen went down since the last call
    /// (the host switches the window).
    bool takeFullscreenPress();

  private:
    struct Held {
        std::vector<bool> keys, buttons;  // parallel to the action's lists
        bool trigger = false;
        bool wasDown = false;  // our finger is on the screen
        bool tapPending = false;
        bool held() const;
    };
    struct AxisState {
        bool positive = false, negative = false;
        bool driven = false;  // written last frame
    };
    PadBindings bindings_;
    std::vector<Held> actions_;
    std::vector<AxisState> axes_;
    std::vector<int> orphans_;  // fingers of actions that a new binding dropped
    std::array<bool, static_cast<size_t>(Key::Count)> keyHeld_{};
    /// 1 while a key of the lean's action is held.
    float lean(const char* action) const;
    float stickX_ = 0.f, stickY_ = 0.f;
    float leanX_ = 0.f, leanY_ = 0.f;
    float triggerL_ = 0.f, triggerR_ = 0.f;
    bool pulledL_ = false, pulledR_ = false;  // past half way
    std::vector<PadControl> padPressed_;      // since the last apply(), for Input::padDown
    std::array<bool, static_cast<size_t>(PadControl::Count)> padHeld_{};
    bool padHeld(PadControl c) const {
        return c != PadControl::None && padHeld_[static_cast<size_t>(c)];
    }
    /// What the pad controls the player chose for the tilt's, the menus' and the window's
    /// actions do when they go down.
    void chosenPresses(Input& input);
    bool fullscreenPressed_ = false;
    bool tiltWritten_ = false;
    Vec3 lastTilt_{0.f};
    VirtualTilt tilt_;
};

}  // namespace platform
