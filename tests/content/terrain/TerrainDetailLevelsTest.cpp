// The terrain tool writes each distant piece of every recipe three times, as the models
// <Piece>-High, -Medium and -Low that the detail switch pairs by name: the same ground in
// fewer triangles, over the same footprint.
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

// Compares the three detail models of each scenery piece listed in the terrain recipes. read
// reduces a model to a Level, its triangle count and bounds over all its meshes, and the test then
// checks that the counts fall from level to level while the bounds stay in place. The recipes come
// from the content folder, the models from the built assets, so the models must be built from the
// current recipes first.
struct Level {
    size_t triangles = 0;
    // The bounds start inside out, so the first primitive replaces them all.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f, maxY = -1e9f;
};

Level read(const std::string& model) {
    Level l;
    tinygltf::TinyGLTF loader;
    tinygltf::Model m;
    std::string err, warn;
    const std::string file = std::string(CORVANE_ASSET_DIR) + "/models/" + model + ".glb";
    // An EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(loader.LoadBinaryFromFile(&m, &err, &warn, file)) << file << ": " << err;
    for (const auto& mesh : m.meshes)
        for (const auto& p : mesh.primitives) {
            // Bounds come from the accessor's min and max, which glTF requires for positions, so
            // no vertex data is read and node transforms are not applied.
            const auto& pos = m.accessors[static_cast<size_t>(p.attributes.at("POSITION"))];
            l.triangles += pos.count / 3;
            l.minX = std::min(l.minX, static_cast<float>(pos.minValues[0]));
            l.maxX = std::max(l.maxX, static_cast<float>(pos.maxValues[0]));
            l.minZ = std::min(l.minZ, static_cast<float>(pos.minValues[2]));
            l.maxZ = std::max(l.maxZ, static_cast<float>(pos.maxValues[2]));
            l.maxY = std::max(l.maxY, static_cast<float>(pos.maxValues[1]));
        }
    return l;
}

TEST(TerrainDetailLevels, EveryPieceOfEveryRecipeComesInThreeLevelsOfOneFootprint) {
    int pieces = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::string(CORVANE_TEST_DIR) +
                                                             "/../../../content/terrain")) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        const nlohmann::json recipe = nlohmann::json::parse(in);
        // A recipe without scenery adds no pieces.
        for (const auto& piece : recipe.value("scenery", nlohmann::json::array())) {
            const std::string name = piece.at("name");
            ASSERT_EQ(name.find('-'), std::string::npos)
                << "the part before the first '-' is the pairing prefix";
            const Level high = read(name + "-High"), medium = read(name + "-Medium"),
                        low = read(name + "-Low");
            EXPECT_GT(high.triangles, medium.triangles) << name;
            EXPECT_GT(medium.triangles, low.triangles) << name;
            EXPECT_GT(low.triangles, 0u) << name;
            const float size = piece.value("size", 600.f);
            for (const Level* l : {&high, &medium, &low}) {
                EXPECT_NEAR(l->maxX - l->minX, size, 0.5f) << name;
                EXPECT_NEAR(l->maxZ - l->minZ, size, 0.5f) << name;
                // Equal extents alone would let a level be shifted; matching the low corner as
                // well keeps it over the same ground.
                EXPECT_NEAR(l->minX, high.minX, 0.01f) << name;
                EXPECT_NEAR(l->minZ, high.minZ, 0.01f) << name;
                // With the default height of 100, the top must rise above 30.
                EXPECT_GT(l->maxY, 0.3f * piece.value("height", 100.f))
                    << name << ": a ridge, not a plain";
            }
            ++pieces;
        }
    }
    // Also fails when the folder yields no recipes and the loop has checked nothing.
    EXPECT_GE(pieces, 6) << "Mission 1's three ridges and the sandbox's three";
}

}  // namespace
