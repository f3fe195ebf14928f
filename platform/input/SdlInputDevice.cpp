/*
 * Translates SDL events into the game's input: keys, mouse, touches and gamepads all end up as
 * calls on Input, on the pad_ helper, or on both. Positions are converted to drawable pixels
 * counted from the bottom-left, so setSizes has to follow the window's size before events are
 * handled. Between events the device remembers which fingers are down, which touch acts as the
 * pointer, whether a mouse button is held and which menu step the stick last made. releaseAll
 * drops the held touches and mouse buttons, after which late moves and releases of those touches
 * are ignored.
 */
#include "platform/input/SdlInputDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace platform {

SdlInputDevice::SdlInputDevice() = default;

SdlInputDevice::~SdlInputDevice() {
    // The map owns the handles opened when a gamepad was added; those of gamepads already removed
    // have been closed and erased.
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
}

// Sizes are kept at 1 or more because handle divides by the window's size, which can be reported
// as 0.
void SdlInputDevice::setSizes(int drawableW, int drawableH, int windowW, int windowH) {
    drawW_ = std::max(1, drawableW);
    drawH_ = std::max(1, drawableH);
    winW_ = std::max(1, windowW);
    winH_ = std::max(1, windowH);
}

// Maps by the character the layout gives, and serves events that carry no scancode. The ranges
// rely on Key listing letters, digits and function keys in the same unbroken order as SDL: 'd' is
// 3 past 'a' and becomes the key 3 past Key::A. On false `out` is left untouched.
bool SdlInputDevice::mapKey(int32_t k, Key& out) {
    if (k >= SDLK_a && k <= SDLK_z) {
        out = static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
        return true;
    }
    if (k >= SDLK_0 && k <= SDLK_9) {
        out = static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
        return true;
    }
    if (k >= SDLK_F1 && k <= SDLK_F12) {
        out = static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
        return true;
    }
    switch (k) {
        case SDLK_ESCAPE:
            out = Key::Escape;
            return true;
        case SDLK_AC_BACK:
            out = Key::PhoneBack;
            return true;  // Android's back key
        case SDLK_SPACE:
            out = Key::Space;
            return true;
        case SDLK_UP:
            out = Key::Up;
            return true;
        case SDLK_DOWN:
            out = Key::Down;
            return true;
        case SDLK_LEFT:
            out = Key::Left;
            return true;
        case SDLK_RIGHT:
            out = Key::Right;
            return true;
        case SDLK_RETURN:
            out = Key::Return;
            return true;
        // The keypad's Enter becomes the same key as Return, so bindings cannot tell them apart.
        case SDLK_KP_ENTER:
            out = Key::Return;
            return true;
        case SDLK_PAGEUP:
            out = Key::PageUp;
            return true;
        case SDLK_PAGEDOWN:
            out = Key::PageDown;
            return true;
        case SDLK_LALT:
            out = Key::LeftAlt;
            return true;
        case SDLK_RALT:
            out = Key::RightAlt;
            return true;
        case SDLK_LSHIFT:
            out = Key::LeftShift;
            return true;
        default:
            return false;
    }
}

namespace {
struct NamedScancode {
    int scancode;
    Key key;
};
// Read in both directions, so order matters: Key::Return stands here twice, and scancodeOf takes
// the first match, the main Return key and not the keypad's. A key added to mapKey needs a row
// here too, or its real key presses are ignored.
constexpr NamedScancode kNamedScancodes[] = {
    {SDL_SCANCODE_ESCAPE, Key::Escape},     {SDL_SCANCODE_AC_BACK, Key::PhoneBack},
    {SDL_SCANCODE_SPACE, Key::Space},       {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},         {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},       {SDL_SCANCODE_RETURN, Key::Return},
    {SDL_SCANCODE_KP_ENTER, Key::Return},   {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown}, {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},     {SDL_SCANCODE_LSHIFT, Key::LeftShift},
};
}  // namespace

