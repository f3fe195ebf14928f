#pragma once
// Meshes of glTF models, read once per file and shared by every renderer that shows a
// node of that model (a scene with forty tanks reads the tank file once).
#include <map>
#include <memory>
#include <string>

#include "platform/render/Mesh.h"

namespace platform {

class ModelLibrary {
  public:
    /// The mesh of the node named `node` in the model file, or null with a message in
    /// `error` (file unreadable, no such node, node without triangles).
    MeshHandle nodeMesh(const std::string& file, const std::string& node, std::string& error);
    /// Every model loaded so far is forgotten (tests).
    void clear() { models_.clear(); }

    /// The process-wide library: meshes outlive scene switches.
    static ModelLibrary& shared();

  private:
    struct Model {
        std::string error;  // non-empty when the file could not be read
        std::map<std::string, MeshHandle> nodes;
        std::map<std::string, std::string> nodeErrors;
    };
    std::map<std::string, Model> models_;
};

}  // namespace platform
