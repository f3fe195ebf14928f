#pragma once
// Reading a glTF file (.glb binary or .gltf text) for the engine's model users: the scene
// loader's node trees, the renderer's meshes, mesh colliders and animation clips. Callers
// include <tiny_gltf.h> in their .cpp; this header names the model type only.
#include <string>

namespace tinygltf {
class Model;
}  // namespace tinygltf

namespace platform {

/// False with "<file>: not a readable glTF file[: reason]" in `error`.
bool readGltfFile(const std::string& file, tinygltf::Model& out, std::string& error);

}  // namespace platform
