/*
 * Fits a 16:9 frame into a screen's safe area and maps rectangles written in frame pixels onto
 * that screen. The constructor works out the safe area, frame and finger size once; the other
 * methods only read them. place() just shifts a rectangle, and button() adds growth and a clamp to
 * it, while finger() and touchArea() expect one already on the screen.
 */
#include "platform/gui/ScreenLayout.h"

#include <algorithm>

namespace platform {

namespace {
constexpr float kAspect = 16.f / 9.f;
constexpr float kFingerMm = 9.f;
constexpr float kFingerCss = 48.f;

// Moves [start, start + extent) inside [lo, hi) when it fits, else aligns it with lo.
float inside(float start, float extent, float lo, float hi) {
    if (start + extent > hi) start = hi - extent;
    return std::max(start, lo);
}
}  // namespace

float ScreenLayout::fingerPixels(const Screen& s) {
    if (s.pixelsPerMm > 0.f) return kFingerMm * s.pixelsPerMm;
    if (s.cssPixel > 0.f) return kFingerCss * s.cssPixel;
    return kFingerCss;
}

ScreenLayout::ScreenLayout(float width, float height)
    : ScreenLayout(Screen{static_cast<int>(width), static_cast<int>(height)}) {}

ScreenLayout::ScreenLayout(const Screen& s)
    : screenW_(static_cast<float>(std::max(s.width, 1))),
      screenH_(static_cast<float>(std::max(s.height, 1))),
      minTouch_(fingerPixels(s)) {
    // Each inset stops at half the screen, so two opposite ones cannot overlap: at width 100,
    // insets of 80 and 10 become 50 and 10 and leave 40. Two halves would leave 0, hence the
    // minimum of 1 below.
    const float l = std::clamp(s.safeLeft, 0.f, 0.5f * screenW_),
                r = std::clamp(s.safeRight, 0.f, 0.5f * screenW_);
    const float t = std::clamp(s.safeTop, 0.f, 0.5f * screenH_),
                b = std::clamp(s.safeBottom, 0.f, 0.5f * screenH_);
    safe_ = {l, t, std::max(1.f, screenW_ - l - r), std::max(1.f, screenH_ - t - b)};
    // The full safe width is tried first, and the height rules if that is too tall. At 2340 x 1080
    // without insets the width asks for 1316 rows, so the frame becomes 1920 x 1080, starting at x
    // = 210.
    float fw = safe_.width, fh = safe_.width / kAspect;
    if (fh > safe_.height) {
        fh = safe_.height;
        fw = fh * kAspect;
    }
    // Exactly the screen at 16:9 (no rounding of W / aspect may shave a pixel off H).
    if (l == 0.f && t == 0.f && r == 0.f && b == 0.f &&
        std::abs(screenW_ * 9.f - screenH_ * 16.f) < 1.f) {
        fw = screenW_;
        fh = screenH_;
        asDrawn_ = true;
    }
    frame_ = {safe_.x + 0.5f * (safe_.width - fw), safe_.y + 0.5f * (safe_.height - fh), fw, fh};
}

ScreenLayout::Anchor ScreenLayout::anchorOf(float centre, float extent) {
    if (centre < extent / 3.f) return Anchor::Start;
    if (centre > 2.f * extent / 3.f) return Anchor::End;
    return Anchor::Centre;
}

// The shift from frame to screen. For a safe width of 2340 from 0 and a frame of 1920 it is 0 for
// Start, 210 for Centre and 420 for End.
float ScreenLayout::offset(Anchor a, float safeStart, float safeExtent, float frameExtent) const {
    switch (a) {
        case Anchor::Start:
            return safeStart;
        case Anchor::End:
            return safeStart + safeExtent - frameExtent;
        default:
            return safeStart + 0.5f * (safeExtent - frameExtent);
    }
}

Rect ScreenLayout::place(const Rect& r, Anchor across, Anchor down) const {
    if (across == Anchor::Auto) across = anchorOf(r.center().x, W());
    if (down == Anchor::Auto) down = anchorOf(r.center().y, H());
    return r.translated(
        {offset(across, safe_.x, safe_.width, W()), offset(down, safe_.y, safe_.height, H())});
}

Rect ScreenLayout::button(const Rect& r, Anchor across, Anchor down) const {
    // Auto is settled here and not left to place(), because the growth below needs the same
    // anchors.
    if (across == Anchor::Auto) across = anchorOf(r.center().x, W());
    if (down == Anchor::Auto) down = anchorOf(r.center().y, H());
    Rect p = place(r, across, down);
    const float shorter = std::min(p.width, p.height);
    if (!asDrawn_ && shorter > 0.f && shorter < minTouch_) {
        // One factor for both sides keeps the shape: 100 x 40 with a finger of 60 becomes 150 x
        // 60. Anchored at End with x = 500, it then starts at 450, so its right edge stays at 600.
        const float grow = minTouch_ / shorter;
        const float w = p.width * grow, h = p.height * grow;
        const auto start = [](Anchor a, float at, float old, float now) {
            if (a == Anchor::Start) return at;
            if (a == Anchor::End) return at + old - now;
            return at + 0.5f * (old - now);
        };
        p = {start(across, p.x, p.width, w), start(down, p.y, p.height, h), w, h};
    }
    p.x = inside(p.x, p.width, safe_.x, safe_.xMax());
    p.y = inside(p.y, p.height, safe_.y, safe_.yMax());
    return p;
}

Rect ScreenLayout::finger(const Rect& r) const {
    const float shorter = std::min(r.width, r.height);
    if (asDrawn_ || shorter <= 0.f || shorter >= minTouch_) return r;
    const float grow = minTouch_ / shorter;
    const float w = r.width * grow, h = r.height * grow;
    return {r.x + 0.5f * (r.width - w), r.y + 0.5f * (r.height - h), w, h};
}

Rect ScreenLayout::touchArea(const Rect& r) const {
    if (asDrawn_) return r;
    const float w = std::max(r.width, minTouch_), h = std::max(r.height, minTouch_);
    return {r.x + 0.5f * (r.width - w), r.y + 0.5f * (r.height - h), w, h};
}

float ScreenLayout::panelWidth(float smallest, Vec2 extent) const {
    if (asDrawn_ || smallest <= 0.f) return W();
    // With W() 1920, a finger of 120 and a smallest button of 0.05 the panel wants 2400. A safe
    // height of 1080 and extent.y of 0.5 cut that to 2160. The last line keeps W() even where the
    // safe area asks for less.
    float w = std::max(W(), minTouch_ / smallest);
    if (extent.x > 0.f) w = std::min(w, safe_.width / extent.x);
    if (extent.y > 0.f) w = std::min(w, safe_.height / extent.y);
    return std::max(w, W());
}

}  // namespace platform
