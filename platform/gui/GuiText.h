#pragma once
// A screen-space text: drawn over the screen-space images and under the scripts' GUI in
// every paint pass while its object is active. A zero width or height of the rect
// reaches to the screen's edge. Scene fields: "text", "pixelRect" and the style's parts
// as "style.fontSize", "style.normal.textColor", "style.alignment", ... (GuiStyle.h).
#include <string>

#include "platform/core/Rect.h"
#include "platform/gui/GuiStyle.h"
#include "platform/world/Component.h"

namespace platform {

class GuiText final : public Component {
    CORVANE_COMPONENT(GuiText)
  public:
    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    void setPixelRect(const Rect& r) { pixelRect = r.toVec4(); }

    std::string text;
    Vec4 pixelRect{0.f};  ///< x, y, width, height in pixels from the top-left
    GuiStyle style;
};

}  // namespace platform
