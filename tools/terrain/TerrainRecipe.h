#pragma once
// A terrain recipe (content/terrain/<Name>.json). Coordinates are metres from the grid's
// centre (x, z); the scene puts the terrain object at (-size/2, 0, -size/2) so that they
// are world coordinates.
#include <string>
#include <vector>

#include <glm/glm.hpp>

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

// The colours of the ground, low to high: below `lowTop` metres dune and sand, above it the
// land with patches of scrub, rock on steep faces and heights, the road's surface and edge.
// The defaults are the dry olive valley of the first mission.
struct Palette {
    glm::vec3 dune{0.86f, 0.75f, 0.55f}, sand{0.80f, 0.68f, 0.47f}, land{0.52f, 0.52f, 0.30f},
        scrub{0.40f, 0.44f, 0.24f}, rock{0.55f, 0.47f, 0.40f}, rockDark{0.42f, 0.36f, 0.31f},
        road{0.58f, 0.50f, 0.40f}, roadEdge{0.70f, 0.52f, 0.30f};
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
    std::vector<Pad> pads;
    std::vector<Road> roads;
    std::vector<Coast> coasts;
    float rimStart = 0.f, rimHeight = 0.f;  // mountains rising from rimStart to the edge
    float waterLevel = -1e9f;
    std::vector<Scenery> scenery;
    Palette palette;

    /// False with a message naming the file and the bad key.
    bool load(const std::string& file, std::string& error);
};

}  // namespace terrain
