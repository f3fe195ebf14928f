#pragma once
// A component is a part of an object: a platform part (body, renderer, camera, ...) or a
// behaviour script. Every component class names its type with CORVANE_COMPONENT and lists
// its fields in describe().
#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/world/Fields.h"

namespace platform {

class Object;
class Transform;
class World;

#define CORVANE_COMPONENT(Name)                     \
  public:                                           \
    static constexpr const char* kTypeName = #Name; \
    const char* typeName() const override {         \
        return kTypeName;                           \
    }

class Component : public Referable {
  public:
    Component() = default;
    virtual ~Component() = default;

    virtual const char* typeName() const = 0;
    /// Lists the fields that scene files set and the world dump shows.
    virtual void describe(Fields&) {}

    Object& object() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled, created, not removed, and its object active in the hierarchy.
    bool isLive() const { return live_; }
    bool isRemoved() const { return removed_; }

    // Life hooks. Creation runs once, when the object is first active in a loaded scene
    // (or inside the spawn call). Enable and disable follow the live state.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    virtual bool isScript() const { return false; }

  private:
    friend class World;
    friend class Object;
    Object* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool removed_ = false;
    bool objectRemoved_ = false;  // its object's removal is pending: no more steps
    uint64_t addOrder_ = 0;       // place in the world's per-type lists (see World::components)
};

}  // namespace platform
