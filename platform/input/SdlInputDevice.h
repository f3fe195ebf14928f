#pragma once
// The desktop's input devices through SDL: touch screens, the mouse (as finger 0 and as
// the pointer), the keyboard (keys, and through VirtualPad virtual fingers and tilt) and
// gamepads. Positions become pixels of the drawable from the bottom-left.
#include <cstdint>
#include <map>
#include <string>

#include "platform/input/VirtualPad.h"

union SDL_Event;

namespace platform {

class Input;

class SdlInputDevice {
  public:
    SdlInputDevice();
    ~SdlInputDevice();
    SdlInputDevice(const SdlInputDevice&) = delete;
    SdlInputDevice& operator=(const SdlInputDevice&) = delete;

    /// The drawable size in pixels and the window size in SDL's units (they differ on
    /// high-DPI screens); mouse positions are scaled by their ratio.
    void setSizes(int drawableW, int drawableH, int windowW, int windowH);
    /// Feeds one event; true when it was an input event.
    bool handle(const SDL_Event& e, Input& input);
    /// Lifts every finger and key (focus loss).
    void releaseAll(Input& input);
    VirtualPad& pad() { return pad_; }

    /// Our key for an SDL keycode; false for keys the game has no name for.
    static bool mapKey(int32_t sdlKeycode, Key& out);
    /// Our key for an SDL scancode: the key's place on the keyboard, whatever the layout
    /// prints on it (Key::W is the key right of Tab, "Z" on an AZERTY keyboard).
    static bool mapScancode(int sdlScancode, Key& out);
    /// The scancode of a key's place; 0 for none.
    static int scancodeOf(Key key);
    /// What the player's layout prints on the key at that place ("Z" for Key::W on an
    /// AZERTY keyboard); our own name for keys that print no single character.
    static std::string layoutLabel(Key key);

    static constexpr int kMouseFinger = 0;
    static constexpr int kTouchFingerBase = 1000;

  private:
    int touchFinger(int64_t touchId, int64_t fingerId, bool create);
    VirtualPad pad_;
    int drawW_ = 1, drawH_ = 1, winW_ = 1, winH_ = 1;
    bool mouseDown_ = false;
    bool leaning_ = false;               // the right button is held
    Vec2 leanFrom_{0.f};                 // where it went down, in window units
    int stickNavX_ = 0, stickNavY_ = 0;  // the stick's last menu step (-1, 0, 1)
    std::map<std::pair<int64_t, int64_t>, int> touchIds_;
    int primaryTouch_ = -1;
    std::map<int32_t, void*> controllers_;  // instance id -> SDL_GameController*
};

}  // namespace platform
