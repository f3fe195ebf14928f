/*
 * Draws into an RGB byte image, row by row from the top, with one depth value per pixel beside it.
 * Only triangle() tests and writes depth; text() and blitInto() overwrite colours alone. Text
 * therefore belongs after the triangles, as a later triangle could cover it. clear() resets both
 * buffers before a new picture.
 */
#include "modelsheet/SoftRaster.h"

#include <stb_easy_font.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace modelsheet {

SoftRaster::SoftRaster(int width, int height)
    : w_(width),
      h_(height),
      rgb_(static_cast<size_t>(width * height * 3), 0),
      depth_(static_cast<size_t>(width * height), 1e30f) {}

void SoftRaster::clear(const glm::vec3& top, const glm::vec3& bottom) {
    for (int y = 0; y < h_; ++y) {
        // The blend starts at top and stops one step short of bottom: 4 rows use 0, 0.25, 0.5 and
        // 0.75.
        const glm::vec3 c = glm::mix(top, bottom, static_cast<float>(y) / static_cast<float>(h_));
        for (int x = 0; x < w_; ++x) {
            const size_t i = static_cast<size_t>(y * w_ + x);
            rgb_[i * 3 + 0] = static_cast<uint8_t>(std::clamp(c.r, 0.f, 1.f) * 255.f);
            rgb_[i * 3 + 1] = static_cast<uint8_t>(std::clamp(c.g, 0.f, 1.f) * 255.f);
            rgb_[i * 3 + 2] = static_cast<uint8_t>(std::clamp(c.b, 0.f, 1.f) * 255.f);
            depth_[i] = 1e30f;
        }
    }
}

void SoftRaster::triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                          const glm::vec3& color) {
    // Twice the signed area. The weights below are divided by it, sign included, so both windings
    // are filled and culling is left to the caller.
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-8f) return;
    // The bounding box is cut to the image, so a triangle wholly outside leaves an empty loop.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    const uint8_t r = static_cast<uint8_t>(std::clamp(color.r, 0.f, 1.f) * 255.f);
    const uint8_t g = static_cast<uint8_t>(std::clamp(color.g, 0.f, 1.f) * 255.f);
    const uint8_t bl = static_cast<uint8_t>(std::clamp(color.b, 0.f, 1.f) * 255.f);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Coverage is decided at the pixel's centre.
            const float px = x + 0.5f, py = y + 0.5f;
            // The share of the area opposite corner a, which is a's weight; the three weights sum
            // to 1 and are all non-negative inside or on an edge.
            const float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
            const float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
            const float w2 = 1.f - w0 - w1;
            if (w0 < 0.f || w1 < 0.f || w2 < 0.f) continue;
            const float z = w0 * a.z + w1 * b.z + w2 * c.z;
            const size_t i = static_cast<size_t>(y * w_ + x);
            // At equal depth the pixel drawn first stays, which also settles centres on an edge
            // shared by two triangles.
            if (z >= depth_[i]) continue;
            depth_[i] = z;
            rgb_[i * 3] = r;
            rgb_[i * 3 + 1] = g;
            rgb_[i * 3 + 2] = bl;
        }
    }
}

void SoftRaster::blitInto(SoftRaster& dst, int ox, int oy) const {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const int dx = ox + x, dy = oy + y;
            // Pixels that fall outside the target are skipped, so the offset may be negative.
            if (dx < 0 || dy < 0 || dx >= dst.w_ || dy >= dst.h_) continue;
            for (int k = 0; k < 3; ++k)
                dst.rgb_[static_cast<size_t>((dy * dst.w_ + dx) * 3 + k)] =
                    rgb_[static_cast<size_t>((y * w_ + x) * 3 + k)];
        }
}

void SoftRaster::text(int x, int y, const std::string& s, const glm::vec3& color, int scale) {
    // Shared by all calls, which must not overlap in time. At 64 bytes a quad it has room for
    // 1562.
    static char buffer[99999];
    const int quads =
        stb_easy_font_print(0, 0, const_cast<char*>(s.c_str()), nullptr, buffer, sizeof(buffer));
    const float* v = reinterpret_cast<const float*>(buffer);
    for (int q = 0; q < quads; ++q) {
        // Each vertex is x, y, z, colour (16 bytes); a quad is four of them.
        const float* p = v + q * 16;
        // Corners 0 and 2 are opposite each other; at four floats per vertex, corner 2 starts at
        // float 8.
        const int qx0 = static_cast<int>(p[0]), qy0 = static_cast<int>(p[1]);
        const int qx1 = static_cast<int>(p[8]), qy1 = static_cast<int>(p[9]);
        // Both ends are scaled, so neighbours stay flush: a quad from 3 to 4 at scale 2 fills
        // columns 6 and 7.
        for (int yy = qy0 * scale; yy < qy1 * scale; ++yy)
            for (int xx = qx0 * scale; xx < qx1 * scale; ++xx) {
                const int dx = x + xx, dy = y + yy;
                if (dx < 0 || dy < 0 || dx >= w_ || dy >= h_) continue;
                const size_t i = static_cast<size_t>(dy * w_ + dx);
                // Not clamped, so components must lie between 0 and 1.
                rgb_[i * 3] = static_cast<uint8_t>(color.r * 255.f);
                rgb_[i * 3 + 1] = static_cast<uint8_t>(color.g * 255.f);
                rgb_[i * 3 + 2] = static_cast<uint8_t>(color.b * 255.f);
            }
    }
}

bool SoftRaster::writePng(const std::string& file) const {
    // Rows have no padding, hence a stride of three bytes per pixel.
    return stbi_write_png(file.c_str(), w_, h_, 3, rgb_.data(), w_ * 3) != 0;
}

}  // namespace modelsheet
