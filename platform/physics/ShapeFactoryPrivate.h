#pragma once
// Builds Bullet shapes from colliders; keeps the meshes read from models for reuse.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsPrivate.h"

namespace platform {

class ShapeFactory {
  public:
    /// Builds the shape of a collider at a scale; null (and a message) when it cannot be made.
    /// `forBody`: a non-convex mesh becomes its convex hull.
    std::unique_ptr<BuiltShape> build(const Collider& c, const Vec3& scale, bool forBody,
                                      const Resources* resources, std::string& error);
    void clear() { meshes_.clear(); }

  private:
    struct MeshData {
        std::vector<Vec3> vertices;
        std::vector<int> indices;
        bool ok = false;
        std::string error;
    };
    const MeshData& mesh(const std::string& file, const std::string& node);
    std::map<std::pair<std::string, std::string>, MeshData> meshes_;
};

}  // namespace platform
