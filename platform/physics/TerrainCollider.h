#pragma once
// A heightfield terrain, exactly the grid the terrain mesh is drawn from.
#include "platform/physics/Collider.h"

namespace platform {

class TerrainCollider final : public Collider {
    CORVANE_COMPONENT(TerrainCollider)
  public:
    void describe(Fields& f) override;
    ColliderShape shape() const override { return ColliderShape::Terrain; }
    /// The grid (terrain/<path>.height); the object's position is its corner and it extends
    /// along +x and +z. Terrain is static.
    const AssetRef& heightfield() const { return heightfield_; }
    void setHeightfield(const std::string& path) {
        heightfield_.path = path;
        changed();
    }

  private:
    AssetRef heightfield_{AssetKind::Heightfield};
};

}  // namespace platform
