#pragma once
// The visible mesh of a height grid: the same samples, each cell split along the diagonal
// from (x, z) to (x + 1, z + 1) as Heightmap::heightAt and the collider split it, so what
// is drawn is what is hit. Faces are coloured by height, slope and road, with a little
// per-face variation for detail; the grid is cut into square tiles (one node each) so the
// renderer can cull what is out of view.
#include <functional>
#include <string>

#include "modelkit/Model.h"
#include "platform/assets/Heightmap.h"
#include "terrain/TerrainRecipe.h"

namespace terrain {

class TerrainMesher {
  public:
    struct Style {
        float sandTop = 4.f;      // below: sand and dunes
        float rockSlope = 0.55f;  // slope (1 - normal.y) above which faces are rock
        float highRock = 45.f;    // above: bare rock
        unsigned seed = 1;
        Ground ground;
        /// Distance to a road at a grid-local point, metres (<= 0 on the road).
        std::function<float(float, float)> roadDistance;
    };

    /// Adds tiles named "<prefix>_<i>_<j>" of up to `tileCells` cells a side as roots.
    static void mesh(const platform::Heightmap& map, const Style& style, int tileCells,
                     const std::string& prefix, modelkit::Model& model);
};

}  // namespace terrain
