#pragma once
// Component types by name, for scene files, spawning and the dump; and the game's
// process-wide values, described like fields so the dump can show them. Filled by
// explicit calls (registerPlatformComponents, the game's installGame).
//
// One call per class: add<T>() takes a component type, the process-wide values a class
// lists with CORVANE_STATICS (FieldList.h), or both at once.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/world/Component.h"
#include "platform/world/Statics.h"

namespace platform {

class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using StaticsDescriber = std::function<void(Fields&)>;

    template <class T>
    void add() {
        constexpr bool component = std::is_base_of_v<Component, T>;
        constexpr bool statics = requires {
            T::kStaticsName;
            T::describeStatics;
            T::kInitialStatics;
        };
        static_assert(component || statics,
                      "add<T>() takes a component type or a class with CORVANE_STATICS");
        if constexpr (component) factories_[T::kTypeName] = [] { return std::make_unique<T>(); };
        if constexpr (statics)
            addStatics(T::kStaticsName, &T::describeStatics, &T::kInitialStatics);
    }
    void add(const std::string& typeName, Factory f) { factories_[typeName] = std::move(f); }
    /// A new component of the named type, or null when the name is unknown.
    std::unique_ptr<Component> create(const std::string& typeName) const;
    bool has(const std::string& typeName) const { return factories_.count(typeName) != 0; }

    /// Process-wide values of a class; the dump lists them as "Class.field". With
    /// `initial`, restoreStatics() can put them back.
    void addStatics(const std::string& className, StaticsDescriber d,
                    const StaticsSnapshot* initial = nullptr);
    const std::vector<std::pair<std::string, StaticsDescriber>>& statics() const {
        return statics_;
    }
    /// Every registered class's process-wide values as the program started.
    void restoreStatics() const;

  private:
    std::map<std::string, Factory> factories_;
    std::vector<std::pair<std::string, StaticsDescriber>> statics_;
    std::vector<const StaticsSnapshot*> initial_;
};

}  // namespace platform
