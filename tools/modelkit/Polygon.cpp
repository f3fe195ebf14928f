/*
 * Measures a polygon's signed area and cuts the polygon into triangles by clipping ears.
 * triangulate() uses the sign to bring its index list into counter-clockwise order, on which the
 * corner and containment tests depend. The points stay untouched, so the resulting indices refer
 * to the caller's list.
 */
#include "modelkit/Polygon.h"

namespace modelkit {

// Shoelace sum: positive for counter-clockwise, negative for clockwise. A unit square gives 1 or
// -1.
float Polygon::signedArea(const std::vector<glm::vec2>& p) {
    float a = 0.f;
    for (size_t i = 0; i < p.size(); ++i) {
        const glm::vec2& u = p[i];
        const glm::vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

namespace {
float cross(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
// Needs a, b, c counter-clockwise. Points on an edge count as inside, so a vertex touching a
// candidate ear blocks it.
bool inside(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return cross(a, b, p) >= 0.f && cross(b, c, p) >= 0.f && cross(c, a, p) >= 0.f;
}
}  // namespace

std::vector<std::array<int, 3>> Polygon::triangulate(const std::vector<glm::vec2>& points) {
    std::vector<std::array<int, 3>> out;
    std::vector<int> idx;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) idx.push_back(i);
    if (signedArea(points) < 0.f) std::reverse(idx.begin(), idx.end());
    size_t guard = 0;
    while (idx.size() > 3 && guard < points.size() * points.size()) {
        ++guard;
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            const int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i],
                      ic = idx[(i + 1) % idx.size()];
            const glm::vec2 &a = points[ia], &b = points[ib], &c = points[ic];
            if (cross(a, b, c) <= 1e-9f) continue;  // reflex or flat corner: not an ear
            bool blocked = false;
            for (int j : idx) {
                if (j == ia || j == ib || j == ic) continue;
                if (inside(points[j], a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            out.push_back({ia, ib, ic});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        // Without an ear another pass would find the same, so the triangles cut so far are
        // returned.
        if (!clipped) break;
    }
    // The last three corners form the final triangle: n points give n - 2 when clipping succeeds
    // throughout.
    if (idx.size() == 3) out.push_back({idx[0], idx[1], idx[2]});
    return out;
}

}  // namespace modelkit
