#pragma once
// The world state as JSON, written when a run ends (--dump) or on a script's "dump":
// {"frame", "time", "timeScale", "scene": {"name", "buildIndex"}, "statics",
//  "prefs", "objects": [{"path", "name", "tag", "active", "position", "euler",
//  "components": {"TypeName": {field: value}}}]}
// Objects are listed in creation order, inactive ones too.
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

class World;
class ComponentRegistry;
class Prefs;

class WorldDump {
  public:
    static nlohmann::json build(World& world, const ComponentRegistry& registry, const Prefs* prefs,
                                const std::string& sceneName, int buildIndex);
    /// Writes the dump to a file (temporary file and rename); false with a log line.
    /// The temporary file never outlives a failed write.
    static bool write(const std::string& file, const nlohmann::json& dump);
    /// Removes the temporary file an earlier run left for `file` (one killed mid-write).
    static void removeLeftover(const std::string& file);

  private:
    static std::string leftoverOf(const std::string& file);
};

}  // namespace platform
