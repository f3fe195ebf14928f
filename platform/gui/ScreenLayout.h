#pragma once
// The one rule by which every screen of the game places its pieces, at any size.
//
// Screens are drawn for a 16:9 landscape screen: each piece is a rectangle in the pixels
// of that screen (0.75 W, 0.6 H, ...). ScreenLayout gives the real screen such a 16:9
// "frame": the largest 16:9 rectangle inside the safe area (the screen less its notch
// and rounded corners). A screen reads W() and H() from it instead of the screen's own
// size and writes its rectangles as before; place() then puts each one on the real screen:
//
//   - its anchor is the third of the frame its centre lies in, across and down (a button
//     in the bottom-left third is anchored bottom-left), unless the caller names one;
//   - it keeps its size and its distance from its anchor: a left piece keeps its gap to the
//     left edge of the safe area, a right one to the right edge, a centred one stays as far
//     from the middle; the same up and down;
//   - a piece that is touched (button()) is at least a finger big: its shorter side grows
//     to minTouch(), keeping its shape and its anchored edge; then it is moved back inside
//     the safe area if growing pushed it out. A button inside a placed panel grows about
//     its middle (finger()); a panel full of small buttons grows as a whole first, as far
//     as the safe area lets it (panelWidth()), so that its insides stay apart.
//
// At 16:9 with no insets the frame is the screen and every rectangle comes back as it went
// in, at the size it is written (the screens are drawn for it; the smallest button, a
// switch of the settings, is 45 px high at 1280 x 720). On a wider screen the thirds move apart
// sideways, on a taller one up and down, so pieces that were apart stay apart and none leaves the
// screen. Pictures that fill the screen (backgrounds, splashes) take cover(): the whole screen,
// drawn with ScaleMode::ScaleAndCrop so the picture keeps its shape and its overflow is cut off.
//
// A finger is about 9 mm: from the screen's density where the device tells it, else 48 CSS
// pixels in the browser, else 48 pixels.
#include "platform/core/Rect.h"
#include "platform/world/Screen.h"

namespace platform {

class ScreenLayout {
  public:
    enum class Anchor { Start, Centre, End, Auto };

    explicit ScreenLayout(const Screen& screen);
    ScreenLayout(float width, float height);

    /// The frame's size: the width and height the pieces' rectangles are written in.
    float W() const { return frame_.width; }
    float H() const { return frame_.height; }
    /// The frame on the screen.
    const Rect& frame() const { return frame_; }
    /// The part of the screen no notch or rounded corner hides.
    const Rect& safeArea() const { return safe_; }
    /// The whole screen, for a picture that covers it (draw it with ScaleAndCrop).
    Rect cover() const { return {0.f, 0.f, screenW_, screenH_}; }
    /// The shortest side, in pixels, of anything a finger presses (but at 16:9, see above).
    float minTouch() const { return minTouch_; }
    /// Taller than wide.
    bool portrait() const { return screenH_ > screenW_; }

    /// A piece written in frame pixels, on the screen.
    Rect place(const Rect& r, Anchor across = Anchor::Auto, Anchor down = Anchor::Auto) const;
    /// A piece a finger presses: placed, grown to minTouch(), kept inside the safe area.
    Rect button(const Rect& r, Anchor across = Anchor::Auto, Anchor down = Anchor::Auto) const;
    /// A button inside a piece that is already placed (a panel's, a dialog's): grown about
    /// its middle to minTouch() where it is smaller, and nothing else.
    Rect finger(const Rect& r) const;
    /// An unseen press area (a bar's): each side shorter than minTouch() grown to it about
    /// the middle; the picture over it keeps its own rectangle.
    Rect touchArea(const Rect& r) const;
    /// The width a panel is written in, W() or more: a panel `extent` (in units of that
    /// width) whose smallest button is `smallest` of it grows until that button is a finger
    /// big, as far as the safe area lets it; its insides keep their arrangement.
    float panelWidth(float smallest, Vec2 extent) const;

    /// The finger size for a screen (see above).
    static float fingerPixels(const Screen& screen);

  private:
    static Anchor anchorOf(float centre, float extent);
    float offset(Anchor a, float safeStart, float safeExtent, float frameExtent) const;

    float screenW_ = 0.f, screenH_ = 0.f;
    Rect safe_;
    Rect frame_;
    float minTouch_ = 48.f;
    bool asDrawn_ = false;  ///< 16:9 with no insets: every rectangle as written
};

}  // namespace platform
