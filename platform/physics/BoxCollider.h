#pragma once
// A box centred on center() with edges along the object's axes.
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider final : public Collider {
    CORVANE_COMPONENT(BoxCollider)
  public:
    void describe(Fields& f) override;
    ColliderShape shape() const override { return ColliderShape::Box; }
    /// Edge lengths in the object's frame, before scale.
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& s) {
        size_ = s;
        changed();
    }

  private:
    Vec3 size_{1.f};
};

}  // namespace platform
