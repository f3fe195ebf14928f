#pragma once
// Field reflection. A component lists its fields once in describe(); the same list
// serves scene loading and validation, spawning copies, the world dump and inspectors.
//
//   void describe(Fields& f) override {
//       f("max_Rotor_Force", max_Rotor_Force);
//       f("mCamera", mCamera);            // Ref<Camera>: scene writes the object's path
//   }
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/world/AssetRef.h"

namespace platform {

class Object;
class Component;

/// Type-erased access to a Ref<T> of some component type T.
class ComponentSlot {
  public:
    virtual ~ComponentSlot() = default;
    virtual Component* get() const = 0;
    /// Sets the handle; false (and unchanged) when c is not of the slot's type.
    virtual bool set(Component* c) = 0;
    /// The first component of the slot's type on `o`, or null.
    virtual Component* findOn(Object& o) const = 0;
    virtual const char* typeName() const = 0;
};

// Every type a field can have, once. A new field type is one line here: the visitors
// with a generic visit() take it as it is, and where one cannot (reading a scene file,
// say) the build names the overload still missing.
#define CORVANE_FIELD_TYPES(X)  \
    X(bool)                     \
    X(int)                      \
    X(float)                    \
    X(std::string)              \
    X(Vec2)                     \
    X(Vec3)                     \
    X(Vec4)                     \
    X(Quat)                     \
    X(Ref<Object>)              \
    X(ComponentSlot)            \
    X(TemplateRef)              \
    X(AssetRef)                 \
    X(std::vector<float>)       \
    X(std::vector<std::string>) \
    X(std::vector<Vec3>)        \
    X(std::vector<Ref<Object>>) \
    X(std::vector<AssetRef>)    \
    X(std::vector<TemplateRef>)

class Fields {
  public:
    virtual ~Fields() = default;

#define CORVANE_FIELD_DECLARE(T) virtual void field(const char* name, T& v) = 0;
    CORVANE_FIELD_TYPES(CORVANE_FIELD_DECLARE)
#undef CORVANE_FIELD_DECLARE

    /// A compound type (a GUI style, say) lists its parts through a free function
    /// `describeField(Fields&, const char* name, T&)` beside it, found by argument lookup.
    template <class T>
    void operator()(const char* name, T& v) {
        if constexpr (requires { describeField(*this, name, v); }) {
            describeField(*this, name, v);
        } else if constexpr (std::is_enum_v<T>) {
            int i = static_cast<int>(v);
            field(name, i);
            v = static_cast<T>(i);
        } else {
            field(name, v);
        }
    }
    template <class T>
    requires std::is_base_of_v<Component, T>
    void operator()(const char* name, Ref<T>& v);
};

/// A visitor written once for every field type: each field() goes to the derived class's
/// visit(name, v), a template for the types it treats alike and overloads for the others.
template <class Derived>
class FieldVisitor : public Fields {
  public:
#define CORVANE_FIELD_FORWARD(T)                     \
    void field(const char* name, T& v) final {       \
        static_cast<Derived&>(*this).visit(name, v); \
    }
    CORVANE_FIELD_TYPES(CORVANE_FIELD_FORWARD)
#undef CORVANE_FIELD_FORWARD
};

}  // namespace platform
