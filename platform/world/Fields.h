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

class Fields {
public:
    virtual ~Fields() = default;

    virtual void field(const char* name, bool& v) = 0;
    virtual void field(const char* name, int& v) = 0;
    virtual void field(const char* name, float& v) = 0;
    virtual void field(const char* name, std::string& v) = 0;
    virtual void field(const char* name, Vec2& v) = 0;
    virtual void field(const char* name, Vec3& v) = 0;
    virtual void field(const char* name, Vec4& v) = 0;
    virtual void field(const char* name, Quat& v) = 0;
    virtual void field(const char* name, Ref<Object>& v) = 0;
    virtual void field(const char* name, ComponentSlot& v) = 0;
    virtual void field(const char* name, TemplateRef& v) = 0;
    virtual void field(const char* name, AssetRef& v) = 0;
    virtual void field(const char* name, std::vector<float>& v) = 0;
    virtual void field(const char* name, std::vector<std::string>& v) = 0;
    virtual void field(const char* name, std::vector<Vec3>& v) = 0;
    virtual void field(const char* name, std::vector<Ref<Object>>& v) = 0;
    virtual void field(const char* name, std::vector<AssetRef>& v) = 0;
    virtual void field(const char* name, std::vector<TemplateRef>& v) = 0;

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

}  // namespace platform
