#pragma once
// Ear clipping for the simple polygons of profile extrusions.
#include <algorithm>
#include <array>
#include <glm/glm.hpp>
#include <vector>

namespace modelkit {

class Polygon {
  public:
    /// Triangles (index triples, counter-clockwise) covering a simple polygon given in
    /// either winding. Degenerate input yields as many triangles as could be clipped.
    static std::vector<std::array<int, 3>> triangulate(const std::vector<glm::vec2>& points);
    static float signedArea(const std::vector<glm::vec2>& points);
};

}  // namespace modelkit
