// Meshes read from glTF files: primitives joined per node, colours from vertices and
// materials, faces kept flat, and clear messages for files and nodes that are wrong.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/ModelLibrary.h"

using namespace platform;

namespace {
const std::string kDir = CORVANE_TEST_DIR;
}

TEST(ModelLibrary, NodeMeshJoinsItsPrimitivesWithTheirColours) {
    ModelLibrary lib;
    std::string error;
    MeshHandle m = lib.nodeMesh(kDir + "/tiny_model.gltf", "Body", error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->triangleCount(), 3u);  // the triangle and the two halves of the quad
    EXPECT_EQ(m->vertices.size(), 9u);  // unshared: every face its own normal
    // Vertex colour times the material's base colour.
    EXPECT_EQ(m->vertices[0].color, Color(1, 0.2f, 0.2f, 1));
    EXPECT_EQ(m->vertices[1].color, Color(0.5f, 0.1f, 0.1f, 1));
    EXPECT_EQ(m->vertices[5].color, Color(0, 0, 1, 1));
    for (const MeshVertex& v : m->vertices) EXPECT_NEAR(std::fabs(v.normal.y), 1.f, 1e-5f);
    // Node transforms are the object's business: vertices stay in the mesh's own frame.
    EXPECT_FLOAT_EQ(m->vertices[0].position.y, 0.f);
    EXPECT_GT(m->boundsRadius(), 0.7f);
    // Read once: the second ask gives the same shared mesh.
    EXPECT_EQ(lib.nodeMesh(kDir + "/tiny_model.gltf", "Body", error).get(), m.get());
}

