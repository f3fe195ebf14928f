/*
 * Decodes a texture's image file into four-channel pixels at the first request and hands out the
 * kept pixels after that.
 */
#include "platform/assets/Texture.h"

#include <stb_image.h>

#include "platform/core/Log.h"

namespace platform {

const std::vector<uint8_t>& Texture::pixels() {
    if (decoded_) return pixels_;
    // Set before decoding, so a file that fails is logged once and not retried.
    decoded_ = true;
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(file_.c_str(), &w, &h, &n, 4);
    if (!data) {
        logError("cannot decode texture " + file_ + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "?"));
        return pixels_;
    }
    pixels_.assign(data, data + static_cast<size_t>(w) * h * 4);
    width_ = w;
    height_ = h;
    stbi_image_free(data);
    return pixels_;
}

}  // namespace platform
