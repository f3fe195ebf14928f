#pragma once
// The vertex data of a glTF file read into plain numbers, for the renderer's meshes and the
// mesh colliders alike, so that both see a model the same way. Every accessor is checked
// against its buffer; what cannot be read comes back as a reason, never as garbage.
#include <cstdint>
#include <string>
#include <vector>

namespace tinygltf {
class Model;
}  // namespace tinygltf

namespace platform {

/// Vertex attribute `name` (accessor `index`) as `comps` floats per vertex; a colour of
/// three components gets an alpha of 1. Takes float and 8- and 16-bit integers: normalised
/// ones map to [0, 1] or [-1, 1], plain ones keep their value (quantised positions, which
/// their node's transform scales). Colours must be float or normalised unsigned, as glTF
/// has them. False with "NAME: reason" otherwise.
bool readGltfAttribute(const tinygltf::Model& m, const std::string& name, int index, int comps,
                       std::vector<float>& out, std::string& why);

/// Triangle indices (unsigned byte, short or int). False with "indices: reason" otherwise.
bool readGltfIndices(const tinygltf::Model& m, int index, std::vector<uint32_t>& out,
                     std::string& why);

}  // namespace platform
