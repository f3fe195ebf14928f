#include "platform/input/DomInput.h"

#include <cmath>

#include "platform/input/VirtualPad.h"

namespace platform::dom {

bool keyFromCode(std::string_view code, Key& out) {
    auto starts = [&](std::string_view p) { return code.substr(0, p.size()) == p; };
    if (code.size() == 4 && starts("Key") && code[3] >= 'A' && code[3] <= 'Z') {
        out = static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
        return true;
    }
    if (code.size() == 6 && starts("Digit") && code[5] >= '0' && code[5] <= '9') {
        out = static_cast<Key>(static_cast<int>(Key::Num0) + (code[5] - '0'));
        return true;
    }
    if ((code.size() == 2 || code.size() == 3) && code[0] == 'F' && code[1] >= '1' &&
        code[1] <= '9') {
        int n = code[1] - '0';
        if (code.size() == 3) {
            if (code[2] < '0' || code[2] > '9') return false;
            n = n * 10 + (code[2] - '0');
        }
        if (n < 1 || n > 12) return false;
        out = static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
        return true;
    }
    static constexpr struct {
        std::string_view code;
        Key key;
    } kNamed[] = {
        {"Escape", Key::Escape},       {"Space", Key::Space},           {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},      {"ArrowLeft", Key::Left},        {"ArrowRight", Key::Right},
        {"Enter", Key::Return},        {"NumpadEnter", Key::Return},    {"PageUp", Key::PageUp},
        {"PageDown", Key::PageDown},   {"AltLeft", Key::LeftAlt},       {"AltRight", Key::RightAlt},
        {"ShiftLeft", Key::LeftShift}, {"BrowserBack", Key::PhoneBack},
    };
    for (const auto& n : kNamed)
        if (n.code == code) {
            out = n.key;
            return true;
        }
    return false;
}

std::string codeOf(Key key) {
    if (key >= Key::A && key <= Key::Z)
        return std::string("Key") +
               static_cast<char>('A' + (static_cast<int>(key) - static_cast<int>(Key::A)));
    if (key >= Key::Num0 && key <= Key::Num9)
        return std::string("Digit") +
               static_cast<char>('0' + (static_cast<int>(key) - static_cast<int>(Key::Num0)));
    return "";
}

std::string labelFromPrinted(Key key, std::string_view printed) {
    if (codeOf(key).empty() || printed.empty()) return keyName(key);
    const auto c = static_cast<unsigned char>(printed[0]);
    if (printed.size() == 1 && c > ' ' && c < 127)
        return std::string(
            1, c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c));
    // One letter beyond ASCII ("é", "ß"), two bytes of UTF-8, as it stands.
    if (printed.size() == 2 && (c & 0xE0) == 0xC0 &&
        (static_cast<unsigned char>(printed[1]) & 0xC0) == 0x80)
        return std::string(printed);
    return keyName(key);
}

bool togglesFullscreen(std::string_view code, bool altHeld, const PadBindings& bindings) {
    if (altHeld && (code == "Enter" || code == "NumpadEnter")) return true;
    Key k;
    return keyFromCode(code, k) && bindings.togglesFullscreen(k);
}

bool screenAcceleration(double x, double y, double z, int orientationDegrees, Vec3& out) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return false;
    constexpr double kG = 9.80665;
    // The web reports the push that holds the device up (+z when flat face up); the game's
    // accelerometer reads gravity itself, so the signs turn over.
    const double dx = -x / kG, dy = -y / kG, dz = -z / kG;
    // The screen's axes in device axes after turning it by the orientation angle.
    const int a = ((orientationDegrees % 360) + 360) % 360;
    const double r = a * 3.14159265358979323846 / 180.0;
    const double c = std::round(std::cos(r) * 1e9) / 1e9, s = std::round(std::sin(r) * 1e9) / 1e9;
    out = Vec3(static_cast<float>(dx * c - dy * s), static_cast<float>(dx * s + dy * c),
               static_cast<float>(dz));
    return true;
}

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kGravity = 9.80665;
}  // namespace

