#pragma once
// Kits: the pieces a mission is put together from (content/missions/kits/<Name>.json).
// A kit is one scene object ("object") or several ("objects") in the scene-file form, with
// "${param}" in its strings: a string that is exactly "${param}" becomes the parameter's
// value (a name, a vector, a text), one that holds it among other text gets the value
// spliced in ("${name}/Model/Hull"). "params" names each parameter and its kind:
//   "name"   the object's own name (given, or <Kit><n> when the recipe leaves it out)
//   "point"  the name of a point of the recipe ("points")
//   "route"  the name of a four-point route of the recipe ("routes"): ${route}1 .. ${route}4
//   "vector" an array of numbers, "number" one number, "string" a text
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace missionscene {

using nlohmann::json;

struct Kit {
    std::string name;
    std::map<std::string, std::string> params;  // parameter -> kind
    json objects = json::array();               // one entry or several
    bool single = true;                         // "object" (placed by the recipe) or "objects"
};

class KitLibrary {
  public:
    explicit KitLibrary(std::string dir) : dir_(std::move(dir)) {}
    /// The kit of that name, read on first use; throws with the file and the fault.
    const Kit& get(const std::string& name);
    /// The kit's objects with every "${param}" replaced; throws naming the parameter that
    /// has no value.
    static json instantiate(const Kit& kit, const std::map<std::string, json>& values);

  private:
    std::string dir_;
    std::map<std::string, Kit> kits_;
};

}  // namespace missionscene
