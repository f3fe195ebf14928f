#include "platform/input/VirtualPad.h"

#include <algorithm>
#include <cmath>

#include "platform/input/VirtualControls.h"

namespace platform {

const char* VirtualPad::zoneName(Action a) {
    static const char* const names[kActions] = {"forward", "backward", "gun", "rockets",
                                                "missile", "airstrike", "pause"};
    return names[a];
}

void VirtualPad::keyEvent(Key key, bool down) {
    switch (key) {
        case Key::W: actions_[Forward].key = down; break;
        case Key::S: actions_[Backward].key = down; break;
        case Key::V: actions_[Gun].key = down; break;
        case Key::B: actions_[Rockets].key = down; break;
        case Key::G:
            if (down) actions_[AirStrike].tapPending = true;
            break;
        case Key::P:
            if (down) actions_[Pause].tapPending = true;
            break;
        case Key::Left: left_ = down; break;
        case Key::Right: right_ = down; break;
        case Key::Up: up_ = down; break;
        case Key::Down: down_ = down; break;
        case Key::PageUp: pageUp_ = down; break;
        case Key::PageDown: pageDown_ = down; break;
        default: break;
    }
}

void VirtualPad::buttonEvent(PadButton button, bool down) {
    switch (button) {
        case PadButton::A: actions_[Forward].pad = down; break;
        case PadButton::B: actions_[Backward].pad = down; break;
        case PadButton::X:
            if (down) actions_[Missile].tapPending = true;
            break;
        case PadButton::Y:
            if (down) actions_[AirStrike].tapPending = true;
            break;
        case PadButton::Start:
            if (down) actions_[Pause].tapPending = true;
            break;
        default: break;
    }
}

void VirtualPad::stickEvent(float leftX, float leftY) {
    // A small dead zone: resting sticks are never quite centred.
    auto dz = [](float v) {
        v = std::clamp(v, -1.f, 1.f);
        const float a = std::fabs(v);
        return a < 0.15f ? 0.f : std::copysign((a - 0.15f) / 0.85f, v);
    };
    stickX_ = dz(leftX);
    stickY_ = dz(leftY);
}

void VirtualPad::triggerEvent(float left, float right) {
    triggerL_ = std::clamp(left, 0.f, 1.f);
    triggerR_ = std::clamp(right, 0.f, 1.f);
    actions_[Rockets].pad = triggerL_ > 0.5f;
    actions_[Gun].pad = triggerR_ > 0.5f;
}

void VirtualPad::releaseAll() {
    for (auto& a : actions_) {
        a.key = a.pad = false;
        a.tapPending = false;
    }
    left_ = right_ = up_ = down_ = pageUp_ = pageDown_ = false;
    stickX_ = stickY_ = triggerL_ = triggerR_ = 0.f;
    tilt_.reset();
}

void VirtualPad::apply(Input& input, const VirtualControls* controls, int W, int H, float dt) {
    for (int i = 0; i < kActions; ++i) {
        Held& a = actions_[static_cast<size_t>(i)];
        const int id = kFingerBase + i;
        const bool want = a.key || a.pad;
        Vec2 centre;
        const bool haveZone = controls && controls->zoneCentre(zoneName(static_cast<Action>(i)), W, H, centre);
        if (want && haveZone) {
            if (!a.wasDown)
                input.fingerDown(id, centre);
            else
                input.fingerMove(id, centre);  // the window may have been resized
            a.wasDown = true;
        } else if (a.wasDown) {
            input.fingerUp(id);
            a.wasDown = false;
        }
        if (a.tapPending) {
            a.tapPending = false;
            if (haveZone && !a.wasDown) {
                input.fingerDown(id, centre);
                input.fingerUp(id);
            }
        }
    }
    const float turn = static_cast<float>(right_) - static_cast<float>(left_) + stickX_;
    const float climb = static_cast<float>(up_) - static_cast<float>(down_) - stickY_;
    tilt_.update(turn, climb, dt);
    // The reading is written at the start and whenever it moves; a resting pad leaves
    // alone what another device (an input script) set.
    if (!tiltWritten_) {
        // The rest reading only where no other device has put one.
        if (input.acceleration() == Vec3(0.f)) input.setAcceleration(tilt_.acceleration());
        lastTilt_ = tilt_.acceleration();
        tiltWritten_ = true;
    } else if (tilt_.acceleration() != lastTilt_) {
        input.setAcceleration(tilt_.acceleration());
        lastTilt_ = tilt_.acceleration();
    }
    const float vertical = static_cast<float>(pageUp_) - static_cast<float>(pageDown_);
    // Only write the axis while (or just after) the keys drive it, so that an input
    // script's axis values are not overwritten by idle keys.
    if (vertical != 0.f || axisDriven_) input.setAxis("Vertical", vertical);
    axisDriven_ = vertical != 0.f;
}

}  // namespace platform
