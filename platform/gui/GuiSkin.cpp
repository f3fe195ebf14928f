#include "platform/gui/GuiSkin.h"

namespace platform {

namespace {
GuiStyle panel(Color normal, Color hover, Color active) {
    GuiStyle s;
    s.normal.fill = normal;
    s.hover.fill = hover;
    s.active.fill = active;
    return s;
}
}  // namespace

GuiSkin GuiSkin::makeDefault() {
    GuiSkin s;
    s.label.wordWrap = true;
    s.label.normal.textColor = {0.9f, 0.9f, 0.9f, 1.f};

    s.button = panel({0.25f, 0.25f, 0.28f, 0.85f}, {0.35f, 0.35f, 0.4f, 0.9f},
                     {0.15f, 0.15f, 0.18f, 0.95f});
    s.button.alignment = TextAnchor::MiddleCenter;
    s.button.padding = {6.f, 6.f, 3.f, 3.f};

    s.box = panel({0.f, 0.f, 0.f, 0.5f}, {0.f, 0.f, 0.f, 0.5f}, {0.f, 0.f, 0.f, 0.5f});
    s.box.alignment = TextAnchor::UpperCenter;
    s.box.padding = {4.f, 4.f, 4.f, 4.f};

    // Sliders lie over the 3D view (the slider helicopter's two span most of the screen's
    // edges): a see-through ink track and a gold thumb, the interface's own colours.
    s.horizontalSlider = panel({0.05f, 0.094f, 0.125f, 0.35f}, {0.05f, 0.094f, 0.125f, 0.42f},
                               {0.05f, 0.094f, 0.125f, 0.5f});
    s.verticalSlider = s.horizontalSlider;
    s.horizontalSliderThumb = panel({0.93f, 0.77f, 0.32f, 0.8f}, {0.96f, 0.82f, 0.4f, 0.9f},
                                    {0.73f, 0.56f, 0.16f, 0.95f});
    s.verticalSliderThumb = s.horizontalSliderThumb;
    return s;
}

}  // namespace platform
