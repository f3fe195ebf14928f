// A shipped mission drawn in a window at 1280x720: the whole frame of the game (scripts,
// physics, particles, rendering) with the renderer attached to the app's world.
// Run under xvfb-run, or with SDL_VIDEODRIVER=offscreen when there is no X server.
//
//   RenderMission/Mission1   one game frame plus drawing and the swap
//
// Set CORVANE_BENCH_SHOT=file.png to keep a picture of the last frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "game/GameScripts.h"
#include "platform/app/App.h"
#include "platform/app/DesktopHost.h"
#include "platform/render/Renderer.h"

using namespace platform;

namespace {

void BM_RenderMission(benchmark::State& state, const char* scene) {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    DesktopHost host;
    HostOptions ho;
    ho.vsync = false;
    std::string error;
    if (!host.open(ho, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    AppOptions o;
    o.headless = true;  // the app's own host stays empty; ours draws its world
    o.scene = scene;
    o.assetDir = CORVANE_ASSET_DIR;
    o.dataDir = (std::filesystem::temp_directory_path() / "corvane-bench-data").string();
    o.fixedDt = 1.0 / 30.0;
    o.seedSet = true;
    o.seed = 7;
    {
        App app(o);
        installGame(app);
        if (app.start() != App::kOk) {
            state.SkipWithError(app.error().c_str());
            return;
        }
        auto frame = [&] {
            host.pumpEvents(app.world());
            const bool more = app.frame();
            host.present(app.world());
            glFinish();
            return more;
        };
        for (int i = 0; i < 60; ++i) frame();  // uploads, the first seconds of the mission
        for (auto _ : state)
            if (!frame()) {
                state.SkipWithError("the mission ended");
                break;
            }
        if (const Renderer* r = host.renderer()) {
            state.counters["fps"] =
                benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
            state.counters["triangles"] = static_cast<double>(r->stats().triangles);
            state.counters["drawCalls"] = r->stats().drawCalls;
            state.counters["culled"] = r->stats().meshesCulled;
        }
        if (const char* shot = std::getenv("CORVANE_BENCH_SHOT")) host.screenshot(shot);
        app.world().clear();
        host.detach();
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_RenderMission, Mission1, "Mission1")
    ->Name("RenderMission/Mission1")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);

BENCHMARK_MAIN();
