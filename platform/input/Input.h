#pragma once
// The input state the game reads, one snapshot per frame. Devices (SDL, the input
// script, later the browser) feed raw events through the feed functions; beginFrame()
// turns what arrived since the last frame into this frame's state.
//
// Positions are pixels from the bottom-left corner of the screen.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/TiltCalibration.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.f};       ///< pixels from the bottom-left
    Vec2 deltaPosition{0.f};  ///< since the last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Escape,
    Space,
    Up,
    Down,
    Left,
    Right,
    Return,
    PageUp,
    PageDown,
    LeftAlt,
    RightAlt,
    LeftShift,
    PhoneBack,  ///< a phone's or browser's own back key (and a pad's Back): always back, no choice
    Count
};

/// The kind of control the player flies with: what the hints on the screen name. Unknown
/// until a device says (a desktop with nothing pressed yet: keys and pads both).
enum class InputKind { Unknown, Touch, Keys, Pad };

/// Moving through a menu: a focus between its buttons, pressing one, going back.
enum class NavAction { Up, Down, Left, Right, Submit, Back, Count };

/// A gamepad control a player may bind to an action.
enum class PadControl {
    None,
    A,
    B,
    X,
    Y,
    Start,
    LeftTrigger,
    RightTrigger,
    LeftShoulder,
    RightShoulder,
    Count
};

/// "A".."Z", "0".."9", "F1".."F12", "Escape", "Space", "Up", ... ; false when unknown.
bool keyFromName(std::string_view name, Key& out);
const char* keyName(Key k);

class Input {
  public:
    // What the game reads.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// Accelerometer in g (x, y, z), through the player's tilt calibration: what the
    /// game flies by.
    Vec3 acceleration() const { return calibration_.apply(accel_); }
    /// The device's own reading, before the calibration (what "calibrate" takes).
    Vec3 rawAcceleration() const { return accel_; }
    const TiltCalibration& tiltCalibration() const { return calibration_; }
    void setTiltCalibration(const TiltCalibration& c) { calibration_ = c; }
    bool key(Key k) const { return held_[idx(k)]; }
    bool keyDown(Key k) const { return pressed_[idx(k)]; }
    bool keyUp(Key k) const { return released_[idx(k)]; }
    /// The phone's back key (or a pad's Back) or a key of back (Escape unless the player chose
    /// others).
    bool backPressed() const;
    /// A menu move went down this frame: from the keyboard (arrows, Return, Escape) or a
    /// gamepad (d-pad or left stick, A, B or Back).
    bool navPressed(NavAction a) const;
    /// Primary pointer (left mouse button or the first finger of a touch screen).
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerDown() const { return pointerDown_; }
    bool pointerUp() const { return pointerUp_; }
    Vec2 pointerPosition() const { return pointerPos_; }
    /// A named axis in [-1, 1]; "Vertical" is driven by keys or the input script. 0 when
    /// nothing drives it.
    float axis(std::string_view name) const;
    /// What the player used last (a touch screen before anything is pressed).
    InputKind inputKind() const { return kind_; }
    /// A gamepad control went down this frame (what a controls page listens for).
    bool padDown(PadControl c) const { return padDown_[static_cast<size_t>(c)]; }
    /// Any key of the list went down / is held this frame.
    bool anyKeyDown(const std::vector<Key>& keys) const;
    bool anyKey(const std::vector<Key>& keys) const;

    /// The keys of a menu move (defaults: the arrows, Return, Escape); the phone's back key stays
    /// back.
    void setNavKeys(NavAction a, std::vector<Key> keys) {
        navKeys_[static_cast<size_t>(a)] = std::move(keys);
    }

    // What devices feed. Positions in pixels from the bottom-left.
    void fingerDown(int id, Vec2 pos);
    void fingerMove(int id, Vec2 pos);
    void fingerUp(int id);
    void fingerCancel(int id);
    bool fingerHeld(int id) const;
    void setAcceleration(Vec3 g) { accel_ = g; }
    void keyEvent(Key k, bool down);
    void pointerEvent(bool down, Vec2 pos);
    void pointerMove(Vec2 pos);
    void setAxis(std::string_view name, float value);
    /// A device saw the player use it: a real finger, a key, a pad's control (the keys'
    /// and pad's virtual fingers do not count as touches). Kept through reset().
    void setInputKind(InputKind k) { kind_ = k; }
    /// A gamepad's menu control went down (keys need no call: keyEvent counts).
    void navEvent(NavAction a) { navRaw_[static_cast<size_t>(a)] = true; }
    void padEvent(PadControl c) { padDownRaw_[static_cast<size_t>(c)] = true; }
    /// Builds this frame's state from the events since the last call.
    void beginFrame();
    /// Forgets every finger, key and axis (focus loss).
    void reset();

  private:
    static size_t idx(Key k) { return static_cast<size_t>(k); }
    struct Finger {
        Vec2 pos{0.f};
        Vec2 lastReported{0.f};
        bool began = true;   // not reported yet
        bool ended = false;  // lifted since the last frame
        bool canceled = false;
        bool moved = false;
    };
    std::map<int, Finger> fingers_;  // ordered by id: a stable platform order
    std::vector<int> fingerOrder_;   // order of first contact
    std::vector<Touch> touches_;
    Vec3 accel_{0.f, 0.f, 0.f};
    TiltCalibration calibration_;
    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    std::array<bool, kKeys> held_{}, pressed_{}, released_{};
    std::array<bool, kKeys> heldRaw_{}, pressedRaw_{}, releasedRaw_{};
    static constexpr size_t kNav = static_cast<size_t>(NavAction::Count);
    std::array<bool, kNav> nav_{}, navRaw_{};
    std::array<std::vector<Key>, kNav> navKeys_{
        {{Key::Up}, {Key::Down}, {Key::Left}, {Key::Right}, {Key::Return}, {Key::Escape}}};
    static constexpr size_t kPad = static_cast<size_t>(PadControl::Count);
    std::array<bool, kPad> padDown_{}, padDownRaw_{};
    bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
    bool pointerHeldRaw_ = false, pointerDownRaw_ = false, pointerUpRaw_ = false;
    Vec2 pointerPos_{0.f}, pointerPosRaw_{0.f};
    std::map<std::string, float, std::less<>> axes_;
    InputKind kind_ = InputKind::Unknown;
};

}  // namespace platform
