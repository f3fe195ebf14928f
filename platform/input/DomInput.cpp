#include "platform/input/DomInput.h"

#include <cmath>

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
    if ((code.size() == 2 || code.size() == 3) && code[0] == 'F' && code[1] >= '1' && code[1] <= '9') {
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
        {"Escape", Key::Escape},     {"Space", Key::Space},         {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},    {"ArrowLeft", Key::Left},      {"ArrowRight", Key::Right},
        {"Enter", Key::Return},      {"NumpadEnter", Key::Return},  {"PageUp", Key::PageUp},
        {"PageDown", Key::PageDown}, {"AltLeft", Key::LeftAlt},     {"AltRight", Key::RightAlt},
        {"ShiftLeft", Key::LeftShift}, {"BrowserBack", Key::Escape},
    };
    for (const auto& n : kNamed)
        if (n.code == code) {
            out = n.key;
            return true;
        }
    return false;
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
    out = Vec3(static_cast<float>(dx * c - dy * s), static_cast<float>(dx * s + dy * c), static_cast<float>(dz));
    return true;
}

}  // namespace platform::dom
