#pragma once
// Turns a mission recipe (content/missions/<Name>.json) into the scene file of the build:
// the air and the sun, the terrain and its distant scenery, the mission's fixed cast (the
// helicopters, the camera, the mission GUI, the flight area; the kit "MissionBase"), its
// points and routes, the enemies and buildings it places, and the props it scatters by
// seed, every one standing on the terrain's height where it is put. The README's section
// "Mission recipes" is the format.
#include <glm/glm.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "missionscene/KitLibrary.h"
#include "platform/assets/Heightmap.h"
#include "terrain/TerrainRecipe.h"

namespace missionscene {

class MissionSceneBuilder {
  public:
    /// `terrainDir` holds the terrain recipes (content/terrain), `kits` the kit files.
    MissionSceneBuilder(std::string terrainDir, KitLibrary& kits)
        : terrainDir_(std::move(terrainDir)), kits_(kits) {}

    /// The scene of the recipe; throws with where in the recipe the fault lies.
    json build(const json& recipe);

    static constexpr float kFlightRadius = 600.f;  // the helicopter is held within it

    // What a recipe may hold. Players share recipes, so a recipe is anyone's text: each
    // count is held well above what a mission needs, and so is the work of building it.
    static constexpr size_t kMaxName = 64;  ///< characters of an object, point or route name
    static constexpr size_t kMaxText =
        300;  ///< characters of the objective and of each briefing line
    static constexpr size_t kMaxObjects = 400;       ///< entries of "objects"
    static constexpr size_t kMaxPoints = 200;        ///< named points
    static constexpr size_t kMaxRoutes = 16;         ///< routes...
    static constexpr size_t kMaxRoutePoints = 32;    ///< ...of 2 to this many points each
    static constexpr size_t kMaxScenery = 16;        ///< distant scenery pieces
    static constexpr size_t kMaxScatterGroups = 32;  ///< entries of "scatter"
    static constexpr int kMaxScatterCount = 2000;    ///< props of one scatter entry
    static constexpr int kMaxScattered = 5000;       ///< props scattered in all
    static constexpr long kScatterTries = 200000;    ///< places tried for them in all

  private:
    struct Obstacle {
        glm::vec2 at;
        float radius;
    };
    struct Segment {
        glm::vec2 a, b;
    };

    float ground(float x, float z) const;
    glm::vec3 place(const json& at, float above, const std::string& where) const;
    void loadTerrain(const std::string& name);
    void addPoints(const json& points, json& out);
    void addRoutes(const json& routes, json& out);
    void addObject(const json& entry, const std::string& where, json& out);
    void addScatter(const json& group, unsigned seed, const std::string& where, json& out);
    std::string autoName(const std::string& kit);
    const Kit& kit(const std::string& name, const std::string& where);
    void claimName(const std::string& name, const std::string& where);
    bool clearOf(const glm::vec2& p, float clear) const;

    std::string terrainDir_;
    KitLibrary& kits_;
    terrain::TerrainRecipe terrain_;
    platform::Heightmap map_;
    glm::vec2 centre_{0.f};
    std::set<std::string> names_;
    std::map<std::string, int> nextAuto_;  // kit -> the number its next automatic name tries first
    std::set<std::string> points_;
    std::vector<std::pair<std::string, size_t>> routes_;  // name, point count
    std::vector<Obstacle> obstacles_;
    std::vector<Segment> lanes_;  // routes the props keep clear of
    long tries_ = 0;              // places tried for them so far
};

}  // namespace missionscene
