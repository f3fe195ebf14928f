// What a player's own mission costs the game's start, on the README's worked example (a
// convoy, a launcher, a tower, a soldier, a barracks and sixty trees on Mission 2's plain):
//
//   CustomMissionStart/ours      a recipe found in the cache: read, hashed, its card's words
//                                read, its scene added to the loader (every later start)
//   CustomMissionStart/baseline  the same recipe built: generated (terrain heights and all),
//                                checked by loading it once without running it, written to
//                                the cache (the first start after the recipe changed)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "game/GameScripts.h"
#include "game/custom/CustomMissions.h"
#include "platform/app/PlatformComponents.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoader.h"
#include "platform/core/Log.h"
#include "platform/world/ComponentRegistry.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

const char* kRecipe = R"({"terrain": "Mission2", "seed": 4, "name": "Ridge Raid",
 "setting": "Morning over the olive plain; a supply column is on the move.",
 "objective": "Stop the supply column and destroy the depot's launcher",
 "loses": "The supply column reaches the depot", "parTime": 120,
 "start": {"at": [0, -420], "above": 24, "heading": 0},
 "points": {"DepotYard": [120, 160]},
 "routes": {"Column": {"points": [[-300, -100], [-150, 0], [0, 100], [110, 150]]}},
 "objects": [
  {"kit": "ConvoyTank", "name": "Column", "at": [-300, -100], "route": "Column", "heading": 60},
  {"kit": "LauncherTank", "at": [140, 180], "heading": 200, "clear": 12},
  {"kit": "Wooden_Tower", "at": [100, 190]},
  {"kit": "Rifleman", "at": [130, 150], "rally": "DepotYard"},
  {"kit": "Barracks", "at": [90, 140], "heading": 90}],
 "scatter": [{"kit": "Tree", "count": 60, "scale": [0.8, 1.5]}]})";

struct Setup {
    ComponentRegistry registry;
    Resources resources{CORVANE_ASSET_DIR};
    std::unique_ptr<SceneLoader> loader;
    fs::path dir =
        fs::temp_directory_path() / ("corvane-bench-custom-" + std::to_string(::getpid()));
    Setup() {
        setLogSink([](LogLevel, std::string_view) {});
        registerPlatformComponents(registry);
        registerGameScripts(registry);
        loader = std::make_unique<SceneLoader>(resources, registry);
        fs::create_directories(dir);
        std::ofstream(dir / "Ridge Raid.json") << kRecipe;
    }
    ~Setup() { fs::remove_all(dir); }
    CustomMissions::Entry build() {
        return CustomMissions::Build((dir / "Ridge Raid.json").string(), (dir / "cache").string(),
                                     CORVANE_ASSET_DIR, *loader);
    }
};

void CustomMissionStart_ours(benchmark::State& state) {
    Setup s;
    s.build();
    for (auto _ : state) {
        const CustomMissions::Entry e = s.build();
        if (!e.cached) state.SkipWithError("the recipe was built again");
        benchmark::DoNotOptimize(e);
    }
}

void CustomMissionStart_baseline(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        fs::remove_all(s.dir / "cache");
        const CustomMissions::Entry e = s.build();
        if (e.cached || !e.error.empty()) state.SkipWithError(("not built: " + e.error).c_str());
        benchmark::DoNotOptimize(e);
    }
}

}  // namespace

BENCHMARK(CustomMissionStart_ours)->Name("CustomMissionStart/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(CustomMissionStart_baseline)
    ->Name("CustomMissionStart/baseline")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
