#pragma once
// An object of a scene: a name, one tag, an active flag, a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/world/Component.h"
#include "platform/world/SkippingRange.h"
#include "platform/world/Transform.h"

namespace platform {

class World;

class Object : public Referable {
  public:
    Object(World& world, std::string name);
    ~Object();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(const std::string& tag);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }
    Ref<Object> ref() { return Ref<Object>(this); }
    /// "Root/Child/Grandchild" from the scene root.
    std::string path() const;
    /// Removal was asked for; the object goes at the end of the phase.
    bool isRemoved() const { return removed_; }

    template <class T, class... A>
    T& addComponent(A&&... args) {
        return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<A>(args)...)));
    }
    /// Adds a component; in a running scene its creation step runs at once.
    Component& addComponent(std::unique_ptr<Component> c);

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (!c->removed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    Component* getComponent(std::string_view typeName) const;
    /// The components of type T (or derived from it), not removed, in the order added. A
    /// view over the object's own list: nothing is copied, and components added while it is
    /// walked are seen.
    template <class T>
    struct PickComponent {
        static T* at(const std::vector<std::unique_ptr<Component>>& v, size_t i) {
            return v[i]->removed_ ? nullptr : dynamic_cast<T*>(v[i].get());
        }
    };
    template <class T>
    using ComponentsOf = SkippingRange<std::vector<std::unique_ptr<Component>>, PickComponent<T>>;
    template <class T>
    ComponentsOf<T> getComponents() const {
        return ComponentsOf<T>(components_);
    }
    /// This object first, then its descendants depth-first; inactive ones only if asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->object().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Order of creation in the world: scene order, then spawn order.
    uint64_t order() const { return order_; }

  private:
    friend class World;
    friend class Transform;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : getComponents<T>()) out.push_back(t);
        for (Transform* c : transform_.children())
            c->object().collectInChildren<T>(out, includeInactive);
    }
    void hierarchyChanged();
    void refreshActive();

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool removed_ = false;
    bool inWorld_ = false;  // false for objects of templates not yet placed
    uint64_t order_ = 0;
    size_t slot_ = 0;  // where the world's list last held it (a hint for removal)
};

template <class T>
requires std::is_base_of_v<Component, T>
void Fields::operator()(const char* name, Ref<T>& v) {
    struct Slot final : ComponentSlot {
        Ref<T>& ref;
        explicit Slot(Ref<T>& r) : ref(r) {}
        Component* get() const override { return ref.get(); }
        bool set(Component* c) override {
            if (!c) {
                ref.reset();
                return true;
            }
            T* t = dynamic_cast<T*>(c);
            if (!t) return false;
            ref = Ref<T>(t);
            return true;
        }
        Component* findOn(Object& o) const override { return o.getComponent<T>(); }
        const char* typeName() const override { return T::kTypeName; }
    } slot(v);
    field(name, slot);
}

}  // namespace platform