TEST(ModelLibrary, FaultsComeBackAsMessagesNamingFileAndNode) {
    ModelLibrary lib;
    struct Case {
        const char* file;
        const char* node;
        const char* mentions;
    } cases[] = {{"/tiny_model.gltf", "Pivot", "no node \"Pivot\" with a mesh"},
                 {"/tiny_model.gltf", "Wing", "no node \"Wing\""},
                 {"/broken_model.gltf", "Body", "broken_model.gltf: not a readable glTF file"},
                 {"/absent.glb", "Body", "absent.glb"}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(lib.nodeMesh(kDir + c.file, c.node, error)) << c.file << " " << c.node;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

// A coarse copy merges the corners that share a cube of the given size: fewer faces, each
// still in its own colour, nothing outside the original's bounds by more than a cube; a
// cube smaller than any edge changes nothing; a mesh that fits in one cube leaves nothing.
TEST(ModelLibrary, SimplifiedMergesCornersPerCubeAndKeepsColoursAndBounds) {
    const auto drum = Mesh::cylinder(2.f, 1.f, Color(0.8f, 0.3f, 0.1f, 1.f), 32);
    struct Case {
        float cell;
        bool fewer;
    } cases[] = {{0.001f, false}, {0.5f, true}, {1.f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const auto s = drum->simplified(c.cell);
        if (c.fewer) {
            EXPECT_LT(s->triangleCount(), drum->triangleCount() * 7 / 10);
            EXPECT_GT(s->triangleCount(), 0u);
        } else {
            EXPECT_EQ(s->triangleCount(), drum->triangleCount());
        }
        for (const MeshVertex& v : s->vertices) {
            EXPECT_EQ(v.color, Color(0.8f, 0.3f, 0.1f, 1.f));
            EXPECT_LE(std::fabs(v.position.y), 0.5f + 1e-4f);
            EXPECT_LE(glm::length(Vec2(v.position.x, v.position.z)), 1.f + 1e-4f);
            EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
        }
        EXPECT_NEAR(s->boundsRadius(), drum->boundsRadius(), c.cell);
    }
    auto pebble = Mesh::box({0.2f, 0.2f, 0.2f}, Color(1.f));
    for (MeshVertex& v : pebble->vertices) v.position += Vec3(0.5f);  // inside the cube [0, 5)³
    EXPECT_EQ(pebble->simplified(5.f)->triangleCount(), 0u);
}

// The game's vehicles get a coarse copy worth drawing (at most 70 % of the faces); small
// props and the landscape, which has detail levels of its own, get none.
TEST(ModelLibrary, VehiclesGetCoarseCopiesAndSmallPropsAndTheLandscapeNone) {
    ModelLibrary lib;
    const std::string models = std::string(CORVANE_ASSET_DIR) + "/models/";
    struct Case {
        const char* model;
        const char* node;
        bool coarse;
    } cases[] = {{"LauncherTank", "Hull", true}, {"TubeTank", "Hull", true},
                 {"Bush", "Bush", false},        {"LauncherTank", "LeftLauncher", false},
                 {"Mission1", "Tile_0_0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + "/" + c.node);
        std::string error;
        MeshHandle m = lib.nodeMesh(models + c.model + ".glb", c.node, error);
        ASSERT_TRUE(m) << error;
        EXPECT_EQ(m->coarse != nullptr, c.coarse);
        if (m->coarse) {
            EXPECT_LE(m->coarse->triangleCount() * 10, m->triangleCount() * 7);
            EXPECT_EQ(m->coarse->coarse, nullptr);
        }
    }
}

// Which meshes close around solid parts with their faces turned outwards (the renderer
// leaves out their far faces): the code-made solids and the game's vehicle parts do; a
// lone square, the landscape, a box with a face missing, a cylinder split along its seam,
// a box turned inside out and one wound against its normals do not.
TEST(ModelLibrary, ClosedSurfacesAreToldFromOpenAndInsideOutOnes) {
    const Color grey(0.5f, 0.5f, 0.5f, 1.f);
    auto box = [&] { return Mesh::box({1.f, 2.f, 3.f}, grey); };
    auto open = box();
    open->indices.resize(open->indices.size() - 3);  // one triangle of a side gone
    auto insideOut = box();
    for (size_t t = 0; t < insideOut->indices.size(); t += 3) std::swap(insideOut->indices[t + 1], insideOut->indices[t + 2]);
    for (MeshVertex& v : insideOut->vertices) v.normal = -v.normal;
    auto againstNormals = box();
    for (MeshVertex& v : againstNormals->vertices) v.normal = -v.normal;
    // A cylinder's circle closes a hair's breadth from where it began (sin 2π is not 0 in
    // floats); split along that seam by a visible gap it is open.
    auto split = Mesh::cylinder(2.f, 1.f, grey, 7);
    for (MeshVertex& v : split->vertices)
        if (std::fabs(v.position.z) < 1e-3f && v.position.x > 0.f && std::fabs(v.normal.y) < 0.5f && v.normal.z > 0.f)
            v.position.z += 0.05f;

    ModelLibrary lib;
    std::string error;
    const std::string models = std::string(CORVANE_ASSET_DIR) + "/models/";
    MeshHandle hull = lib.nodeMesh(models + "LauncherTank.glb", "Hull", error);
    ASSERT_TRUE(hull) << error;
    MeshHandle tile = lib.nodeMesh(models + "Mission1.glb", "Tile_0_0", error);
    ASSERT_TRUE(tile) << error;

    struct Case {
        const char* mesh;
        std::shared_ptr<const Mesh> m;
        bool closed;
    } cases[] = {{"box", box(), true},
                 {"sphere", Mesh::sphere(1.f, grey), true},
                 {"cylinder", Mesh::cylinder(1.f, 2.f, grey, 9), true},
                 {"tank hull", hull, true},
                 {"square", Mesh::plane(2.f, 2.f, grey), false},
                 {"landscape tile", tile, false},
                 {"box with a face missing", open, false},
                 {"cylinder split along its seam", split, false},
                 {"box inside out", insideOut, false},
                 {"box wound against its normals", againstNormals, false},
                 {"no triangles", std::make_shared<Mesh>(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mesh);
        EXPECT_EQ(c.m->closedSurface(), c.closed);
    }
}
