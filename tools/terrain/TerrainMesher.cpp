/*
 * Turns a height grid into coloured triangles, two per cell, grouped into tiles that become root
 * nodes of the model. The mesher walks the tiles, then the cells of each, and asks faceColor for
 * one colour per triangle. That colour depends on the corner positions, the style and a hash of
 * cell and triangle, with no random state kept between calls.
 */
#include "terrain/TerrainMesher.h"

#include <algorithm>
#include <cmath>

namespace terrain {

using modelkit::Color;
using modelkit::Vec3;

namespace {
// The clamp lets faceColor pass raw ratios: before a band starts t is negative and gives a, past
// its end it gives b.
Color mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Color scaled(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f};
}
// Hashes cell, triangle and seed to a value in 0..1; k keeps the two triangles of a cell apart.
float jitter(int x, int z, int k, unsigned seed) {
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u ^
                 static_cast<uint32_t>(k) * 83492791u ^ seed * 2654435761u;
    h = (h ^ (h >> 15)) * 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xffff) / 65535.f;
}

Color faceColor(const TerrainMesher::Style& s, const Vec3& a, const Vec3& b, const Vec3& c, int x,
                int z, int k) {
    Vec3 n = glm::normalize(glm::cross(b - a, c - a));
    // Either winding gives an upward normal, so slope stays in 0..1.
    if (n.y < 0.f) n = -n;
    const float h = (a.y + b.y + c.y) / 3.f;
    const float slope = 1.f - n.y;
    const float j = jitter(x, z, k, s.seed);
    const Ground& g = s.ground;
    Color col;
    if (h < s.sandTop)
        col = mix(g.dune, g.sand, j);
    else
        col = mix(mix(g.sand, g.land, (h - s.sandTop) / 8.f), g.scrub, j * 0.5f);
    if (h > s.highRock) col = mix(col, g.rock, (h - s.highRock) / 20.f);
    // Rock starts at half of rockSlope and is full at rockSlope: with 0.55, from 0.275 to 0.55.
    if (slope > s.rockSlope * 0.5f)
        col = mix(col, j > 0.5f ? g.rock : g.rockDark,
                  (slope - s.rockSlope * 0.5f) / (s.rockSlope * 0.5f));
    if (s.roadDistance) {
        // Comes after the rock so that a road on a steep face keeps its own colour.
        const float d = s.roadDistance((a.x + b.x + c.x) / 3.f, (a.z + b.z + c.z) / 3.f);
        if (d < 0.f) col = mix(g.road, g.roadEdge, j * 0.3f);
    }
    return scaled(col, 0.94f + 0.1f * j);
}
}  // namespace

void TerrainMesher::mesh(const platform::Heightmap& map, const Style& style, int tileCells,
                         const std::string& prefix, modelkit::Model& model) {
    const float cs = map.cellSize();
    const int cellsX = map.countX() - 1, cellsZ = map.countZ() - 1;
    for (int tz = 0; tz * tileCells < cellsZ; ++tz) {
        for (int tx = 0; tx * tileCells < cellsX; ++tx) {
            modelkit::Part& tile =
                model.root(prefix + "_" + std::to_string(tx) + "_" + std::to_string(tz));
            // min cuts the last tile short: 100 cells in tiles of 32 give 32, 32, 32 and 4.
            for (int z = tz * tileCells; z < std::min(cellsZ, (tz + 1) * tileCells); ++z) {
                for (int x = tx * tileCells; x < std::min(cellsX, (tx + 1) * tileCells); ++x) {
                    const Vec3 p00(x * cs, map.at(x, z), z * cs),
                        p10((x + 1) * cs, map.at(x + 1, z), z * cs);
                    const Vec3 p01(x * cs, map.at(x, z + 1), (z + 1) * cs);
                    const Vec3 p11((x + 1) * cs, map.at(x + 1, z + 1), (z + 1) * cs);
                    const Vec3 up(0, 1, 0);
                    tile.face(p00, p10, p11, up, faceColor(style, p00, p10, p11, x, z, 0));
                    tile.face(p00, p11, p01, up, faceColor(style, p00, p11, p01, x, z, 1));
                }
            }
        }
    }
}

}  // namespace terrain
