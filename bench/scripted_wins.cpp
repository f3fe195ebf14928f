// A mission won from its start by its checked-in script, headless, as fast as the machine
// runs it: the whole game (scripts, physics, particles, the GUI passes) with no window and
// no audio device, every frame 1/60 s of game time.
//
//   ScriptedWin/MissionN      one run of the mission's winning script per iteration (with
//                             the seed its script was written with)
//
// Counters: timesRealTime, the game seconds played per wall-clock second (the goal is 100
// or more); timesRealTimeCpu, the same per second of the process's processor time, which a
// busy machine disturbs less; gameSeconds, how long the win takes in the game; frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "game/GameScripts.h"
#include "platform/app/App.h"
#include "platform/world/World.h"

using namespace platform;

namespace {

const std::filesystem::path kSource = CORVANE_SOURCE_DIR;

void BM_ScriptedWin(benchmark::State& state, const char* mission, const char* script, int seed) {
    double gameSeconds = 0.0, wallSeconds = 0.0, cpuSeconds = 0.0;
    long frames = 0;
    for (auto _ : state) {
        AppOptions o;
        o.headless = true;
        o.scene = mission;
        o.assetDir = CORVANE_ASSET_DIR;
        o.dataDir = (std::filesystem::temp_directory_path() / "corvane-bench-scripted").string();
        std::filesystem::remove_all(o.dataDir);
        o.fixedDt = 0.0166667;
        o.seedSet = true;
        o.seed = static_cast<uint64_t>(seed);
        o.inputFile = (kSource / script).string();
        auto app = std::make_unique<App>(o);
        installGame(*app);
        const auto t0 = std::chrono::steady_clock::now();
        const std::clock_t c0 = std::clock();
        if (app->start() != App::kOk) {
            state.SkipWithError(app->error().c_str());
            return;
        }
        long n = 0;
        while (app->frame()) ++n;
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpuSeconds += static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
        gameSeconds += n * o.fixedDt;
        frames += n;
    }
    state.counters["timesRealTime"] = gameSeconds / wallSeconds;
    state.counters["timesRealTimeCpu"] = gameSeconds / cpuSeconds;
    state.counters["gameSeconds"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["frames"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(BM_ScriptedWin, Mission1, "Mission1", "tests/game/mission1/Mission1-win.txt", 3)
    ->Name("ScriptedWin/Mission1")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ScriptedWin, Mission2, "Mission2", "tests/game/campaign/Mission2-win.txt", 3)
    ->Name("ScriptedWin/Mission2")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ScriptedWin, Mission3, "Mission3", "tests/game/campaign/Mission3-win.txt", 3)
    ->Name("ScriptedWin/Mission3")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ScriptedWin, Mission4, "Mission4", "tests/game/campaign/Mission4-win.txt", 3)
    ->Name("ScriptedWin/Mission4")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ScriptedWin, Mission5, "Mission5", "tests/game/campaign/Mission5-win.txt", 5)
    ->Name("ScriptedWin/Mission5")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ScriptedWin, Mission6, "Mission6", "tests/game/campaign/Mission6-win.txt", 6)
    ->Name("ScriptedWin/Mission6")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ScriptedWin, Mission7, "Mission7", "tests/game/campaign/Mission7-win.txt", 7)
    ->Name("ScriptedWin/Mission7")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ScriptedWin, Mission8, "Mission8", "tests/game/campaign/Mission8-win.txt", 8)
    ->Name("ScriptedWin/Mission8")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK_MAIN();
