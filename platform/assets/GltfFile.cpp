#include <tiny_gltf.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/assets/GltfFilePrivate.h"
#include "platform/core/JsonText.h"
#include "platform/core/Limits.h"

namespace platform {

namespace {

constexpr size_t kGlbHeader = 12, kChunkHeader = 8;

uint32_t readU32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;  // glb is little-endian, as is every machine we run on
}

// The JSON part of the file: all of a .gltf, the first chunk of a .glb ("" when the
// header is broken; the library then says why).
std::string_view jsonPart(const std::string& bytes, bool binary) {
    if (!binary) return bytes;
    if (bytes.size() < kGlbHeader + kChunkHeader) return {};
    const size_t length = readU32(bytes, kGlbHeader);
    if (length > bytes.size() - kGlbHeader - kChunkHeader) return {};
    return std::string_view(bytes).substr(kGlbHeader + kChunkHeader, length);
}

// Every node has at most one parent and the tree under each root ends: the node graph is
// a forest, so walking it from the roots visits each node once.
bool checkNodeForest(const tinygltf::Model& model, std::string& why) {
    const size_t n = model.nodes.size();
    if (n > limits::kModelNodes) {
        why = std::to_string(n) + " nodes, more than " + std::to_string(limits::kModelNodes);
        return false;
    }
    auto nodeName = [&](size_t i) {
        return "node " + std::to_string(i) +
               (model.nodes[i].name.empty() ? "" : " \"" + model.nodes[i].name + "\"");
    };
    std::vector<int> parent(n, -1);
    for (size_t i = 0; i < n; ++i) {
        for (int c : model.nodes[i].children) {
            if (c < 0 || static_cast<size_t>(c) >= n) {
                why = nodeName(i) + " has a child index out of range";
                return false;
            }
            if (parent[static_cast<size_t>(c)] >= 0) {
                why = nodeName(static_cast<size_t>(c)) + " has more than one parent";
                return false;
            }
            parent[static_cast<size_t>(c)] = static_cast<int>(i);
        }
    }
    // Depth of every node from its root, walked without recursion; a node never reached
    // from a root lies on a cycle.
    std::vector<int> depth(n, -1);
    std::vector<size_t> open;
    for (size_t i = 0; i < n; ++i)
        if (parent[i] < 0) {
            depth[i] = 1;
            open.push_back(i);
        }
    size_t reached = 0;
    while (!open.empty()) {
        const size_t i = open.back();
        open.pop_back();
        ++reached;
        if (depth[i] > limits::kModelDepth) {
            why = nodeName(i) + " lies deeper than " + std::to_string(limits::kModelDepth) +
                  " levels";
            return false;
        }
        for (int c : model.nodes[i].children) {
            depth[static_cast<size_t>(c)] = depth[i] + 1;
            open.push_back(static_cast<size_t>(c));
        }
    }
    if (reached != n) {
        for (size_t i = 0; i < n; ++i)
            if (depth[i] < 0) {
                why = nodeName(i) + " is its own ancestor";
                break;
            }
        return false;
    }
    for (size_t s = 0; s < model.scenes.size(); ++s) {
        std::vector<bool> listed(n, false);
        for (int r : model.scenes[s].nodes) {
            if (r < 0 || static_cast<size_t>(r) >= n) {
                why = "scene " + std::to_string(s) + " has a node index out of range";
                return false;
            }
            if (parent[static_cast<size_t>(r)] >= 0 || listed[static_cast<size_t>(r)]) {
                why = "scene " + std::to_string(s) + " lists " + nodeName(static_cast<size_t>(r)) +
                      (listed[static_cast<size_t>(r)] ? " twice" : ", which has a parent");
                return false;
            }
            listed[static_cast<size_t>(r)] = true;
        }
    }
    return true;
}

// Buffers and images a .gltf names by file: regular files only, so that a name of a FIFO
// or of /dev/zero cannot stall the load.
bool readReferencedFile(std::vector<unsigned char>* out, std::string* err, const std::string& path,
                        void* user) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (err) *err += "\"" + path + "\" is not a regular file\n";
        return false;
    }
    return tinygltf::ReadWholeFile(out, err, path, user);
}

// A file may say that it cannot be understood without some extension (compressed meshes,
// say). The only one we read is the quantisation of vertex attributes; any other means
// data we would misread, so the file is refused by name instead.
bool checkRequiredExtensions(const tinygltf::Model& model, std::string& why) {
    for (const std::string& e : model.extensionsRequired)
        if (e != "KHR_mesh_quantization") {
            why = "it needs the extension " + e + ", which this game does not read";
            return false;
        }
    return true;
}

std::string oneLine(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    for (size_t at = s.find('\n'); at != std::string::npos; at = s.find('\n', at))
        s.replace(at, 1, "; ");
    return s;
}

}  // namespace

bool readGltfFile(const std::string& file, tinygltf::Model& out, std::string& error) {
    const std::string fault = file + ": not a readable glTF file";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = fault + ": not a regular file";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    if (!in) {
        error = fault + ": cannot be read";
        return false;
    }
    const std::string bytes = ss.str();
    if (bytes.size() > 0xffffffffu) {
        error = fault + ": larger than 4 GB";
        return false;
    }
    const bool binary = file.size() > 4 && file.compare(file.size() - 4, 4, ".glb") == 0;
    if (!jsonDepthWithin(jsonPart(bytes, binary), limits::kJsonDepth)) {
        error =
            fault + ": JSON nested deeper than " + std::to_string(limits::kJsonDepth) + " levels";
        return false;
    }
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({&tinygltf::FileExists, &tinygltf::ExpandFilePath, &readReferencedFile,
                           &tinygltf::WriteWholeFile, nullptr});
    std::string err, warn;
    const std::string baseDir = std::filesystem::path(file).parent_path().string();
    bool ok = false;
    try {
        // The library throws on some inconsistent files (a buffer of byteLength 0 beside a
        // binary chunk); that is a broken model like any other.
        ok = binary ? loader.LoadBinaryFromMemory(
                          &out, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<unsigned int>(bytes.size()), baseDir)
                    : loader.LoadASCIIFromString(&out, &err, &warn, bytes.data(),
                                                 static_cast<unsigned int>(bytes.size()), baseDir);
    } catch (const std::exception& e) {
        ok = false;
        err = e.what();
    }
    if (ok && (!checkNodeForest(out, err) || !checkRequiredExtensions(out, err))) ok = false;
    if (!ok) {
        err = oneLine(err);
        error = fault + (err.empty() ? "" : ": " + err);
    }
    return ok;
}

}  // namespace platform
