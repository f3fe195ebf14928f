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

namespace terrain {

class TerrainMesher {
public:
    struct Style {
        float sandTop = 4.f;    // below: sand and dunes
        float rockSlope = 0.55f;  // slope (1 - normal.y) above which faces are rock
        float highRock = 45.f;  // above: bare rock
        unsigned seed = 1;
        /// The ground's colours; the defaults are the dry olive valley's.
        modelkit::Color dune{0.86f, 0.75f, 0.55f}, sand{0.80f, 0.68f, 0.47f}, land{0.52f, 0.52f, 0.30f},
            scrub{0.40f, 0.44f, 0.24f}, rock{0.55f, 0.47f, 0.40f}, rockDark{0.42f, 0.36f, 0.31f},
            road{0.58f, 0.50f, 0.40f}, roadEdge{0.70f, 0.52f, 0.30f};
        /// Distance to a road at a grid-local point, metres (<= 0 on the road).
        std::function<float(float, float)> roadDistance;
    };

    /// Adds tiles named "<prefix>_<i>_<j>" of up to `tileCells` cells a side as roots.
    static void mesh(const platform::Heightmap& map, const Style& style, int tileCells, const std::string& prefix,
                     modelkit::Model& model);
};

}  // namespace terrain
