/*
 * Collects key, button, stick, trigger and mouse-lean events as state, and turns that state into
 * input once per frame in apply(). The event methods get no Input, so fingers, menu moves, tilt
 * and axes all wait for that call. Entries of actions_ and axes_ match those of bindings_ by
 * index, which is why setBindings() rebuilds them together. Presses too short to be seen as held
 * at a frame are kept apart, in padPressed_ for pad controls and in tapPending for tap actions.
 */
#include "platform/input/VirtualPad.h"

#include <algorithm>
#include <cmath>

#include "platform/input/VirtualControls.h"

namespace platform {

// One source is enough, so letting go of one key keeps the finger down while another key or button
// of the action is held.
bool VirtualPad::Held::held() const {
    return trigger || std::find(keys.begin(), keys.end(), true) != keys.end() ||
           std::find(buttons.begin(), buttons.end(), true) != buttons.end();
}

void VirtualPad::setBindings(const PadBindings& bindings) {
    // Rebuilding actions_ loses wasDown, so the ids of fingers still down are saved first.
    for (size_t i = 0; i < actions_.size(); ++i)
        if (actions_[i].wasDown) orphans_.push_back(kFingerBase + static_cast<int>(i));
    bindings_ = bindings;
    actions_.assign(bindings_.actions.size(), Held{});
    for (size_t i = 0; i < actions_.size(); ++i) {
        actions_[i].keys.assign(bindings_.actions[i].keys.size(), false);
        actions_[i].buttons.assign(bindings_.actions[i].buttons.size(), false);
    }
    axes_.assign(bindings_.axes.size(), AxisState{});
}

void VirtualPad::keyEvent(Key key, bool down) {
    for (size_t i = 0; i < actions_.size(); ++i) {
        const PadAction& a = bindings_.actions[i];
        for (size_t k = 0; k < a.keys.size(); ++k) {
            // Keys that press no zone are skipped here but still reach the axes and keyHeld_
            // below, which lean() reads.
            if (a.keys[k] != key || !a.keysPressZone) continue;
            if (a.tap && down) actions_[i].tapPending = true;
            actions_[i].keys[k] = down;
        }
    }
    for (size_t i = 0; i < axes_.size(); ++i) {
        if (bindings_.axes[i].positive == key) axes_[i].positive = down;
        if (bindings_.axes[i].negative == key) axes_[i].negative = down;
    }
    if (key < Key::Count) keyHeld_[static_cast<size_t>(key)] = down;
}

// Gives 1 however many keys and pad controls are held, so that opposite directions cancel exactly
// in apply().
float VirtualPad::lean(const char* action) const {
    for (Key k : bindings_.keysOf(action))
        if (k < Key::Count && keyHeld_[static_cast<size_t>(k)]) return 1.f;
    for (const KeyAction& a : bindings_.keyActions)
        if (a.name == action && padHeld(a.pad)) return 1.f;
    return 0.f;
}

void VirtualPad::chosenPresses(Input& input) {
    static const struct {
        const char* action;
        NavAction nav;
    } kMoves[] = {{"menuUp", NavAction::Up},
                  {"menuDown", NavAction::Down},
                  {"menuLeft", NavAction::Left},
                  {"menuRight", NavAction::Right},
                  {"press", NavAction::Submit}};
    // Works on queued presses, not on held state, so holding a control does not repeat its action.
    // A control chosen for several actions triggers each of them.
    for (PadControl c : padPressed_)
        for (const KeyAction& a : bindings_.keyActions) {
            if (a.pad != c) continue;
            for (const auto& m : kMoves)
                if (a.name == m.action) input.navEvent(m.nav);
            // Back as the pad's Back does it: the phone's back key, tapped.
            if (a.name == "back") {
                input.keyEvent(Key::PhoneBack, true);
                input.keyEvent(Key::PhoneBack, false);
            }
            if (a.name == "fullscreen") fullscreenPressed_ = true;
        }
}

// Reading clears the flag, so several presses between two calls count as one.
bool VirtualPad::takeFullscreenPress() {
    const bool pressed = fullscreenPressed_;
    fullscreenPressed_ = false;
    return pressed;
}

void VirtualPad::buttonEvent(PadButton button, bool down) {
    const PadControl control = padControlOf(button);
    if (control != PadControl::None) {
        // Queues only the change from up to down; a repeated down event adds no second press.
        if (down && !padHeld_[static_cast<size_t>(control)]) padPressed_.push_back(control);
        padHeld_[static_cast<size_t>(control)] = down;
    }
    for (size_t i = 0; i < actions_.size(); ++i) {
        const PadAction& a = bindings_.actions[i];
        for (size_t k = 0; k < a.buttons.size(); ++k) {
            if (a.buttons[k] != button) continue;
            if (a.tap && down) actions_[i].tapPending = true;
            actions_[i].buttons[k] = down;
        }
    }
}

void VirtualPad::leanEvent(float x, float y) {
    leanX_ = std::clamp(x, -1.f, 1.f);
    leanY_ = std::clamp(y, -1.f, 1.f);
}

void VirtualPad::stickEvent(float leftX, float leftY) {
    // A small dead zone: resting sticks are never quite centred.
    auto dz = [](float v) {
        v = std::clamp(v, -1.f, 1.f);
        const float a = std::fabs(v);
        // Rescales what lies beyond the dead zone so the output starts at 0 without a jump and
        // still reaches 1: 0.575 gives 0.425 / 0.85 = 0.5.
        return a < 0.15f ? 0.f : std::copysign((a - 0.15f) / 0.85f, v);
    };
    stickX_ = dz(leftX);
    stickY_ = dz(leftY);
}

void VirtualPad::triggerEvent(float left, float right) {
    triggerL_ = std::clamp(left, 0.f, 1.f);
    triggerR_ = std::clamp(right, 0.f, 1.f);
    // Compared with the pull state of the previous event, so this must come before pulledL_ and
    // pulledR_ are updated. Readings of 0.4, 0.6 and 0.8 queue one press, at 0.6.
    if (triggerL_ > 0.5f && !pulledL_) padPressed_.push_back(PadControl::LeftTrigger);
    if (triggerR_ > 0.5f && !pulledR_) padPressed_.push_back(PadControl::RightTrigger);
    pulledL_ = triggerL_ > 0.5f;
    pulledR_ = triggerR_ > 0.5f;
    padHeld_[static_cast<size_t>(PadControl::LeftTrigger)] = pulledL_;
    padHeld_[static_cast<size_t>(PadControl::RightTrigger)] = pulledR_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        const PadTrigger t = bindings_.actions[i].trigger;
        const bool pressed = (t == PadTrigger::Left && triggerL_ > 0.5f) ||
                             (t == PadTrigger::Right && triggerR_ > 0.5f);
        // Needs the old trigger value, which is overwritten just below; otherwise a tap would
        // never be seen.
        if (bindings_.actions[i].tap && pressed && !actions_[i].trigger)
            actions_[i].tapPending = true;
        actions_[i].trigger = pressed;
    }
}