// Maps by the key's place on the keyboard, whatever the layout prints there. On false `out` is
// left untouched.
bool SdlInputDevice::mapScancode(int sc, Key& out) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
        out = static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
        return true;
    }
    // The digit row runs 1 to 9, then 0.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) {
        out = static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
        return true;
    }
    // SDL puts 0 after 9, whereas the range in mapKey starts from Num0, so 0 cannot share the sum
    // above.
    if (sc == SDL_SCANCODE_0) {
        out = Key::Num0;
        return true;
    }
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) {
        out = static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
        return true;
    }
    for (const NamedScancode& n : kNamedScancodes)
        if (n.scancode == sc) {
            out = n.key;
            return true;
        }
    return false;
}

// The inverse of mapScancode, with Num0 again apart from the run of 1 to 9. A key without a place
// gives 0, which is SDL_SCANCODE_UNKNOWN.
int SdlInputDevice::scancodeOf(Key key) {
    const int k = static_cast<int>(key);
    if (key >= Key::A && key <= Key::Z) return SDL_SCANCODE_A + (k - static_cast<int>(Key::A));
    if (key == Key::Num0) return SDL_SCANCODE_0;
    if (key >= Key::Num1 && key <= Key::Num9)
        return SDL_SCANCODE_1 + (k - static_cast<int>(Key::Num1));
    if (key >= Key::F1 && key <= Key::F12) return SDL_SCANCODE_F1 + (k - static_cast<int>(Key::F1));
    for (const NamedScancode& n : kNamedScancodes)
        if (n.key == key) return n.scancode;
    return 0;
}

// Names a key by what the player's keyboard prints on it. Bindings go by place, so on a French
// layout Key::Q is labelled "A", the letter found there.
std::string SdlInputDevice::layoutLabel(Key key) {
    // Only the keys that print a character differ between layouts; the others keep the
    // names the controls table uses.
    if (!((key >= Key::A && key <= Key::Z) || (key >= Key::Num0 && key <= Key::Num9)))
        return keyName(key);
    const SDL_Keycode code = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancodeOf(key)));
    const char* name = code == SDLK_UNKNOWN ? "" : SDL_GetKeyName(code);
    std::string label = name ? name : "";
    // A place the layout gives no character for falls back to the fixed name, so the label does
    // not end up blank for want of a layout name.
    if (label.empty()) return keyName(key);
    return label;
}

// Turns SDL's pair of touch device and finger into a small number that stays the same until the
// finger lifts. Only a finger going down creates one; a move or release of an unknown finger gives
// -1.
int SdlInputDevice::touchFinger(int64_t touchId, int64_t fingerId, bool create) {
    const auto key = std::make_pair(touchId, fingerId);
    auto it = touchIds_.find(key);
    if (it != touchIds_.end()) return it->second;
    if (!create) return -1;
    // The smallest id not in use, so ids stay small and are reused like a phone does.
    int id = kTouchFingerBase;
    // Tries numbers upward from the base until no finger holds one. With base and base + 2 in use,
    // the first pass finds base taken, the second finds base + 1 free, and the break leaves before
    // ++id could skip past it.
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [k, v] : touchIds_)
            if (v == id) taken = true;
        if (!taken) break;
    }
    touchIds_[key] = id;
    return id;
}

