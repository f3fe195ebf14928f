#pragma once
// A screen-space image: a texture stretched over a pixel rect (from the top-left), drawn
// under the scripts' GUI in every paint pass while its object is active.
#include "platform/assets/Texture.h"
#include "platform/core/Rect.h"
#include "platform/world/Component.h"

namespace platform {

class GuiTexture final : public Component {
    CORVANE_COMPONENT(GuiTexture)
  public:
    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    void setPixelRect(const Rect& r) { pixelRect = r.toVec4(); }
    Rect rect() const { return Rect(pixelRect); }

    AssetRef texturePath{AssetKind::Texture};  ///< scene: "texture"
    TextureHandle texture;                     ///< set by scripts; wins over texturePath
    Vec4 pixelRect{0.f};                       ///< x, y, width, height in pixels
    Color color{1.f};                          ///< multiplies the image
    /// Fills the rect keeping the picture's shape, its overflow cut off (a background that
    /// covers the screen); otherwise the picture is stretched to the rect.
    bool crop = false;
};

}  // namespace platform
