#pragma once
// A tiny depth-buffered rasteriser: flat-shaded coloured triangles into an RGB image.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace modelsheet {

class SoftRaster {
  public:
    SoftRaster(int width, int height);
    void clear(const glm::vec3& top, const glm::vec3& bottom);
    /// Screen-space triangle: x, y in pixels from the top-left, z = depth (smaller is nearer).
    void triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                  const glm::vec3& color);
    /// Copies this image into `dst` at (x, y).
    void blitInto(SoftRaster& dst, int x, int y) const;
    /// Small pixel-font text (stb_easy_font) at (x, y) from the top-left.
    void text(int x, int y, const std::string& s, const glm::vec3& color, int scale = 1);
    bool writePng(const std::string& file) const;
    int width() const { return w_; }
    int height() const { return h_; }

  private:
    int w_, h_;
    std::vector<uint8_t> rgb_;
    std::vector<float> depth_;
};

}  // namespace modelsheet
