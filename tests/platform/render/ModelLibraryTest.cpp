// Meshes read from glTF files: primitives joined per node, colours from vertices and
// materials, faces kept flat, and clear messages for files and nodes that are wrong.
#include <gtest/gtest.h>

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
