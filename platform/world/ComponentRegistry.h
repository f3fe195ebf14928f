#pragma once
// Component types by name, for scene files, spawning and the dump; and the game's
// process-wide values, described like fields so the dump can show them. Filled by
// explicit calls (registerPlatformComponents, the game's registerGameScripts).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/world/Component.h"

namespace platform {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using StaticsDescriber = std::function<void(Fields&)>;

    template <class T>
    void add() {
        factories_[T::kTypeName] = [] { return std::make_unique<T>(); };
    }
    void add(const std::string& typeName, Factory f) { factories_[typeName] = std::move(f); }
    /// A new component of the named type, or null when the name is unknown.
    std::unique_ptr<Component> create(const std::string& typeName) const;
    bool has(const std::string& typeName) const { return factories_.count(typeName) != 0; }

    /// Process-wide values of a class; the dump lists them as "Class.field".
    void addStatics(const std::string& className, StaticsDescriber d);
    const std::vector<std::pair<std::string, StaticsDescriber>>& statics() const {
        return statics_;
    }

private:
    std::map<std::string, Factory> factories_;
    std::vector<std::pair<std::string, StaticsDescriber>> statics_;
};

}  // namespace platform
