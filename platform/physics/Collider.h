#pragma once
// The shape an object has for the simulation and the queries. Without a rigid body on the
// object or above it a collider is static; with one it is part of that body. A trigger
// never pushes: it reports enter and exit instead. Sizes follow the object's scale.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/world/Component.h"

namespace platform {

class PhysicsWorld;
struct ColliderState;

enum class ColliderShape { Box, Sphere, Capsule, Mesh, Terrain };

class Collider : public Component {
  public:
    ~Collider() override;

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    virtual ColliderShape shape() const = 0;
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on);
    /// Offset of the shape in the object's own frame (scaled with the object).
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& c);

    /// Order of registration with the physics world: events and overlaps follow it.
    uint64_t serial() const { return serial_; }

  protected:
    /// A field that shapes the collider changed: rebuilt at the next step.
    void changed();

  private:
    friend class PhysicsWorld;
    friend struct PhysicsImpl;
    Vec3 center_{0.f};
    bool isTrigger_ = false;
    PhysicsWorld* physics_ = nullptr;
    ColliderState* state_ = nullptr;
    uint64_t serial_ = 0;
};

}  // namespace platform
