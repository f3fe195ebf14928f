#pragma once
// What is drawn, checked by its pixels: grab the frame the renderer draws, find where a
// world point lands on the screen, and compare the frame with a feature on and off in
// that region. Shared by every test that looks at pixels.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/GuiDrawList.h"
#include "platform/render/Renderer.h"

namespace testsupport {

struct Shot {
    int w = 0, h = 0;
    std::vector<uint8_t> px;  // RGBA rows from the top
    bool empty() const { return px.empty(); }
    /// The colour (0-255 per channel) at x, y in pixels from the bottom-left.
    platform::Vec3 at(int x, int yFromBottom) const {
        x = std::clamp(x, 0, w - 1);
        const int row = std::clamp(h - 1 - yFromBottom, 0, h - 1);
        const size_t i =
            (static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
};

/// A rectangle of the screen in pixels from the bottom-left, ends exclusive.
struct Region {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
};

/// Draws the world as it stands into the back buffer and reads it (as --screenshot does).
inline Shot grab(platform::Renderer& renderer) {
    Shot s;
    renderer.render();
    EXPECT_TRUE(renderer.readPixels(s.w, s.h, s.px)) << "the frame could not be read back";
    return s;
}

/// The picture as the player sees it: the 3D view and over it the interface of the last
/// GUI pass.
inline Shot grabWithGui(platform::Renderer& renderer, const platform::GuiDrawList& gui) {
    Shot s;
    renderer.render();
    renderer.drawGui(gui);
    EXPECT_TRUE(renderer.readPixels(s.w, s.h, s.px)) << "the frame could not be read back";
    return s;
}

/// A PNG written by the game (--screenshot).
inline Shot loadPng(const std::string& file) {
    Shot s;
    int n = 0;
    unsigned char* data = stbi_load(file.c_str(), &s.w, &s.h, &n, 4);
    if (!data) {
        ADD_FAILURE() << "cannot read the screenshot " << file;
        return s;
    }
    s.px.assign(data, data + static_cast<size_t>(s.w) * static_cast<size_t>(s.h) * 4);
    stbi_image_free(data);
    return s;
}

/// The square of `halfSize` pixels around where `world` projects for `cam`; empty when the
/// point is behind the camera.
inline Region around(const platform::Camera& cam, const platform::Vec3& world, int halfSize) {
    const platform::Vec3 s = cam.worldToScreenPoint(world);
    if (s.z <= 0.f) return {};
    const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
    return {x - halfSize, y - halfSize, x + halfSize, y + halfSize};
}

inline Region whole(const Shot& s) {
    return {0, 0, s.w, s.h};
}

/// How many pixels of `r` differ between two frames by more than `threshold` (sum of the
/// three channels' differences, 0-765).
inline int changedPixels(const Shot& a, const Shot& b, Region r, int threshold = 30) {
    if (a.w != b.w || a.h != b.h || a.empty()) return 0;
    r = {std::max(0, r.x0), std::max(0, r.y0), std::min(a.w, r.x1), std::min(a.h, r.y1)};
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const platform::Vec3 d = a.at(x, y) - b.at(x, y);
            if (std::abs(d.x) + std::abs(d.y) + std::abs(d.z) > static_cast<float>(threshold)) ++n;
        }
    return n;
}

/// How many pixels of two RGBA frames of one size differ by more than `levels` in their
/// most changed channel (0-255).
inline size_t pixelsDifferingBy(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                                int levels) {
    size_t n = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        int d = 0;
        for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(a[i + k] - b[i + k]));
        n += d > levels;
    }
    return n;
}

/// Mean of the channels over a region (brightness and tint of what is there).
inline platform::Vec3 meanColour(const Shot& s, Region r) {
    r = {std::max(0, r.x0), std::max(0, r.y0), std::min(s.w, r.x1), std::min(s.h, r.y1)};
    platform::Vec3 sum(0.f);
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) sum += s.at(x, y);
    return r.area() > 0 ? sum / static_cast<float>(r.area()) : sum;
}

/// Draws with the feature switched on and off (by `set`) and returns the number of pixels
/// of `region` that changed; the feature is left on.
inline int featurePixels(platform::Renderer& renderer, Region region,
                         const std::function<void(bool)>& set) {
    set(false);
    const Shot off = grab(renderer);
    set(true);
    const Shot on = grab(renderer);
    return changedPixels(on, off, region);
}

}  // namespace testsupport
