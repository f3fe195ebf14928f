/*
 * Keeps an object's effective active state, tag and components in step with its world. The state
 * is cached in activeInHierarchy_; setActive() and hierarchyChanged() both lead to
 * refreshActive(), which recomputes it from the parent and carries a change to the components
 * first, then down the children. The object owns its components and tells the world of additions,
 * and of tag changes once it is placed.
 */
#include "platform/world/Object.h"

#include <cstring>

#include "platform/world/World.h"

namespace platform {

Object::Object(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

void Object::setTag(const std::string& tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = tag;
    if (inWorld_) world_->tagChanged(*this, old);
}

void Object::setActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    refreshActive();
}

void Object::hierarchyChanged() {
    refreshActive();
}

void Object::refreshActive() {
    const bool parentActive =
        !transform_.parent() || transform_.parent()->object().activeInHierarchy_;
    const bool now = activeSelf_ && parentActive;
    // A child whose own flag is off stays inactive when its parent is switched on, so the walk
    // ends here and its subtree is left alone.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Walked by index because a hook may add components and reallocate the list.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (now && !c.created_ && !c.removed_ && world_->running_ && !world_->prototype_)
            world_->createComponent(c);
        else
            world_->refreshLive(c);
        if (activeInHierarchy_ != now) return;  // a hook switched us again; it has done the rest
    }
    for (size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->object().refreshActive();
}

Component& Object::addComponent(std::unique_ptr<Component> c) {
    Component& ref = *c;
    // Owner and list entry are set before the world hears of it, so a creation step can already
    // find the component through its object.
    c->owner_ = this;
    components_.push_back(std::move(c));
    world_->componentAdded(*this, ref);
    return ref;
}

Component* Object::getComponent(std::string_view typeName) const {
    for (auto& c : components_)
        if (!c->removed_ && typeName == c->typeName()) return c.get();
    return nullptr;
}

std::string Object::path() const {
    std::string p = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent())
        p = t->object().name() + "/" + p;
    return p;
}

}  // namespace platform
