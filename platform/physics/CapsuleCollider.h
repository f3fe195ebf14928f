#pragma once
// A capsule centred on center(): a cylinder of height - 2 radius with hemispheres at both ends.
#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider final : public Collider {
    CORVANE_COMPONENT(CapsuleCollider)
  public:
    void describe(Fields& f) override;
    ColliderShape shape() const override { return ColliderShape::Capsule; }
    float radius() const { return radius_; }
    void setRadius(float r) {
        radius_ = r;
        changed();
    }
    /// End to end, caps included.
    float height() const { return height_; }
    void setHeight(float h) {
        height_ = h;
        changed();
    }
    /// Axis of the capsule in the object's frame: 0 = x, 1 = y, 2 = z.
    int direction() const { return direction_; }
    void setDirection(int d) {
        direction_ = d;
        changed();
    }

  private:
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

}  // namespace platform
