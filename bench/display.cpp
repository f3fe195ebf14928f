// The display settings in a window at 1280x720 (run under xvfb-run, or with
// SDL_VIDEODRIVER=offscreen when there is no X server): every frame drawn and shown,
// through the app's own window and settings file.
//
//   FrameCap/N        the main menu (light enough to pass 60 frames a second without a
//                     GPU) with at most N frames a second (0: no limit), vsync off: the
//                     frames' rate (fps) should not pass N
//   RenderScale/P     Mission 1 from its start with its 3D view at P % of the window's size, no
//                     cap: what the scale saves (ms per frame); RenderScale/100 is the
//                     baseline of the same run
//
// Counters: fps, and msPerFrame with its slowest frame (worstMs).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/GameScripts.h"
#include "platform/app/App.h"

using namespace platform;

namespace {

std::unique_ptr<App> startWindow(const std::string& scene, const std::string& settings,
                                 benchmark::State& state) {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const auto dir = std::filesystem::temp_directory_path() / "corvane-bench-display";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "settings.json") << settings;
    AppOptions o;
    o.headless = false;
    o.scene = scene;
    o.assetDir = CORVANE_ASSET_DIR;
    o.dataDir = dir.string();
    o.width = 1280;
    o.height = 720;
    o.seedSet = true;
    o.seed = 1;
    o.fixedDt = 1.0 / 60.0;
    auto app = std::make_unique<App>(o);
    installGame(*app);
    if (app->start() != App::kOk) {
        state.SkipWithError(("no window: " + app->error()).c_str());
        return nullptr;
    }
    for (int i = 0; i < 30; ++i) app->frame();  // shaders compiled, the first frames past
    return app;
}

void timeFrames(App& app, benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    long frames = 0;
    double worst = 0.0;
    const auto t0 = Clock::now();
    for (auto _ : state) {
        const auto a = Clock::now();
        app.frame();
        worst = std::max(worst, std::chrono::duration<double>(Clock::now() - a).count());
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    state.counters["fps"] = static_cast<double>(frames) / seconds;
    state.counters["msPerFrame"] = 1000.0 * seconds / static_cast<double>(std::max(1L, frames));
    state.counters["worstMs"] = 1000.0 * worst;
}

void FrameCap(benchmark::State& state) {
    const int cap = static_cast<int>(state.range(0));
    auto app = startWindow("MainMenu",
                           R"({"vsync": false, "frameCap": )" + std::to_string(cap) + "}", state);
    if (app) timeFrames(*app, state);
}
BENCHMARK(FrameCap)
    ->Arg(30)
    ->Arg(60)
    ->Arg(0)
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void RenderScale(benchmark::State& state) {
    const double scale = static_cast<double>(state.range(0)) / 100.0;
    auto app = startWindow(
        "Mission1", R"({"vsync": false, "renderScale": )" + std::to_string(scale) + "}", state);
    if (app) timeFrames(*app, state);
}
BENCHMARK(RenderScale)
    ->Arg(100)
    ->Arg(70)
    ->Arg(50)
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
