#pragma once
// The immediate-mode GUI scripts call from onGui(). Every call works on the GUI pass that
// is running (see GuiSystem): event passes, one per pointer event, report clicks and move
// sliders; the paint pass draws. A script draws the same way in every pass.
//
//     void onGui() override {
//         const float W = w, H = h;
//         if (Gui::button({0.94f * W, 0.01f * H, 0.05f * W, 0.039f * W}, "", PauseBtnStyle))
//             pause();
//         Gui::repeatButton({0.04f * W, H - 0.14f * W, 0.13f * W, 0.13f * W}, "", ForwardBtnStyle);
//         Gui::beginGroup({0.77f * W, 0.02f * H, 0.18f * W, 0.011f * W});  // translate + clip
//         Gui::drawTexture({0, 0, 0.96f * gw, gh}, HealthBarTex);
//         Gui::endGroup();
//         Gui::label({0.79f * W, 0.048f * H, 0.18f * W, 0.02f * W}, "Targets (3-10)",
//         TextGUISTyle); HSliderValue = Gui::horizontalSlider({0.1f * W, 0.9f * H, 0.8f * W, 0.1f *
//         H}, HSliderValue, -1, 1);
//     }
//
// Rects are pixels (x, y, width, height) from the top-left of the screen or of the
// enclosing group. Every finger is a pointer of its own: a button is clicked when the
// finger that pressed it lifts inside it, whatever other fingers do. Outside a pass the
// calls do nothing (buttons report false, sliders return their value clamped).
#include <string>

#include "platform/core/Rect.h"
#include "platform/gui/GuiContent.h"
#include "platform/gui/GuiContext.h"
#include "platform/gui/GuiSkin.h"
#include "platform/gui/GuiStyle.h"

namespace platform {

class Gui {
  public:
    /// True in the pass in which the finger that pressed it lifts inside it.
    static bool button(const Rect& r, const GuiContent& content);
    static bool button(const Rect& r, const GuiContent& content, const GuiStyle& style);
    /// True in every pass (event and paint) while a finger that pressed it is inside it.
    static bool repeatButton(const Rect& r, const GuiContent& content);
    static bool repeatButton(const Rect& r, const GuiContent& content, const GuiStyle& style);
    /// Text and/or image, with the style's normal background; never interactive.
    static void label(const Rect& r, const GuiContent& content);
    static void label(const Rect& r, const GuiContent& content, const GuiStyle& style);
    static void box(const Rect& r, const GuiContent& content);
    static void box(const Rect& r, const GuiContent& content, const GuiStyle& style);
    /// A texture in a rect; a null texture draws nothing.
    static void drawTexture(const Rect& r, const TextureHandle& texture,
                            ScaleMode mode = ScaleMode::StretchToFill);
    /// A texture field as a scene sets it (a resource path); empty draws nothing.
    static void drawTexture(const Rect& r, const AssetRef& texture,
                            ScaleMode mode = ScaleMode::StretchToFill);

    /// The value at the thumb, from `left` (left end) to `right` (right end); the finger
    /// that pressed the slider drags it, also outside its rect.
    static float horizontalSlider(const Rect& r, float value, float left, float right);
    static float horizontalSlider(const Rect& r, float value, float left, float right,
                                  const GuiStyle& track, const GuiStyle& thumb);
    /// `top` at the upper end, `bottom` at the lower end.
    static float verticalSlider(const Rect& r, float value, float top, float bottom);
    static float verticalSlider(const Rect& r, float value, float top, float bottom,
                                const GuiStyle& track, const GuiStyle& thumb);

    /// Rects inside are relative to the group's corner and clipped to it; groups nest.
    static void beginGroup(const Rect& r);
    static void endGroup();

    /// Control ids. Each script's controls are numbered in the order its onGui calls them,
    /// apart from every other script's. A control that must keep its id while controls
    /// before it in the same onGui come and go goes inside a named scope:
    ///     Gui::pushId("fire"); Gui::repeatButton(r, "", FireStyle); Gui::popId();
    /// Scopes nest; each pushId needs its popId in the same onGui.
    static void pushId(std::string_view name);
    static void pushId(int64_t number);
    static void popId();

    /// Paint, PointerDown, PointerMove, PointerUp; None outside a pass.
    static GuiEventType eventType();
    /// Tint of everything drawn after it in this pass; white at the start of each pass.
    static Color color();
    static void setColor(const Color& c);

    /// Size of the content in a style (widest line, lines' height, padding included).
    static Vec2 calcSize(const GuiContent& content, const GuiStyle& style);
    static float calcHeight(const GuiContent& content, const GuiStyle& style, float width);

    /// The default styles of the running pass's GUI; null outside a pass.
    static GuiSkin* skin();
};

}  // namespace platform
