#pragma once
// A terrain recipe (content/terrain/<Name>.json). Coordinates are metres from the grid's
// centre (x, z); the scene puts the terrain object at (-size/2, 0, -size/2) so that they
// are world coordinates.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "modelkit/Palette.h"

namespace terrain {

struct NoiseLayer {
    float scale = 100.f;  // feature size, metres
    float amplitude = 1.f;
};
struct Hill {
    glm::vec2 at{0.f};
    float radius = 100.f, height = 10.f;
};
struct Valley {
    glm::vec2 from{0.f}, to{0.f};
    float width = 50.f, depth = 5.f;
};
// A crest along a line: raised by `height` on the line, falling off smoothly to nothing
// `width` / 2 metres to either side. The crest dips and rises by `rough` of its height.
struct Ridge {
    std::vector<glm::vec2> points;
    float width = 80.f, height = 20.f, rough = 0.25f;
};
struct Pad {
    glm::vec2 at{0.f};
    float radius = 20.f, height = 0.f;
};
struct Road {
    std::vector<glm::vec2> points;
    float width = 8.f;
};
// A shore: beyond the line through `at` (across `toward`) the land falls over `width`
// metres by `depth`, into the sea. The line wanders by up to `wander` metres.
struct Coast {
    glm::vec2 at{0.f}, toward{1.f, 0.f};
    float width = 200.f, depth = 20.f, wander = 0.f;
};
struct Scenery {
    std::string name;  // models <name>-High, -Medium, -Low
    float size = 600.f, height = 100.f;
    unsigned seed = 1;
};

// The colours a place is painted in ("palette" in a recipe), low ground to crest: below
// `lowTop` metres dune and sand, above it the land with scrub, rock on steep faces and
// heights, the road's surface and edge. The art guide's desert unless the recipe says otherwise.
struct Ground {
    modelkit::Color dune = modelkit::palette::kDune, sand = modelkit::palette::kSand;
    modelkit::Color land = modelkit::palette::kOliveLand, scrub = modelkit::palette::kScrub;
    modelkit::Color rock = modelkit::palette::kRock, rockDark = modelkit::palette::kRockDark;
    modelkit::Color road = modelkit::palette::kRoad, roadEdge = modelkit::palette::kOchre;
    float lowTop = 4.f;
};

struct TerrainRecipe {
    std::string name;
    float size = 1600.f;
    float cellSize = 12.5f;
    unsigned seed = 1;
    float baseHeight = 0.f;
    std::vector<NoiseLayer> noise;
    std::vector<Hill> hills;
    std::vector<Valley> valleys;
    std::vector<Ridge> ridges;
    std::vector<Pad> pads;
    std::vector<Road> roads;
    std::vector<Coast> coasts;
    float rimStart = 0.f, rimHeight = 0.f;  // mountains rising from rimStart to the edge
    float waterLevel = -1e9f;
    std::vector<Scenery> scenery;
    Ground ground;

    /// False with a message naming the file and the bad key.
    bool load(const std::string& file, std::string& error);
};

}  // namespace terrain
