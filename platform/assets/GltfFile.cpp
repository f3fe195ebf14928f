#include "platform/assets/GltfFilePrivate.h"

#include <tiny_gltf.h>

namespace platform {

bool readGltfFile(const std::string& file, tinygltf::Model& out, std::string& error) {
    tinygltf::TinyGLTF loader;
    std::string err, warn;
    const bool binary = file.size() > 4 && file.compare(file.size() - 4, 4, ".glb") == 0;
    const bool ok = binary ? loader.LoadBinaryFromFile(&out, &err, &warn, file)
                           : loader.LoadASCIIFromFile(&out, &err, &warn, file);
    if (!ok) error = file + ": not a readable glTF file" + (err.empty() ? "" : ": " + err);
    return ok;
}

}  // namespace platform
