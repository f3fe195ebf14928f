// Fuzz target: a mission recipe, as a player's recipe meets the game: through the custom
// missions' reader (its size and depth limits), then the mission-scene generator against
// the kits and terrain recipes of the built asset tree. A recipe either gives a scene or
// stops with its one-line reason; it never crashes the game, the same recipe gives the
// same scene, and no scene holds more than the generator's limits allow.
#include "game/custom/CustomMissions.h"
#include "missionscene/MissionSceneBuilder.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using missionscene::MissionSceneBuilder;
    const std::string text(reinterpret_cast<const char*>(data), size);
    nlohmann::json first, second;
    std::string reason;
    if (!CustomMissions::BuildText(text, CORVANE_ASSET_DIR, first, reason)) {
        if (reason.empty()) __builtin_trap();  // a fault is said, never blank
        return 0;
    }
    if (!CustomMissions::BuildText(text, CORVANE_ASSET_DIR, second, reason) || second != first)
        __builtin_trap();
    // The cast, scenery, points, routes, placed objects and scatter, each within its limit.
    const size_t most = 64 + MissionSceneBuilder::kMaxScenery * 3 +
                        MissionSceneBuilder::kMaxPoints +
                        MissionSceneBuilder::kMaxRoutes * MissionSceneBuilder::kMaxRoutePoints +
                        MissionSceneBuilder::kMaxObjects + MissionSceneBuilder::kMaxScattered;
    if (first["objects"].size() > most) __builtin_trap();
    return 0;
}
