#pragma once
// A triangle mesh (static) or its convex hull, read from a glTF model.
#include <string>

#include "platform/physics/Collider.h"
#include "platform/world/AssetRef.h"

namespace platform {

class MeshCollider final : public Collider {
    CORVANE_COMPONENT(MeshCollider)
  public:
    void describe(Fields& f) override;
    ColliderShape shape() const override { return ColliderShape::Mesh; }
    /// The model file and, when given, the node whose mesh is used in the node's own frame
    /// (the object expanded from that node); without a node every mesh of the model, placed
    /// by the node tree. Non-convex meshes are static only: on a rigid body their convex hull
    /// stands in, with a warning.
    const AssetRef& model() const { return model_; }
    const std::string& node() const { return node_; }
    bool convex() const { return convex_; }
    void setMesh(const std::string& modelPath, const std::string& node, bool convex) {
        model_.path = modelPath;
        node_ = node;
        convex_ = convex;
        changed();
    }

  private:
    AssetRef model_{AssetKind::Model};
    std::string node_;
    bool convex_ = false;
};

}  // namespace platform
