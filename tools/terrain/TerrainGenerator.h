#pragma once
// Turns a recipe into heights: layered value noise, then hills, valleys, ridges, coasts, the
// rim, roads and flat pads in that order (pads last, so a pad is level whatever lies under it).
#include "platform/assets/Heightmap.h"
#include "terrain/TerrainRecipe.h"

namespace terrain {

class TerrainGenerator {
  public:
    explicit TerrainGenerator(const TerrainRecipe& recipe) : recipe_(recipe) {}
    platform::Heightmap generate() const;
    /// Height of a distant scenery piece at (u, v) in [0, 1]²: a ridge that falls to 0 at
    /// its border so that it sits on the plain.
    static float sceneryHeight(const Scenery& s, float u, float v);
    /// Distance in metres from the centred point p to the nearest road (a large value if none).
    float roadDistance(const glm::vec2& p) const;
    /// Smooth value noise in [-1, 1].
    static float valueNoise(float x, float z, unsigned seed);

  private:
    const TerrainRecipe& recipe_;
};

}  // namespace terrain
