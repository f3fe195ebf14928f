#pragma once
// What a web page's input events mean to the game, as plain functions so that the
// browser host stays thin and the mapping is tested without a browser.
#include <array>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/input/PadBindings.h"

namespace platform {
class VirtualPad;
}

namespace platform::dom {

/// Our key for a KeyboardEvent.code ("KeyW", "Digit3", "ArrowUp", "F11", ...); false
/// for keys the game has no name for. The code names the physical key, so WASD stays
/// where it is on every keyboard layout.
bool keyFromCode(std::string_view code, Key& out);

/// The KeyboardEvent.code of a letter or digit key ("KeyQ", "Digit1"); "" for the
/// others, whose names do not change with the layout.
std::string codeOf(Key key);

/// The label of a letter or digit key from what the player's layout prints on it (a
/// KeyboardEvent.key, or the keyboard's layout map): one character, a letter in capitals
/// ("a" on the place of Q of an AZERTY keyboard labels Q "A"). Keys that print nothing
/// of their own, or a print that is no single character, keep the game's name.
std::string labelFromPrinted(Key key, std::string_view printed);

/// The page's own keys: a key of the bindings' "fullscreen" (F11 unless the player chose
/// others), or Enter with Alt held, switch fullscreen on and off (as in the desktop
/// window); the game never sees them.
bool togglesFullscreen(std::string_view code, bool altHeld, const PadBindings& bindings);

/// A devicemotion reading (accelerationIncludingGravity, m/s^2, in the device's natural
/// portrait axes) as the game's accelerometer sees it: in g, along the screen as it is
/// turned now (screen.orientation.angle, degrees counter-clockwise), x to the right, y up,
/// and lying flat face up reads z = -1. False (out untouched) for a reading with a
/// missing or non-finite axis, which some browsers send before the sensor starts.
bool screenAcceleration(double x, double y, double z, int orientationDegrees, Vec3& out);

/// Which way round this browser reports accelerationIncludingGravity. The web's rule is
/// the push that holds the device up (+9.8 on z lying flat, face up), and most browsers
/// keep it; some iPhone versions report gravity itself, every axis turned over. Telling
/// the two apart from the motion alone is a guess (a player lying down holds the screen
/// face down), so the page's orientation angles, which carry no such ambiguity, decide:
/// where they say "up" is, the reading must point too. Until they have agreed with one
/// way several times running the web's rule holds; once decided it stays for the page.
class MotionSign {
  public:
    /// deviceorientation's beta and gamma (degrees); non-finite values are ignored.
    void orientation(double betaDegrees, double gammaDegrees);
    /// Looks at one devicemotion reading (m/s^2, device axes) and returns it as the web's
    /// rule has it: turned over when this browser is known to report the other way.
    Vec3 correct(double x, double y, double z);
    /// +1 the web's rule, -1 turned over; +1 until decided.
    int sign() const { return decided_; }

    /// Readings in a row that must agree before the sign is settled.
    static constexpr int kVotes = 5;

  private:
    bool haveOrientation_ = false;
    Vec3 up_{0.f};  // the device's up, from the angles
    int runSign_ = 0, run_ = 0;
    int decided_ = 1;
    bool settled_ = false;
};

/// One poll of a gamepad of the browser's "standard" mapping: buttons 0 A, 1 B, 2 X,
/// 3 Y, 6 and 7 the triggers (with their pressure), 8 back, 9 start, 12-15 the d-pad up,
/// down, left, right; axes 0 and 1 the left stick (y down).
struct PadSample {
    static constexpr int kButtons = 17;
    bool connected = false;
    std::array<bool, kButtons> pressed{};
    std::array<float, kButtons> value{};
    float stickX = 0.f, stickY = 0.f;
};

/// Turns the polls of the first pad into what the desktop's gamepad gives: A, B, X, Y,
/// start, the stick and the triggers to the virtual pad (the touch zones and the tilt),
/// A / B / d-pad / stick as menu moves, back as the phone's back key. A pad that goes
/// away lets go of everything it held.
class PadReader {
  public:
    void apply(const PadSample& sample, VirtualPad& pad, Input& input);

  private:
    void release(VirtualPad& pad, Input& input);
    std::array<bool, PadSample::kButtons> held_{};
    int navX_ = 0, navY_ = 0;
    bool connected_ = false;
};

}  // namespace platform::dom
