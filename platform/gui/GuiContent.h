#pragma once
// What a control shows: a text, an image, or both (the image first, the text beside it
// is not laid out separately: a control with both draws the image, then the text over it).
#include <string>

#include "platform/assets/Texture.h"

namespace platform {

struct GuiContent {
    std::string text;
    TextureHandle image;

    GuiContent() = default;
    GuiContent(std::string t) : text(std::move(t)) {}
    GuiContent(const char* t) : text(t ? t : "") {}
    GuiContent(TextureHandle img) : image(std::move(img)) {}
    GuiContent(std::string t, TextureHandle img) : text(std::move(t)), image(std::move(img)) {}
    bool empty() const { return text.empty() && !image; }
};

}  // namespace platform
