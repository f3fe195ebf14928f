/*
 * Gathers device events in raw fields and turns them into one steady snapshot per frame.
 * keyEvent(), pointerEvent() and the finger functions change only the raw side; beginFrame()
 * publishes it and clears the one-frame edges, so key, touch and pointer queries hold still
 * between two calls. It therefore has to run after the frame's events are fed and before the game
 * reads. Axis values skip this step: axis() sees what setAxis() stored at once.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Limits.h"

namespace platform {

namespace {
// Indexed by the value of Key, so the names stand in the enum's order. The assert below compares
// only the counts; a new key needs its name at the matching place.
const char* const kKeyNames[] = {
    "A",      "B",      "C",        "D",       "E",        "F",         "G",        "H",    "I",
    "J",      "K",      "L",        "M",       "N",        "O",         "P",        "Q",    "R",
    "S",      "T",      "U",        "V",       "W",        "X",         "Y",        "Z",    "0",
    "1",      "2",      "3",        "4",       "5",        "6",         "7",        "8",    "9",
    "F1",     "F2",     "F3",       "F4",      "F5",       "F6",        "F7",       "F8",   "F9",
    "F10",    "F11",    "F12",      "Escape",  "Space",    "Up",        "Down",     "Left", "Right",
    "Return", "PageUp", "PageDown", "LeftAlt", "RightAlt", "LeftShift", "PhoneBack"};
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<size_t>(Key::Count));
}  // namespace

bool keyFromName(std::string_view name, Key& out) {
    for (size_t i = 0; i < static_cast<size_t>(Key::Count); ++i) {
        if (name == kKeyNames[i]) {
            out = static_cast<Key>(i);
            return true;
        }
    }
    return false;
}

const char* keyName(Key k) {
    const size_t i = static_cast<size_t>(k);
    return i < static_cast<size_t>(Key::Count) ? kKeyNames[i] : "?";
}

float Input::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.f : it->second;
}

void Input::fingerDown(int id, Vec2 pos) {
    auto it = fingers_.find(id);
    if (it != fingers_.end() && !it->second.ended && !it->second.canceled) {
        fingerMove(id, pos);  // a second down for a held finger is a move
        return;
    }
    if (it != fingers_.end()) {
        // Lifted and down again within one frame: the old touch is reported ended first
        // would need two records of one id; keep the newer touch, as a fresh one.
        fingers_.erase(it);
        // The order list must lose the id too, or the push below would enter it twice and
        // beginFrame() would report two touches for one finger.
        fingerOrder_.erase(std::remove(fingerOrder_.begin(), fingerOrder_.end(), id),
                           fingerOrder_.end());
    }
    // Past the limit a new finger is ignored, its moves and lift with it, until one lifts.
    if (fingers_.size() >= limits::kFingers) return;
    // With lastReported at the contact point, the first delta covers only movement since contact:
    // down at (10, 10) and moved to (13, 10) before beginFrame() gives Began with a delta of (3,
    // 0).
    Finger f;
    f.pos = f.lastReported = pos;
    fingers_[id] = f;
    fingerOrder_.push_back(id);
}

void Input::fingerMove(int id, Vec2 pos) {
    auto it = fingers_.find(id);
    if (it == fingers_.end() || it->second.ended || it->second.canceled) return;
    if (pos != it->second.pos) it->second.moved = true;
    it->second.pos = pos;
}

void Input::fingerUp(int id) {
    auto it = fingers_.find(id);
    // Only marks the finger; beginFrame() still has to report it before erasing it. A lift wins
    // over a cancel whichever came first.
    if (it != fingers_.end()) it->second.ended = true;
}

void Input::fingerCancel(int id) {
    auto it = fingers_.find(id);
    if (it != fingers_.end() && !it->second.ended) it->second.canceled = true;
}

bool Input::fingerHeld(int id) const {
    auto it = fingers_.find(id);
    return it != fingers_.end() && !it->second.ended && !it->second.canceled;
}

void Input::keyEvent(Key k, bool down) {
    const size_t i = idx(k);
    if (i >= kKeys) return;
    // Edges come from a change of the held state, so a repeated down presses nothing anew. They
    // stay set until beginFrame(): a key tapped between two frames reads as pressed and released,
    // yet not held.
    if (down && !heldRaw_[i]) pressedRaw_[i] = true;
    if (!down && heldRaw_[i]) releasedRaw_[i] = true;
    heldRaw_[i] = down;
}

void Input::pointerEvent(bool down, Vec2 pos) {
    pointerPosRaw_ = pos;
    if (down && !pointerHeldRaw_) pointerDownRaw_ = true;
    if (!down && pointerHeldRaw_) pointerUpRaw_ = true;
    pointerHeldRaw_ = down;
}

void Input::pointerMove(Vec2 pos) {
    pointerPosRaw_ = pos;
}

void Input::setAxis(std::string_view name, float value) {
    value = std::clamp(value, -1.f, 1.f);
    auto it = axes_.find(name);
    if (it == axes_.end())
        axes_.emplace(std::string(name), value);
    else
        it->second = value;
}

void Input::beginFrame() {
    touches_.clear();
    std::vector<int> gone;
    for (int id : fingerOrder_) {
        Finger& f = fingers_[id];
        Touch t;
        t.fingerId = id;
        t.position = f.pos;
        t.deltaPosition = f.pos - f.lastReported;
        if (f.ended) {
            t.phase = TouchPhase::Ended;  // also a tap that began and ended in this frame
            gone.push_back(id);
        } else if (f.canceled) {
            t.phase = TouchPhase::Canceled;
            gone.push_back(id);
        } else if (f.began) {
            t.phase = TouchPhase::Began;
        } else if (f.moved) {
            t.phase = TouchPhase::Moved;
        } else {
            t.phase = TouchPhase::Stationary;
        }
        f.began = f.moved = false;
        f.lastReported = f.pos;
        touches_.push_back(t);
    }
    // Erased only now, because removing ids inside the loop would disturb the list it walks.
    for (int id : gone) {
        fingers_.erase(id);
        fingerOrder_.erase(std::remove(fingerOrder_.begin(), fingerOrder_.end(), id),
                           fingerOrder_.end());
    }
    held_ = heldRaw_;
    pressed_ = pressedRaw_;
    released_ = releasedRaw_;
    // Edges last one frame, while heldRaw_ stays as it is, since a key kept down need not send
    // another event.
    pressedRaw_.fill(false);
    releasedRaw_.fill(false);
    pointerHeld_ = pointerHeldRaw_;
    pointerDown_ = pointerDownRaw_;
    pointerUp_ = pointerUpRaw_;
    pointerPos_ = pointerPosRaw_;
    pointerDownRaw_ = pointerUpRaw_ = false;
    nav_ = navRaw_;
    navRaw_.fill(false);
    padDown_ = padDownRaw_;
    padDownRaw_.fill(false);
}

bool Input::anyKeyDown(const std::vector<Key>& keys) const {
    // keyDown() indexes its array unchecked, so the range test must come first. An empty list
    // gives false.
    return std::any_of(keys.begin(), keys.end(),
                       [this](Key k) { return k < Key::Count && keyDown(k); });
}

bool Input::anyKey(const std::vector<Key>& keys) const {
    return std::any_of(keys.begin(), keys.end(),
                       [this](Key k) { return k < Key::Count && key(k); });
}

bool Input::backPressed() const {
    // Looks at keys only; a Back sent through navEvent() shows in navPressed() alone.
    return keyDown(Key::PhoneBack) || anyKeyDown(navKeys_[static_cast<size_t>(NavAction::Back)]);
}

bool Input::navPressed(NavAction a) const {
    const size_t i = static_cast<size_t>(a);
    if (i >= kNav) return false;
    // The phone's back key backs out whatever keys the player gave back.
    return nav_[i] || anyKeyDown(navKeys_[i]) || (a == NavAction::Back && keyDown(Key::PhoneBack));
}

// Lets go through the normal event path, so the next beginFrame() reports canceled touches and
// released keys instead of having them vanish. Until then the current snapshot stands; only the
// axes drop to 0 at once.
void Input::reset() {
    for (int id : fingerOrder_) fingerCancel(id);
    for (size_t i = 0; i < kKeys; ++i)
        if (heldRaw_[i]) keyEvent(static_cast<Key>(i), false);
    if (pointerHeldRaw_) pointerEvent(false, pointerPosRaw_);
    for (auto& [name, v] : axes_) v = 0.f;
}

}  // namespace platform
