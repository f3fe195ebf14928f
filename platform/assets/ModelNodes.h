#pragma once
// The node tree of a glTF model (names, hierarchy, local transforms, which nodes carry a
// mesh), read once per model so that scenes can expand a model into objects.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct ModelNode {
    std::string name;
    Vec3 position{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    Vec3 scale{1.f};
    bool hasMesh = false;
    std::vector<int> children;  // indices into ModelNodes::nodes
};

struct ModelNodes {
    std::vector<ModelNode> nodes;
    std::vector<int> roots;  // the scene's root nodes
    std::vector<std::string> clips;

    /// Reads a .glb or .gltf file; false with a message naming the file on any fault.
    bool load(const std::string& file, std::string& error);
};

}  // namespace platform
