/*
 * Builds components by type name and keeps each class's statics describer beside its optional
 * starting snapshot; statics_ and initial_ share indexes, so they must grow together.
 */
#include "platform/world/ComponentRegistry.h"

namespace platform {

std::unique_ptr<Component> ComponentRegistry::create(const std::string& typeName) const {
    auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : it->second();
}

void ComponentRegistry::addStatics(const std::string& className, StaticsDescriber d,
                                   const StaticsSnapshot* initial) {
    // Adding a class name again replaces its entry in place, so it keeps its position.
    for (size_t i = 0; i < statics_.size(); ++i) {
        if (statics_[i].first == className) {
            statics_[i].second = std::move(d);
            initial_[i] = initial;
            return;
        }
    }
    statics_.emplace_back(className, std::move(d));
    initial_.push_back(initial);
}

void ComponentRegistry::restoreStatics() const {
    for (const StaticsSnapshot* s : initial_)
        if (s) s->restore();
}

}  // namespace platform
