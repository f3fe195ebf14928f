// Hostile glTF models: every one fails with a message naming the file, at once, for every
// user of the reader (scene expansion, meshes, colliders, clips), instead of recursing
// forever, exploding into millions of objects or throwing out of the glTF library.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/assets/ModelNodes.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Writes hand-made glTF files into a temporary directory and loads them with ModelNodes. The two
// builders, gltf and glb, put together the bytes; put stores them and returns the path that the
// load takes; the load answers with a bool and a text in `error`. The refusal tests check that
// text as well as the bool, because a file can also be turned down for a reason the test did not
// mean. One test loads a sound forest, so a reader that refused everything would fail here too.
std::string gltf(const std::string& nodes, const std::string& scenes = R"([{"nodes": [0]}])") {
    return R"({"asset": {"version": "2.0"}, "scenes": )" + scenes + R"(, "nodes": )" + nodes + "}";
}

// A .glb: the JSON chunk, then a binary chunk of `binBytes` bytes.
std::string glb(std::string json, size_t binBytes) {
    while (json.size() % 4) json += ' ';
    // Copies the number's bytes as they lie in memory. The format is little-endian, so the lengths
    // come out right on a little-endian machine.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    const std::string bin(binBytes, '\0');
    // 12 bytes of file header, 8 of header for each of the two chunks, and the contents. The
    // byteLength 0 case below has 61 characters of JSON, padded to 64, and 4 binary bytes: 12 + 8
    // + 64 + 8 + 4 = 96. The binary part gets no padding, so binBytes should be a multiple of 4.
    const uint32_t total = static_cast<uint32_t>(12 + 8 + json.size() + 8 + bin.size());
    return "glTF" + u32(2) + u32(total) + u32(static_cast<uint32_t>(json.size())) + "JSON" + json +
           u32(static_cast<uint32_t>(bin.size())) + std::string("BIN\0", 4) + bin;
}

class GltfReader : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name keep test processes that run side by side out of each other's
        // files.
        dir = fs::temp_directory_path() /
              ("corvane-gltf-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string put(const std::string& name, const std::string& bytes) {
        const std::string f = (dir / name).string();
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before the caller loads it.
        std::ofstream(f, std::ios::binary) << bytes;
        return f;
    }
    fs::path dir;
};

}  // namespace

TEST_F(GltfReader, ANodeGraphThatIsNoForestOrNestsTooDeepIsRefused) {
    // Node i lists node i+1 twice, so a reader that copied it as a tree would make 2^29 copies of
    // the last node from 30 entries.
    std::string dag = "[";
    for (int i = 0; i < 30; ++i)
        dag += (i ? "," : "") + (i < 29 ? "{\"children\": [" + std::to_string(i + 1) + ", " +
                                              std::to_string(i + 1) + "]}"
                                        : "{}");
    dag += "]";
    std::string chain = "[";
    for (int i = 0; i < 100; ++i)
        chain +=
            (i ? "," : "") + (i < 99 ? "{\"children\": [" + std::to_string(i + 1) + "]}" : "{}");
    chain += "]";
    // The brackets balance, so the text is valid JSON and only its depth can be the reason for
    // refusal.
    std::string deepExtras = R"({"asset": {"version": "2.0"}, "nodes": [{"extras": )";
    for (int i = 0; i < 100000; ++i) deepExtras += "[";
    for (int i = 0; i < 100000; ++i) deepExtras += "]";
    deepExtras += "}]}";
    // An empty reason matches whatever message comes, so those cases ask only for a refusal that
    // names the file. Both huge child indices become 0 when cut to 32 bits, which would pass for a
    // link back to the first node.
    struct Case {
        const char* name;
        std::string file;  // .gltf text, or .glb bytes
        bool binary;
        const char* reason;  // a part of the message
    } cases[] = {
        {"its own child", gltf(R"([{"children": [0]}])"), false, "is its own ancestor"},
        {"two nodes children of each other",
         gltf(R"([{"children": [1]}, {"children": [0]}])", "[]"), false, "is its own ancestor"},
        {"a child index past 2^32", gltf(R"([{"children": [1]}, {"children": [4294967296]}])"),
         false, ""},
        {"a child index of 2^40", gltf(R"([{"name": "Root", "children": [1099511627776]}])"), false,
         ""},
        {"30 nodes each listing the next twice", gltf(dag), false, "has more than one parent"},
        {"a scene root that is a child",
         gltf(R"([{"children": [1]}, {}])", R"([{"nodes": [0, 1]}])"), false, "which has a parent"},
        {"a scene root listed twice", gltf(R"([{}])", R"([{"nodes": [0, 0]}])"), false, "twice"},
        {"100 levels of nodes", gltf(chain), false, "deeper than 64 levels"},
        {"100000 nested arrays in extras", deepExtras, false, "nested deeper than"},
        {"a buffer of byteLength 0 beside a binary chunk",
         glb(R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": 0}]})", 4), true, ""},
    };
    for (const Case& c : cases) {
        const std::string f = put(c.binary ? "case.glb" : "case.gltf", c.file);
        ModelNodes nodes;
        std::string error;
        EXPECT_FALSE(nodes.load(f, error)) << c.name;
        // rfind with position 0 looks only at the start, so the message has to begin with the
        // path.
        EXPECT_EQ(error.rfind(f + ": not a readable glTF file", 0), 0u)
            << c.name << " gave: " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << " gave: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name << ": one line: " << error;
    }
}

TEST_F(GltfReader, AForestLoadsWithItsRootsAndChildren) {
    const std::string f =
        put("ok.gltf", gltf(R"([{"name": "Body", "children": [1, 2]}, {"name": "Rotor"},
                                                   {"name": "Tail"}, {"name": "Loose"}])"));
    ModelNodes nodes;
    std::string error;
    ASSERT_TRUE(nodes.load(f, error)) << error;
    ASSERT_EQ(nodes.nodes.size(), 4u);
    // The default scene lists node 0 alone: "Loose" has no parent, counts among the four nodes and
    // is still no root.
    EXPECT_EQ(nodes.roots, std::vector<int>{0});
    EXPECT_EQ(nodes.nodes[0].children, (std::vector<int>{1, 2}));
}

TEST_F(GltfReader, ABufferFileThatIsNoRegularFileIsRefused) {
    // A read of /dev/zero never reaches an end, so a reader that loaded the whole file before
    // comparing it with byteLength 16 would not come back.
    fs::create_symlink("/dev/zero", dir / "zero.bin");
    const std::string f = put("zero.gltf", R"({"asset": {"version": "2.0"},
        "buffers": [{"uri": "zero.bin", "byteLength": 16}]})");
    ModelNodes nodes;
    std::string error;
    EXPECT_FALSE(nodes.load(f, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}
