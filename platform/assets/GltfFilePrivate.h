#pragma once
// Reading a glTF file (.glb binary or .gltf text) for the engine's model users: the scene
// loader's node trees, the renderer's meshes, mesh colliders and animation clips.
#include <tiny_gltf.h>

#include <string>

namespace platform {

/// False with "<file>: not a readable glTF file[: reason]" in `error`.
bool readGltfFile(const std::string& file, tinygltf::Model& out, std::string& error);

}  // namespace platform
