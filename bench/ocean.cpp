// The sea's cost, on the CPU and in the picture.
//
//   OceanHeight/ours        heightAt() per point: the water over (x, z), found by solving
//                           for where that water came from (the waves move it sideways)
//   OceanHeight/baseline    the four waves' heights summed at (x, z) itself, no solving:
//                           the cheapest answer a height query could give (and a wrong one
//                           under sharp crests)
//   SandboxFrame/ours       one whole frame of the Sandbox scene at 1280x720 with the sea
//   SandboxFrame/baseline   the same frame with the sea switched off (the two take turns)
//
// The frames are drawn by Mesa's software rasteriser here. Run under xvfb-run, or with
// SDL_VIDEODRIVER=offscreen when there is no X server.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "game/GameScripts.h"
#include "platform/app/App.h"
#include "platform/app/DesktopHost.h"
#include "platform/render/OceanSurface.h"
#include "platform/render/Renderer.h"
#include "platform/world/World.h"

using namespace platform;

namespace {

constexpr int kPoints = 4096;

std::vector<Vec3> samplePoints() {
    std::vector<Vec3> p;
    p.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i)
        p.push_back({static_cast<float>(i % 64) * 3.1f - 100.f, 0.f,
                     static_cast<float>(i / 64) * 2.7f - 80.f});
    return p;
}

// Every point of the set once an iteration, each iteration a new frame's time (the
// per-frame phase set-up is part of the cost).
template <class Height>
void heightQueries(benchmark::State& state, Height height) {
    World world;
    OceanSurface& sea = world.createObject("Ocean").addComponent<OceanSurface>();
    const std::vector<Vec3> points = samplePoints();
    double t = 10.0;
    for (auto _ : state) {
        float sum = 0.f;
        for (const Vec3& p : points) sum += height(sea, p, t);
        benchmark::DoNotOptimize(sum);
        t += 0.016;
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void BM_OceanHeightOurs(benchmark::State& state) {
    heightQueries(
        state, [](const OceanSurface& sea, const Vec3& p, double t) { return sea.heightAt(p, t); });
}

void BM_OceanHeightBaseline(benchmark::State& state) {
    heightQueries(state, [](const OceanSurface& sea, const Vec3& p, double t) {
        const auto& w = sea.waves();
        const auto& ph = sea.phases(t);
        float y = 0.f;
        for (size_t i = 0; i < w.size(); ++i)
            y += w[i].amplitude *
                 std::sin(w[i].k * (w[i].direction.x * p.x + w[i].direction.y * p.z) - ph[i]);
        return y;
    });
}

struct SandboxRun {
    DesktopHost host;
    std::unique_ptr<App> app;
    OceanSurface* sea = nullptr;
    bool ok = false;

    SandboxRun() {
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        setenv("ALSOFT_DRIVERS", "null", 0);
        if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        HostOptions ho;
        ho.width = 1280;
        ho.height = 720;
        ho.vsync = false;
        std::string error;
        if (!host.open(ho, error)) return;
        AppOptions o;
        o.headless = true;  // the app's own host stays empty; ours draws its world
        o.scene = "Sandbox";
        o.assetDir = CORVANE_ASSET_DIR;
        o.dataDir = (std::filesystem::temp_directory_path() / "corvane-bench-ocean").string();
        o.fixedDt = 1.0 / 60.0;
        o.seedSet = true;
        o.seed = 7;
        app = std::make_unique<App>(o);
        installGame(*app);
        if (app->start() != App::kOk) return;
        for (int i = 0; i < 60; ++i) frame();
        Object* ocean = app->world().find("Ocean");
        sea = ocean ? ocean->getComponent<OceanSurface>() : nullptr;
        ok = sea && host.renderer();
    }
    void frame() {
        host.pumpEvents(app->world());
        app->frame();
        host.present(app->world());
        glFinish();  // count the drawing, not just its submission
    }
};

SandboxRun& sandbox() {
    static SandboxRun* run =
        new SandboxRun();  // lives to the end: the window closes with the process
    return *run;
}

// The two variants take turns frame by frame, and each benchmark times only its own
// frames: the machine's load then weighs on both alike.
void sandboxFrame(benchmark::State& state, bool withSea) {
    SandboxRun& s = sandbox();
    if (!s.ok) {
        state.SkipWithError("no window, GL or Sandbox scene");
        return;
    }
    for (auto _ : state) {
        s.sea->setEnabled(!withSea);
        s.frame();
        s.sea->setEnabled(withSea);
        const auto start = std::chrono::steady_clock::now();
        s.frame();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const auto& st = s.host.renderer()->stats();
    state.counters["triangles"] = static_cast<double>(st.triangles);
    state.counters["drawCalls"] = st.drawCalls;
    s.sea->setEnabled(true);
}

void BM_SandboxFrameOurs(benchmark::State& state) {
    sandboxFrame(state, true);
}
void BM_SandboxFrameBaseline(benchmark::State& state) {
    sandboxFrame(state, false);
}

}  // namespace

BENCHMARK(BM_OceanHeightOurs)->Name("OceanHeight/ours");
BENCHMARK(BM_OceanHeightBaseline)->Name("OceanHeight/baseline");
BENCHMARK(BM_SandboxFrameOurs)
    ->Name("SandboxFrame/ours")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);
BENCHMARK(BM_SandboxFrameBaseline)
    ->Name("SandboxFrame/baseline")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

BENCHMARK_MAIN();
