#pragma once
// A screen rectangle (for the GUI and whatever animates one): pixels, (x, y) is the
// top-left corner, y grows downwards.
#include <algorithm>
#include <type_traits>

#include "platform/core/Math.h"

namespace platform {

struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;

    constexpr Rect() = default;
    /// Any number types, so layouts like {0.02 * w, 0.3 * h, ...} with int w need no casts.
    template <class X, class Y, class W, class H>
    requires(std::is_arithmetic_v<X>&& std::is_arithmetic_v<Y>&& std::is_arithmetic_v<W>&&
                 std::is_arithmetic_v<H>) constexpr Rect(X x_, Y y_, W w, H h)
        : x(static_cast<float>(x_)),
          y(static_cast<float>(y_)),
          width(static_cast<float>(w)),
          height(static_cast<float>(h)) {}
    explicit Rect(const Vec4& v) : x(v.x), y(v.y), width(v.z), height(v.w) {}

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 position() const { return {x, y}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec4 toVec4() const { return {x, y, width, height}; }

    /// Half-open on the far edges, so two rects that touch never both contain a point.
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < xMax() && p.y < yMax(); }
    bool overlaps(const Rect& o) const {
        return o.x < xMax() && x < o.xMax() && o.y < yMax() && y < o.yMax();
    }
    /// The common part of two rects; zero-sized when they do not overlap.
    Rect intersect(const Rect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    Rect translated(Vec2 d) const { return {x + d.x, y + d.y, width, height}; }
    bool operator==(const Rect&) const = default;
};

}  // namespace platform
