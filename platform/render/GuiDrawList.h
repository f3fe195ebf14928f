#pragma once
// What the GUI hands the renderer each frame: screen-space quads in paint order.
// Rectangles are pixels from the top-left of the screen.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/assets/Texture.h"
#include "platform/core/Math.h"

namespace platform {

/// A CPU-side single-channel image made by the GUI (a font atlas). The renderer uploads
/// it again whenever `version` changes.
struct GuiImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
    unsigned version = 0;
    uint32_t gpuHandle = 0;  // renderer-private
};

struct GuiQuad {
    Vec4 rect{0.f};                   ///< x, y, w, h
    Vec4 uv{0.f, 0.f, 1.f, 1.f};      ///< u0, v0, u1, v1 (v0 = top row)
    Color color{1.f};                 ///< multiplies the texture (or is the fill)
    TextureHandle texture;            ///< RGBA image, or null
    std::shared_ptr<GuiImage> atlas;  ///< alpha image (text), or null; neither = solid fill
    Vec4 clip{0.f, 0.f, 1e9f, 1e9f};  ///< x, y, w, h; pixels outside are not drawn
};

struct GuiDrawList {
    std::vector<GuiQuad> quads;
    void clear() { quads.clear(); }
};

}  // namespace platform
