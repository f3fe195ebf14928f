// Fuzz target: a mission recipe, built by the mission-scene generator against the game's
// kits and terrain recipes. A recipe either gives a scene or stops with its reason; it
// never crashes the build, and the same recipe gives the same scene.
#include "missionscene/MissionSceneBuilder.h"
#include "platform/core/JsonText.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static missionscene::KitLibrary kits(CORVANE_SOURCE_DIR "/content/missions/kits");
    nlohmann::json recipe;
    std::string reason;
    // The generator reads recipes as the game reads scenes: depth and numbers checked.
    if (!platform::parseJsonText(std::string_view(reinterpret_cast<const char*>(data), size), recipe, reason)) return 0;
    try {
        missionscene::MissionSceneBuilder first(CORVANE_SOURCE_DIR "/content/terrain", kits);
        const nlohmann::json scene = first.build(recipe);
        missionscene::MissionSceneBuilder second(CORVANE_SOURCE_DIR "/content/terrain", kits);
        if (second.build(recipe) != scene) __builtin_trap();
    } catch (const std::exception& e) {
        if (!*e.what()) __builtin_trap();  // a fault is said, never blank
    }
    return 0;
}
