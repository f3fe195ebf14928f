// Fuzz target: the glTF model reader, as every user of it reads a model: the node tree
// that scenes expand, the meshes that renderers draw and the animation clips.
#include <unistd.h>

#include <fstream>

#include "platform/anim/ClipLibrary.h"
#include "platform/assets/ModelNodes.h"
#include "platform/core/Log.h"
#include "platform/render/ModelLibrary.h"
#include "tests/fuzz/FuzzTarget.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        setLogSink([](LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const bool binary = size >= 4 && std::string(reinterpret_cast<const char*>(data), 4) == "glTF";
    const std::string file = (fuzz::workDir() / (binary ? "model.glb" : "model.gltf")).string();
    fuzz::writeFile(file, data, size);
    std::string error;
    ModelNodes nodes;
    if (nodes.load(file, error)) {
        ModelLibrary meshes;
        for (const ModelNode& n : nodes.nodes)
            if (n.hasMesh) meshes.nodeMesh(file, n.name, error);
        ClipLibrary::load(file, error);
    }
    return 0;
}