// True means the event is of a kind this device deals with, even when it is ignored, such as a key
// repeat or an unmapped key. False is left for the other event types.
bool SdlInputDevice::handle(const SDL_Event& e, Input& input) {
    // The mouse is reported in window units, which differ from pixels on high-density screens.
    // With an 800x600 window and a 1600x1200 drawable, the mouse at (100, 50) becomes (200, 1100).
    const float sx = static_cast<float>(drawW_) / static_cast<float>(winW_);
    const float sy = static_cast<float>(drawH_) / static_cast<float>(winH_);
    auto mousePos = [&](int x, int y) {
        return Vec2(static_cast<float>(x) * sx,
                    static_cast<float>(drawH_) - static_cast<float>(y) * sy);
    };
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            // Holding a key makes the system send further key-downs; letting them through would
            // look like new presses.
            if (e.key.repeat) return true;
            // By the key's place, so that the keys sit where the controls table says on
            // every layout; an event without a scancode (a synthesised one) by its code.
            Key k;
            const int sc = e.key.keysym.scancode;
            // The code is used only when there is no scancode. A known place that maps to nothing
            // is not tried again by its character.
            if (sc != SDL_SCANCODE_UNKNOWN ? !mapScancode(sc, k) : !mapKey(e.key.keysym.sym, k))
                return true;
            input.keyEvent(k, down);
            pad_.keyEvent(k, down);
            if (down) input.setInputKind(InputKind::Keys);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touch screens also send mouse events; the touch events already count.
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            if (e.button.button == SDL_BUTTON_RIGHT) {
                // The right button held and dragged leans the phone: a mouse alone can
                // turn, climb and descend while the left button holds a zone.
                leaning_ = e.type == SDL_MOUSEBUTTONDOWN;
                // Kept in window units with y downward, unlike the finger positions, because the
                // motion case subtracts raw mouse coordinates from it.
                leanFrom_ = Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                // Sent on press and on release alike: a new drag starts level, and letting go ends
                // the lean.
                pad_.leanEvent(0.f, 0.f);
                return true;
            }
            if (e.button.button != SDL_BUTTON_LEFT) return true;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const Vec2 p = mousePos(e.button.x, e.button.y);
            input.pointerEvent(down, p);
            if (down) {
                input.fingerDown(kMouseFinger, p);
                mouseDown_ = true;
            } else if (mouseDown_) {
                // The last motion event may lie elsewhere, so the finger is brought to the release
                // point before it lifts.
                input.fingerMove(kMouseFinger, p);
                input.fingerUp(kMouseFinger);
                mouseDown_ = false;
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            if (leaning_) {
                // Full lean a sixth of the window away from where the button went down.
                const float reachX = static_cast<float>(winW_) / 6.f,
                            reachY = static_cast<float>(winH_) / 6.f;
                // In a window 1200 wide the reach is 200, so a drag of 100 to the right gives 0.5.
                // Longer drags give values above 1, which are passed on as they are.
                pad_.leanEvent((static_cast<float>(e.motion.x) - leanFrom_.x) / reachX,
                               (static_cast<float>(e.motion.y) - leanFrom_.y) / reachY);
            }
            // The pointer also follows the mouse during a lean, so a zone held with the left
            // button keeps its finger under the cursor.
            const Vec2 p = mousePos(e.motion.x, e.motion.y);
            input.pointerMove(p);
            if (mouseDown_) input.fingerMove(kMouseFinger, p);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives touches as fractions of the window from the top-left, so they need the
            // drawable's size but not the mouse's scale. A fraction of 0.25 down a drawable 800
            // high is y = 600.
            const Vec2 p(e.tfinger.x * static_cast<float>(drawW_),
                         (1.f - e.tfinger.y) * static_cast<float>(drawH_));
            const int id =
                touchFinger(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            // Fingers forgotten by releaseAll end here: they stay ignored until they touch the
            // screen again.
            if (id < 0) return true;
            if (e.type == SDL_FINGERDOWN) {
                input.fingerDown(id, p);
                input.setInputKind(InputKind::Touch);
                // The first finger down also acts as the pointer. If a second finger is still down
                // when it lifts, that one is not promoted; the next finger to go down becomes the
                // pointer.
                if (primaryTouch_ < 0) {
                    primaryTouch_ = id;
                    input.pointerEvent(true, p);
                }
            } else if (e.type == SDL_FINGERMOTION) {
                input.fingerMove(id, p);
                if (id == primaryTouch_) input.pointerMove(p);
            } else {
                input.fingerMove(id, p);
                input.fingerUp(id);
                // Frees the number for the next finger, so it has to come after the calls that
                // still use it.
                touchIds_.erase(std::make_pair(e.tfinger.touchId, e.tfinger.fingerId));
                if (id == primaryTouch_) {
                    input.pointerEvent(false, p);
                    primaryTouch_ = -1;
                }
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                // When a gamepad is added, `which` is a device index; the later events carry the
                // instance id. The map is keyed by the latter so that they can find the handle.
                const SDL_JoystickID jid = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                controllers_[jid] = c;
                const char* name = SDL_GameControllerName(c);
                logInfo(std::string("gamepad connected: ") + (name ? name : "unnamed"));
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = controllers_.find(e.cdevice.which);
            if (it != controllers_.end()) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
                controllers_.erase(it);
                // Stick, triggers, A and B are set back to rest, so a gamepad unplugged while they
                // are held does not leave them pressed.
                pad_.stickEvent(0.f, 0.f);
                pad_.triggerEvent(0.f, 0.f);
                for (PadButton b : {PadButton::A, PadButton::B}) pad_.buttonEvent(b, false);
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            // Only a press marks the gamepad as the input in use; releases and stick or trigger
            // motion leave that as it was.
            if (down) input.setInputKind(InputKind::Pad);
            switch (e.cbutton.button) {
                // A and B fly in a mission and press and go back in a menu.
                case SDL_CONTROLLER_BUTTON_A:
                    pad_.buttonEvent(PadButton::A, down);
                    if (down) input.navEvent(NavAction::Submit);
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                    pad_.buttonEvent(PadButton::B, down);
                    if (down) input.navEvent(NavAction::Back);
                    break;
                // The d-pad only makes menu steps, one per press; its release means nothing here.
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    if (down) input.navEvent(NavAction::Up);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    if (down) input.navEvent(NavAction::Down);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    if (down) input.navEvent(NavAction::Left);
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    if (down) input.navEvent(NavAction::Right);
                    break;
                case SDL_CONTROLLER_BUTTON_X:
                    pad_.buttonEvent(PadButton::X, down);
                    break;
                case SDL_CONTROLLER_BUTTON_Y:
                    pad_.buttonEvent(PadButton::Y, down);
                    break;
                case SDL_CONTROLLER_BUTTON_START:
                    pad_.buttonEvent(PadButton::Start, down);
                    break;
                case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
                    pad_.buttonEvent(PadButton::LeftShoulder, down);
                    break;
                case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
                    pad_.buttonEvent(PadButton::RightShoulder, down);
                    break;
                case SDL_CONTROLLER_BUTTON_BACK:
                    // The pad's back button is the phone's back key.
                    input.keyEvent(Key::PhoneBack, down);
                    break;
                default:
                    break;
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = controllers_.find(e.caxis.which);
            if (it == controllers_.end()) return true;
            auto* c = static_cast<SDL_GameController*>(it->second);
            // Reads the gamepad's current state instead of the event's single value, because the
            // stick is passed on as an x and y pair. The raw range is -32768 to 32767, so a full
            // push left comes out a hair below -1.
            auto axis = [c](SDL_GameControllerAxis a) {
                return static_cast<float>(SDL_GameControllerGetAxis(c, a)) / 32767.f;
            };
            const float sx = axis(SDL_CONTROLLER_AXIS_LEFTX), sy = axis(SDL_CONTROLLER_AXIS_LEFTY);
            pad_.stickEvent(sx, sy);
            // A push of the stick past 0.6 is one menu step; it steps again after it came
            // back under 0.3 (so a stick resting near the edge does not chatter).
            auto step = [&input](float v, int& last, NavAction neg, NavAction pos) {
                // Between 0.3 and 0.6 the last state holds. The values 0.7, 0.5, 0.65 make one
                // step; after 0.2 the state is 0 and another 0.7 steps again. A jump from 0.7 to
                // -0.7 steps the other way at once.
                const int now = v > 0.6f ? 1 : v < -0.6f ? -1 : (std::abs(v) < 0.3f ? 0 : last);
                if (now != last && now != 0) input.navEvent(now > 0 ? pos : neg);
                last = now;
            };
            step(sx, stickNavX_, NavAction::Left, NavAction::Right);
            // SDL's vertical stick axis grows downward, so the positive side is Down.
            step(sy, stickNavY_, NavAction::Up, NavAction::Down);
            pad_.triggerEvent(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT),
                              axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
            return true;
        }
        default:
            return false;
    }
}

// Lets go of everything held, for moments when releases may not arrive. Open gamepads stay open,
// and the stick's menu state is kept, so a stick still pushed does not step again until it has
// come back.
void SdlInputDevice::releaseAll(Input& input) {
    input.reset();
    pad_.releaseAll();
    // Without these entries a finger still on the glass is unknown, and its later moves and
    // release are dropped.
    touchIds_.clear();
    primaryTouch_ = -1;
    mouseDown_ = false;
    leaning_ = false;
}

}  // namespace platform
