/*
 * Lets keys and a gamepad move between and press the buttons of a menu that is drawn afresh in
 * every pass. In a paint pass the button and target calls fill drawing_; the next paint's
 * beginPass turns that list into drawn_ and moves the focus over it. A submit leaves the focused
 * id in pending_, and the button or target call with that id picks it up later in the same pass.
 * So beginPass has to come before the pass's buttons, and ids should differ within a screen.
 */
#include "game/menus/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/gui/Gui.h"
#include "platform/input/Input.h"

using namespace platform;

void MenuFocus::beginPass(const Input& input, float screenWidth) {
    const GuiEventType type = Gui::eventType();
    if (type == GuiEventType::PointerDown) shown_ = false;
    painting_ = type == GuiEventType::Paint;
    // Keys are read in the paint pass alone; handled in the other passes too, one press could
    // count several times a frame.
    if (!painting_) return;
    frame_ = std::max(2.f, std::round(screenWidth * 0.003f));
    drawn_ = std::move(drawing_);
    drawing_.clear();
    // An unclaimed press ends here, so it cannot fire on a button that turns up in a later frame.
    pending_.clear();
    if (drawn_.empty()) return;
    // The screen changed under a shown focus: it goes to the new screen's first choice.
    if (shown_ && !known(focus_)) focus_ = known(defaultFocus) ? defaultFocus : drawn_.front().id;

    const bool moved = input.navPressed(NavAction::Up) || input.navPressed(NavAction::Down) ||
                       input.navPressed(NavAction::Left) || input.navPressed(NavAction::Right);
    const bool submit = input.navPressed(NavAction::Submit);
    if (!shown_ && (moved || submit)) {
        // The first key only shows where the focus is; the next ones move and press.
        shown_ = true;
        if (!known(focus_)) focus_ = known(defaultFocus) ? defaultFocus : drawn_.front().id;
        return;
    }
    if (!shown_) return;
    if (input.navPressed(NavAction::Left)) move(-1.f, 0.f);
    if (input.navPressed(NavAction::Right)) move(1.f, 0.f);
    if (input.navPressed(NavAction::Up)) move(0.f, -1.f);
    if (input.navPressed(NavAction::Down)) move(0.f, 1.f);
    // Comes after the moves, so a submit in the same frame as an arrow presses the button just
    // reached.
    if (submit) pending_ = focus_;
}

bool MenuFocus::known(const std::string& id) const {
    return std::any_of(drawn_.begin(), drawn_.end(), [&](const Entry& e) { return e.id == id; });
}

void MenuFocus::focusOn(const std::string& id) {
    focus_ = id;
    shown_ = true;
}

// Compares the buttons by their centres; if none qualifies, the focus stays put. Moving right, an
// offset of (100, 30) scores 100 + 2 * 30 = 160 and loses to (150, 0) with 150.
void MenuFocus::move(float dx, float dy) {
    auto from =
        std::find_if(drawn_.begin(), drawn_.end(), [&](const Entry& e) { return e.id == focus_; });
    if (from == drawn_.end()) return;
    const Vec2 c = from->rect.center();
    const Entry* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Entry& e : drawn_) {
        if (e.id == focus_) continue;
        const Vec2 d = e.rect.center() - c;
        const float along = d.x * dx + d.y * dy;
        const float across = std::abs(d.x * dy - d.y * dx);
        if (along <= 1.f || across > along) continue;  // not within 45 degrees of that way
        // Prefer what lies straight ahead over what is nearer but off to the side.
        const float score = along + 2.f * across;
        if (score < bestScore) {
            bestScore = score;
            best = &e;
        }
    }
    if (best) focus_ = best->id;
}

void MenuFocus::drawFrame(const Rect& r) const {
    GuiStyle gold;
    gold.normal.fill = Color(0.929f, 0.769f, 0.322f, 1.f);  // the interface's gold rim
    const float t = frame_;
    Gui::box({r.x - t, r.y - t, r.width + 2 * t, t}, "", gold);
    Gui::box({r.x - t, r.yMax(), r.width + 2 * t, t}, "", gold);
    Gui::box({r.x - t, r.y, t, r.height}, "", gold);
    Gui::box({r.xMax(), r.y, t, r.height}, "", gold);
}

bool MenuFocus::takePress(const std::string& id) {
    if (pending_.empty() || pending_ != id) return false;
    pending_.clear();
    return true;
}

bool MenuFocus::target(const std::string& id, const Rect& screen) {
    if (painting_) drawing_.push_back({id, screen});
    return takePress(id);
}

bool MenuFocus::button(const std::string& id, const Rect& screen, const Rect& r,
                       const GuiStyle& style) {
    if (painting_) drawing_.push_back({id, screen});
    bool clicked;
    if (isFocused(id)) {
        GuiStyle look = style;
        if (style.hover.hasBackground()) look.normal = style.hover;
        clicked = Gui::button(r, "", look);
        drawFrame(r);
    } else {
        clicked = Gui::button(r, "", style);
    }
    // takePress stands first so that it clears pending_ even when a click has already answered.
    return takePress(id) || clicked;
}
