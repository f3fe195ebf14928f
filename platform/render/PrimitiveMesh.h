#pragma once
// A renderer of a simple shape made in code, for test scenes and stand-ins until a model
// exists: "box", "sphere", "cylinder" or "plane", of a size in metres and one colour
// (the material's "_Color" multiplies it, so its `color` field tints it as well).
#include "platform/render/MeshRenderer.h"

namespace platform {

class PrimitiveMesh : public MeshRenderer {
    CORVANE_COMPONENT(PrimitiveMesh)

  public:
    std::string shape = "box";
    Vec3 size{1.f};
    Color shapeColor{1.f};

    void describe(Fields& f) override;
    void onCreate() override;
    /// Builds (or takes from the shared cache) the shape's mesh for the current fields.
    void rebuild();
    /// The shape's mesh, rebuilt when shape, size or colour changed since the last call.
    const MeshHandle& mesh() override;

  private:
    std::string builtShape_;
    Vec3 builtSize_{-1.f};
    Color builtColor_{-1.f};
};

}  // namespace platform
