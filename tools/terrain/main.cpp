// terrain RECIPE.json ASSET_DIR: writes ASSET_DIR/terrain/<Name>.height (the collider's
// grid), ASSET_DIR/models/<Name>.glb (its mesh) and, for every scenery piece of the recipe,
// ASSET_DIR/models/<Piece>-High.glb, -Medium.glb and -Low.glb.
#include <cstdio>
#include <filesystem>

#include "modelkit/GlbWriter.h"
#include "terrain/TerrainGenerator.h"
#include "terrain/TerrainMesher.h"

using namespace terrain;

// Returns 2 for a wrong argument count, 1 when the recipe cannot be loaded or an output not be
// written, and 0 on success. Files written before a failure stay in place.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: terrain RECIPE.json ASSET_DIR\n");
        return 2;
    }
    TerrainRecipe recipe;
    std::string error;
    if (!recipe.load(argv[1], error)) {
        std::fprintf(stderr, "terrain: %s\n", error.c_str());
        return 1;
    }
    const std::filesystem::path out(argv[2]);
    // Made before the first save, as both writers are given paths inside these directories; it is
    // no error if they exist.
    std::filesystem::create_directories(out / "terrain");
    std::filesystem::create_directories(out / "models");

    // The generator keeps a reference to recipe, so recipe must outlive it and stay unchanged
    // while road distances are asked for.
    TerrainGenerator generator(recipe);
    const platform::Heightmap map = generator.generate();
    if (!map.save((out / "terrain" / (recipe.name + ".height")).string(), error)) {
        std::fprintf(stderr, "terrain: %s\n", error.c_str());
        return 1;
    }
    TerrainMesher::Style style;
    style.seed = recipe.seed;
    style.ground = recipe.ground;
    style.sandTop = recipe.ground.lowTop;
    // The mesh runs from 0 to the map's size while roads are measured from the centre: at a size
    // of 1600 m, local 0 becomes -800.
    const float half = map.sizeX() * 0.5f;
    style.roadDistance = [&](float lx, float lz) {
        return generator.roadDistance({lx - half, lz - half});
    };
    modelkit::Model model(recipe.name);
    TerrainMesher::mesh(map, style, 32, "Tile", model);
    if (!modelkit::GlbWriter::write(model, (out / "models" / (recipe.name + ".glb")).string(),
                                    error)) {
        std::fprintf(stderr, "terrain: %s\n", error.c_str());
        return 1;
    }
    std::printf("terrain %s: %dx%d samples, %.1f m cells, heights %.1f..%.1f m, %zu triangles\n",
                recipe.name.c_str(), map.countX(), map.countZ(), map.cellSize(), map.minHeight(),
                map.maxHeight(), model.triangleCount());

    // Distant scenery: the same ridge at three sample counts.
    const struct {
        const char* suffix;
        int cells;
    } levels[] = {{"-High", 32}, {"-Medium", 16}, {"-Low", 8}};
    for (const Scenery& s : recipe.scenery) {
        for (const auto& level : levels) {
            // One more sample than cells on each side: 33 samples make 32 cells, each 600 / 32 =
            // 18.75 m at the default size. The three levels cover the same square.
            platform::Heightmap piece(level.cells + 1, level.cells + 1, s.size / level.cells);
            for (int z = 0; z <= level.cells; ++z)
                for (int x = 0; x <= level.cells; ++x)
                    piece.at(x, z) =
                        TerrainGenerator::sceneryHeight(s, static_cast<float>(x) / level.cells,
                                                        static_cast<float>(z) / level.cells);
            // roadDistance stays unset here, so faceColor skips its road step.
            TerrainMesher::Style rock;
            rock.sandTop = 3.f;
            // On a piece 100 m high, bare rock begins to blend in at 45 m.
            rock.highRock = s.height * 0.45f;
            rock.seed = s.seed;
            rock.ground = recipe.ground;
            const std::string name = s.name + level.suffix;
            modelkit::Model m(name);
            // A tile as large as the whole grid gives a single node, Ridge_0_0.
            TerrainMesher::mesh(piece, rock, level.cells, "Ridge", m);
            if (!modelkit::GlbWriter::write(m, (out / "models" / (name + ".glb")).string(),
                                            error)) {
                std::fprintf(stderr, "terrain: %s\n", error.c_str());
                return 1;
            }
            std::printf("scenery %s: %zu triangles\n", name.c_str(), m.triangleCount());
        }
    }
    return 0;
}
