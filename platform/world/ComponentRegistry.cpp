#include "platform/world/ComponentRegistry.h"

namespace platform {

std::unique_ptr<Component> ComponentRegistry::create(const std::string& typeName) const {
    auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : it->second();
}

void ComponentRegistry::addStatics(const std::string& className, StaticsDescriber d) {
    for (auto& s : statics_) {
        if (s.first == className) {
            s.second = std::move(d);
            return;
        }
    }
    statics_.emplace_back(className, std::move(d));
}

}  // namespace platform
