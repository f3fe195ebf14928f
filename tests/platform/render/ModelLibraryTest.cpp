// Meshes read from glTF files: primitives joined per node, colours from vertices and
// materials, faces kept flat, and clear messages for files and nodes that are wrong.
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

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
// props and the landscape, which has detail levels of its own, get none. The landscape's
// pieces are ground (nothing under them, see Mesh::ground); nothing else is.
TEST(ModelLibrary,
     VehiclesGetCoarseCopiesSmallPropsAndTheLandscapeNoneAndOnlyTheLandscapeIsGround) {
    ModelLibrary lib;
    const std::string models = std::string(CORVANE_ASSET_DIR) + "/models/";
    struct Case {
        const char* model;
        const char* node;
        bool coarse, ground;
    } cases[] = {{"LauncherTank", "Hull", true, false},
                 {"TubeTank", "Hull", true, false},
                 {"Bush", "Bush", false, false},
                 {"LauncherTank", "LeftLauncher", false, false},
                 {"Barracks", "Building", true, false},
                 {"Tree", "Tree", false, false},
                 {"Mission1", "Tile_0_0", false, true},
                 {"Mission7", "Tile_1_1", false, true},
                 {"PassRidgeEast-High", "Ridge_0_0", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + "/" + c.node);
        std::string error;
        MeshHandle m = lib.nodeMesh(models + c.model + ".glb", c.node, error);
        ASSERT_TRUE(m) << error;
        EXPECT_EQ(m->coarse != nullptr, c.coarse);
        EXPECT_EQ(m->ground, c.ground);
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
    for (size_t t = 0; t < insideOut->indices.size(); t += 3)
        std::swap(insideOut->indices[t + 1], insideOut->indices[t + 2]);
    for (MeshVertex& v : insideOut->vertices) v.normal = -v.normal;
    auto againstNormals = box();
    for (MeshVertex& v : againstNormals->vertices) v.normal = -v.normal;
    // A cylinder's circle closes a hair's breadth from where it began (sin 2π is not 0 in
    // floats); split along that seam by a visible gap it is open.
    auto split = Mesh::cylinder(2.f, 1.f, grey, 7);
    for (MeshVertex& v : split->vertices)
        if (std::fabs(v.position.z) < 1e-3f && v.position.x > 0.f && std::fabs(v.normal.y) < 0.5f &&
            v.normal.z > 0.f)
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

// Models come in compact forms: integer positions and colours, with or without indices.
// One triangle a file, written here with tinygltf in each stored form; what a reader must
// see follows glTF's rules for normalised integers (unsigned c / max, signed
// max(c / max, -1)); plain integers keep their value, which their node's transform scales.
namespace {

struct Stored {
    int componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
    bool normalized = false;
    int type = TINYGLTF_TYPE_VEC3;
    std::vector<double> values;  // as stored, one number a component; none: left out
    size_t count = 0;            // 0: as many elements as the values make
};

struct Form {
    const char* name;
    Stored position, color, indices;
    std::vector<std::string> required;  // extensions the file cannot be read without
};

std::string writeForm(const Form& f) {
    tinygltf::Model m;
    m.asset.version = "2.0";
    m.buffers.resize(1);
    auto add = [&](const Stored& s, int target) {
        auto& buf = m.buffers[0].data;
        while (buf.size() % 4) buf.push_back(0);
        const int csize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(s.componentType));
        const int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(s.type));
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = buf.size();
        for (double v : s.values) {
            unsigned char bytes[8] = {};
            if (s.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) {
                const float x = static_cast<float>(v);
                std::memcpy(bytes, &x, 4);
            } else {  // integers: little-endian two's complement, as glTF stores them
                const auto x = static_cast<int64_t>(v);
                std::memcpy(bytes, &x, static_cast<size_t>(csize));
            }
            buf.insert(buf.end(), bytes, bytes + csize);
        }
        view.byteLength = buf.size() - view.byteOffset;
        view.target = target;
        m.bufferViews.push_back(view);
        tinygltf::Accessor a;
        a.bufferView = static_cast<int>(m.bufferViews.size()) - 1;
        a.componentType = s.componentType;
        a.normalized = s.normalized;
        a.type = s.type;
        a.count = s.count ? s.count : s.values.size() / static_cast<size_t>(comps);
        m.accessors.push_back(a);
        return static_cast<int>(m.accessors.size()) - 1;
    };
    tinygltf::Primitive prim;
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    prim.attributes["POSITION"] = add(f.position, TINYGLTF_TARGET_ARRAY_BUFFER);
    if (!f.color.values.empty())
        prim.attributes["COLOR_0"] = add(f.color, TINYGLTF_TARGET_ARRAY_BUFFER);
    if (!f.indices.values.empty())
        prim.indices = add(f.indices, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    tinygltf::Mesh mesh;
    mesh.name = "Shard";
    mesh.primitives.push_back(prim);
    m.meshes.push_back(mesh);
    tinygltf::Node node;
    node.name = "Shard";
    node.mesh = 0;
    m.nodes.push_back(node);
    m.scenes.emplace_back();
    m.scenes[0].nodes = {0};
    m.defaultScene = 0;
    m.extensionsRequired = f.required;
    m.extensionsUsed = f.required;
    const std::string file = ::testing::TempDir() + "form_" + f.name + ".glb";
    tinygltf::TinyGLTF writer;
    EXPECT_TRUE(writer.WriteGltfSceneToFile(&m, file, true, true, false, true)) << file;
    return file;
}

constexpr int kF = TINYGLTF_COMPONENT_TYPE_FLOAT, kU8 = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
              kI8 = TINYGLTF_COMPONENT_TYPE_BYTE, kU16 = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
              kI16 = TINYGLTF_COMPONENT_TYPE_SHORT, kU32 = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
constexpr int kVec2 = TINYGLTF_TYPE_VEC2, kVec3 = TINYGLTF_TYPE_VEC3, kVec4 = TINYGLTF_TYPE_VEC4,
              kScalar = TINYGLTF_TYPE_SCALAR;
const std::vector<std::string> kQuantised = {"KHR_mesh_quantization"};

std::vector<double> thrice(const std::vector<double>& colour) {
    std::vector<double> v;
    for (int i = 0; i < 3; ++i) v.insert(v.end(), colour.begin(), colour.end());
    return v;
}

const Stored kFloatCorners{kF, false, kVec3, {-1, 0, 0, 1, 0, 0, 0, 0.25, 1}};
const Stored kFloatColour{kF, false, kVec4, thrice({0.2, 0.4, 0.6, 1})};
const std::vector<double> kOrder = {2, 0, 1};

}  // namespace

TEST(ModelLibrary, ReadsEveryStoredFormOfPositionsColoursAndIndices) {
    const Color kColour(0.2f, 0.4f, 0.6f, 1.f), kWhite(1.f);
    struct Case {
        Form form;
        std::vector<Vec3> corners;  // as the mesh's faces list them
        Color colour;
    } cases[] = {
        {{"float", kFloatCorners, kFloatColour, {}, {}},
         {{-1, 0, 0}, {1, 0, 0}, {0, 0.25f, 1}},
         kColour},
        {{"float_u8_indices", kFloatCorners, kFloatColour, {kU8, false, kScalar, kOrder}, {}},
         {{0, 0.25f, 1}, {-1, 0, 0}, {1, 0, 0}},
         kColour},
        {{"float_u16_indices", kFloatCorners, kFloatColour, {kU16, false, kScalar, kOrder}, {}},
         {{0, 0.25f, 1}, {-1, 0, 0}, {1, 0, 0}},
         kColour},
        {{"float_u32_indices", kFloatCorners, kFloatColour, {kU32, false, kScalar, kOrder}, {}},
         {{0, 0.25f, 1}, {-1, 0, 0}, {1, 0, 0}},
         kColour},
        {{"u8",
          {kU8, true, kVec3, {0, 0, 0, 255, 0, 0, 0, 51, 255}},
          {kU8, true, kVec4, thrice({51, 102, 153, 255})},
          {},
          kQuantised},
         {{0, 0, 0}, {1, 0, 0}, {0, 0.2f, 1}},
         kColour},
        {{"u16",
          {kU16, true, kVec3, {0, 0, 0, 65535, 0, 0, 0, 13107, 65535}},
          {kU16, true, kVec4, thrice({13107, 26214, 39321, 65535})},
          {},
          kQuantised},
         {{0, 0, 0}, {1, 0, 0}, {0, 0.2f, 1}},
         kColour},
        // The lowest signed value is clamped to -1; a colour without alpha is opaque.
        {{"i8",
          {kI8, true, kVec3, {-128, 0, 0, 127, 0, 0, 0, -127, 127}},
          {kU8, true, kVec3, thrice({51, 102, 153})},
          {},
          kQuantised},
         {{-1, 0, 0}, {1, 0, 0}, {0, -1, 1}},
         kColour},
        {{"i16_indexed",
          {kI16, true, kVec3, {-32768, 0, 0, 32767, 0, 0, 0, -32767, 32767}},
          kFloatColour,
          {kU16, false, kScalar, kOrder},
          kQuantised},
         {{0, -1, 1}, {-1, 0, 0}, {1, 0, 0}},
         kColour},
        {{"i16_plain", {kI16, false, kVec3, {-3, 0, 0, 5, 0, 0, 0, 7, 1}}, {}, {}, kQuantised},
         {{-3, 0, 0}, {5, 0, 0}, {0, 7, 1}},
         kWhite},
        {{"u8_plain", {kU8, false, kVec3, {0, 0, 0, 2, 0, 0, 0, 3, 1}}, {}, {}, kQuantised},
         {{0, 0, 0}, {2, 0, 0}, {0, 3, 1}},
         kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form.name);
        ModelLibrary lib;
        std::string error;
        MeshHandle m = lib.nodeMesh(writeForm(c.form), "Shard", error);
        ASSERT_TRUE(m) << error;
        ASSERT_EQ(m->vertices.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(glm::length(m->vertices[i].position - c.corners[i]), 0.f, 1e-6f)
                << "corner " << i;
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(m->vertices[i].color[k], c.colour[k], 1e-6f) << "corner " << i;
            EXPECT_NEAR(glm::length(m->vertices[i].normal), 1.f, 1e-4f);  // faces get their normal
        }
    }
}

// A model that cannot be read as it says gets a message naming the file, the mesh and what
// is wrong, never a mesh made of garbage.
TEST(ModelLibrary, RefusesFormsItCannotReadWithTheReason) {
    struct Case {
        Form form;
        const char* mentions;
    } cases[] = {
        {{"colour_u8_not_normalised",
          kFloatCorners,
          {kU8, false, kVec4, thrice({51, 102, 153, 255})},
          {},
          {}},
         "mesh \"Shard\": COLOR_0: unsigned byte components"},
        {{"colour_i8", kFloatCorners, {kI8, true, kVec4, thrice({1, 2, 3, 4})}, {}, {}},
         "COLOR_0: normalised byte"},
        {{"position_u32", {kU32, false, kVec3, {0, 0, 0, 1, 0, 0, 0, 1, 0}}, {}, {}, {}},
         "POSITION: unsigned int"},
        {{"position_vec2", {kF, false, kVec2, {0, 0, 1, 0, 0, 1}}, {}, {}, {}},
         "POSITION: 2 components per vertex"},
        {{"position_nan", {kF, false, kVec3, {0, 0, 0, 1, 0, 0, 0, NAN, 0}}, {}, {}, {}},
         "not a finite number"},
        {{"position_past_buffer",
          {kF, false, kVec3, {0, 0, 0, 1, 0, 0, 0, 1, 0}, 1'000'000'000},
          {},
          {},
          {}},
         "POSITION: accessor 0 reaches past the end of its buffer"},
        {{"colour_count", kFloatCorners, {kU8, true, kVec4, {1, 2, 3, 4, 5, 6, 7, 8}}, {}, {}},
         "COLOR_0 has 2 vertices, POSITION 3"},
        {{"indices_float", kFloatCorners, {}, {kF, false, kScalar, {0, 1, 2}}, {}},
         "indices: float"},
        {{"index_out_of_range", kFloatCorners, {}, {kU16, false, kScalar, {0, 1, 3}}, {}},
         "index out of range"},
        {{"draco", kFloatCorners, {}, {}, {"KHR_draco_mesh_compression"}},
         "needs the extension KHR_draco_mesh_compression"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form.name);
        ModelLibrary lib;
        const std::string file = writeForm(c.form);
        std::string error;
        EXPECT_FALSE(lib.nodeMesh(file, "Shard", error));
        EXPECT_NE(error.find(file), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    // A file cut short in the middle of its data.
    const std::string whole = writeForm({"cut", kFloatCorners, kFloatColour, {}, {}});
    std::filesystem::resize_file(whole, std::filesystem::file_size(whole) - 40);
    ModelLibrary lib;
    std::string error;
    EXPECT_FALSE(lib.nodeMesh(whole, "Shard", error));
    EXPECT_NE(error.find("form_cut.glb: not a readable glTF file"), std::string::npos) << error;
}
