#pragma once
// Reads the values of one component out of a scene file without building the scene: the
// level selection names each mission from the mission's own file.
#include <map>
#include <string>

namespace platform {

class Resources;

class ScenePeek {
  public:
    /// The fields of the first component of `type` in the scene `scene` (its objects and
    /// their children in file order): strings as they stand, numbers and flags as JSON
    /// text. Empty when the scene is missing or unreadable or has no such component (a line
    /// in the log then says which). A file is read once and its answer kept.
    static std::map<std::string, std::string> componentFields(const Resources& resources,
                                                              const std::string& scene,
                                                              const std::string& type);
};

}  // namespace platform
