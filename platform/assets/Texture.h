#pragma once
// A texture loaded by resource path ("GamePlay/Forward_Off" -> textures/GamePlay/Forward_Off.png).
// Only PNG files are read. The size is known at once; pixels are decoded when the renderer first
// needs them, so headless runs never decode images.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Texture {
  public:
    Texture(std::string path, std::string file, int width, int height)
        : path_(std::move(path)), file_(std::move(file)), width_(width), height_(height) {}
    const std::string& path() const { return path_; }  ///< resource path
    const std::string& file() const { return file_; }  ///< file in the asset tree
    int width() const { return width_; }
    int height() const { return height_; }

    /// The size of a PNG file from its header; false (and `why`) when the file is not a
    /// PNG or is larger than a texture may be (limits::kTextureSide a side).
    static bool probe(const std::string& file, int& width, int& height, std::string& why);

    /// RGBA8 pixels, top row first; decoded on first call (empty on a decode error).
    const std::vector<uint8_t>& pixels();
    /// Renderer-private handle (a GL texture name); 0 until uploaded.
    uint32_t gpuHandle = 0;

  private:
    std::string path_, file_;
    int width_, height_;
    std::vector<uint8_t> pixels_;
    bool decoded_ = false;
};

using TextureHandle = std::shared_ptr<Texture>;

}  // namespace platform