void MotionSign::orientation(double betaDegrees, double gammaDegrees) {
    if (!std::isfinite(betaDegrees) || !std::isfinite(gammaDegrees)) return;
    // The angles turn the device about its x axis by beta, then about its y axis by
    // gamma; "up" in the device's own axes follows from the two rotations.
    const double b = betaDegrees * kPi / 180.0, g = gammaDegrees * kPi / 180.0;
    up_ = Vec3(static_cast<float>(-std::sin(g) * std::cos(b)), static_cast<float>(std::sin(b)),
               static_cast<float>(std::cos(g) * std::cos(b)));
    haveOrientation_ = true;
}

Vec3 MotionSign::correct(double x, double y, double z) {
    if (!settled_ && haveOrientation_ && std::isfinite(x) && std::isfinite(y) && std::isfinite(z)) {
        const double len = std::sqrt(x * x + y * y + z * z);
        // Only a phone held fairly still reads mostly gravity; a shake says nothing.
        if (len > 0.75 * kGravity && len < 1.25 * kGravity) {
            const double along = (x * up_.x + y * up_.y + z * up_.z) / len;
            const int vote = along > 0.7 ? 1 : along < -0.7 ? -1 : 0;
            if (vote != 0) {
                run_ = vote == runSign_ ? run_ + 1 : 1;
                runSign_ = vote;
                if (run_ >= kVotes) {
                    decided_ = vote;
                    settled_ = true;
                }
            }
        }
    }
    return Vec3(static_cast<float>(x * decided_), static_cast<float>(y * decided_),
                static_cast<float>(z * decided_));
}

void PadReader::apply(const PadSample& s, VirtualPad& pad, Input& input) {
    if (!s.connected) {
        if (connected_) release(pad, input);
        return;
    }
    connected_ = true;
    for (int b = 0; b < PadSample::kButtons; ++b) {
        const bool down = s.pressed[b];
        if (down == held_[b]) continue;
        held_[b] = down;
        if (down) input.setInputKind(InputKind::Pad);
        switch (b) {
            // A and B fly in a mission and press and go back in a menu.
            case 0:
                pad.buttonEvent(PadButton::A, down);
                if (down) input.navEvent(NavAction::Submit);
                break;
            case 1:
                pad.buttonEvent(PadButton::B, down);
                if (down) input.navEvent(NavAction::Back);
                break;
            case 2:
                pad.buttonEvent(PadButton::X, down);
                break;
            case 3:
                pad.buttonEvent(PadButton::Y, down);
                break;
            case 4:
                pad.buttonEvent(PadButton::LeftShoulder, down);
                break;
            case 5:
                pad.buttonEvent(PadButton::RightShoulder, down);
                break;
            case 8:
                input.keyEvent(Key::PhoneBack, down);
                break;  // the phone's back key
            case 9:
                pad.buttonEvent(PadButton::Start, down);
                break;
            case 12:
                if (down) input.navEvent(NavAction::Up);
                break;
            case 13:
                if (down) input.navEvent(NavAction::Down);
                break;
            case 14:
                if (down) input.navEvent(NavAction::Left);
                break;
            case 15:
                if (down) input.navEvent(NavAction::Right);
                break;
            default:
                break;
        }
    }
    pad.stickEvent(s.stickX, s.stickY);
    // A push of the stick past 0.6 is one menu step; it steps again after it came back
    // under 0.3, so a stick resting near the edge does not chatter.
    auto step = [&input](float v, int& last, NavAction neg, NavAction pos) {
        const int now = v > 0.6f ? 1 : v < -0.6f ? -1 : (std::abs(v) < 0.3f ? 0 : last);
        if (now != last && now != 0) input.navEvent(now > 0 ? pos : neg);
        last = now;
    };
    step(s.stickX, navX_, NavAction::Left, NavAction::Right);
    step(s.stickY, navY_, NavAction::Up, NavAction::Down);
    pad.triggerEvent(s.value[6], s.value[7]);
}

void PadReader::release(VirtualPad& pad, Input& input) {
    PadSample none;
    none.connected = true;
    apply(none, pad, input);  // every held button comes up the way it went down
    connected_ = false;
}

}  // namespace platform::dom