// Leaves wasDown, orphans_ and each axis's driven flag alone: from them the next apply() knows
// which fingers to lift and which axes to set back to 0.
void VirtualPad::releaseAll() {
    for (auto& a : actions_) {
        std::fill(a.keys.begin(), a.keys.end(), false);
        std::fill(a.buttons.begin(), a.buttons.end(), false);
        a.trigger = false;
        a.tapPending = false;
    }
    for (auto& x : axes_) x.positive = x.negative = false;
    keyHeld_.fill(false);
    stickX_ = stickY_ = triggerL_ = triggerR_ = 0.f;
    pulledL_ = pulledR_ = false;
    padPressed_.clear();
    padHeld_.fill(false);
    fullscreenPressed_ = false;
    leanX_ = leanY_ = 0.f;
    tilt_.reset();
}

void VirtualPad::apply(Input& input, const VirtualControls* controls, int W, int H, float dt) {
    // Lifted before any new finger goes down, because an action of the new bindings may reuse the
    // same id.
    for (int id : orphans_) input.fingerUp(id);
    orphans_.clear();
    for (PadControl c : padPressed_) input.padEvent(c);
    chosenPresses(input);
    padPressed_.clear();
    for (size_t i = 0; i < actions_.size(); ++i) {
        Held& a = actions_[i];
        const PadAction& b = bindings_.actions[i];
        const int id = kFingerBase + static_cast<int>(i);
        // Tap actions never hold a finger; they go through tapPending below.
        const bool want = !b.tap && a.held();
        Vec2 centre;
        const bool haveZone = controls && controls->zoneCentre(b.zone, W, H, centre);
        // If the zone disappears while the key is held, the branch below lifts the finger.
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
        // Cleared even without a zone, so an old tap does not fire when the zone appears later.
        if (a.tapPending) {
            a.tapPending = false;
            if (haveZone && !a.wasDown) {
                input.fingerDown(id, centre);
                input.fingerUp(id);
            }
        }
    }
    // The sum may pass 1, as with a key plus half stick (1.5); tilt_.update() clamps it.
    const float turn = lean("turnRight") - lean("turnLeft") + stickX_ + leanX_;
    // Stick and mouse y point down, so they are subtracted.
    const float climb = lean("climb") - lean("descend") - stickY_ - leanY_;
    tilt_.update(turn, climb, dt);
    // The reading is written at the start and whenever it moves; a resting pad leaves
    // alone what another device (an input script) set.
    if (!tiltWritten_) {
        // The rest reading only where no other device has put one.
        if (input.rawAcceleration() == Vec3(0.f)) input.setAcceleration(tilt_.acceleration());
        // Recorded even when nothing was written, so another device's reading stays until the
        // virtual tilt moves.
        lastTilt_ = tilt_.acceleration();
        tiltWritten_ = true;
    } else if (tilt_.acceleration() != lastTilt_) {
        input.setAcceleration(tilt_.acceleration());
        lastTilt_ = tilt_.acceleration();
    }
    for (size_t i = 0; i < axes_.size(); ++i) {
        AxisState& x = axes_[i];
        const PadAxis& bound = bindings_.axes[i];
        const float v = static_cast<float>(x.positive || padHeld(bound.padPositive)) -
                        static_cast<float>(x.negative || padHeld(bound.padNegative));
        // Only write the axis while (or just after) the keys drive it, so that an input
        // script's axis values are not overwritten by idle keys.
        if (v != 0.f || x.driven) input.setAxis(bindings_.axes[i].name, v);
        // On release v is 0 while driven is still true, so a final 0 is written before the axis is
        // left alone.
        x.driven = v != 0.f;
    }
}

}  // namespace platform
