#pragma once
// A sphere centred on center().
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider final : public Collider {
    CORVANE_COMPONENT(SphereCollider)
  public:
    void describe(Fields& f) override;
    ColliderShape shape() const override { return ColliderShape::Sphere; }
    /// Before scale; the largest axis of the scale applies.
    float radius() const { return radius_; }
    void setRadius(float r) {
        radius_ = r;
        changed();
    }

  private:
    float radius_ = 0.5f;
};

}  // namespace platform
