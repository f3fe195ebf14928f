// The menus in a window at 1280x720 (under xvfb-run, or SDL's offscreen driver without X).
//
//   MenuStart/ours        from creating the app (window, GL, assets) to the first drawn
//                         frame of the main menu, in real time. The counter beyondTyping is
//                         what a player waits for the game rather than for the title: from
//                         the app's creation to the loading screen's first drawn frame, plus
//                         from the step that starts the main menu's load to the main menu's
//                         first drawn frame (the typing in between runs on the frame clock)
//   MenuStart/baseline    from creating the app to the loading screen's first drawn frame:
//                         the start cost every scene pays
//   MenuFrame/ours        one main-menu frame once the buttons are in: the circling hangar,
//                         the blinking lights and the GUI, drawn and swapped (CPU time is the
//                         main thread's; the software rasteriser runs on threads of its own)
//   MenuFrame/baseline    one frame of the loading screen: a picture and a line of text
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "game/GameScripts.h"
#include "game/menus/LoadingScreen.h"
#include "platform/app/App.h"
#include "platform/app/DesktopHost.h"

using namespace platform;

namespace {

using Clock = std::chrono::steady_clock;

void windowEnv() {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

AppOptions options(const char* scene, double fixedDt) {
    AppOptions o;
    o.headless = true;  // the app's own host stays empty; ours draws its world
    o.scene = scene;
    o.assetDir = CORVANE_ASSET_DIR;
    o.dataDir = (std::filesystem::temp_directory_path() / "corvane-bench-menus").string();
    o.fixedDt = fixedDt;
    o.seedSet = true;
    o.seed = 7;
    return o;
}

// A window, an app on it and one frame function that draws and waits for the drawing.
struct Windowed {
    DesktopHost host;
    std::unique_ptr<App> app;
    std::string error;
    bool open(const char* scene, double fixedDt) {
        HostOptions ho;
        ho.vsync = false;
        if (!host.open(ho, error)) return false;
        app = std::make_unique<App>(options(scene, fixedDt));
        installGame(*app);
        if (app->start() != App::kOk) {
            error = app->error();
            return false;
        }
        return true;
    }
    bool frame() {
        host.pumpEvents(app->world());
        const bool more = app->frame();
        host.present(app->world());
        glFinish();
        return more;
    }
    ~Windowed() {
        if (app) app->world().clear();
        host.detach();
    }
};

void BM_MenuStart(benchmark::State& state, bool untilMainMenu) {
    windowEnv();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Windowed w;
        // Real frame times, as a player's run has them: the title types at its own pace.
        if (!w.open("Loading", -1.0)) {
            state.SkipWithError(w.error.c_str());
            return;
        }
        const auto limit = t0 + std::chrono::seconds(60);
        Clock::time_point firstFrame{}, loadAsked{};
        while (Clock::now() < limit) {
            if (!w.frame()) break;
            if (firstFrame == Clock::time_point{}) firstFrame = Clock::now();
            if (auto* ls = w.app->world().findComponent<LoadingScreen>();
                ls && ls->LoadScene && loadAsked == Clock::time_point{})
                loadAsked = Clock::now();
            if (!untilMainMenu || w.app->scenes().sceneName() == "MainMenu") {
                if (untilMainMenu) w.frame();  // the main menu's first drawn frame
                break;
            }
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(seconds);
        if (untilMainMenu) {
            if (w.app->scenes().sceneName() != "MainMenu")
                state.SkipWithError("the main menu never came");
            const double start = std::chrono::duration<double>(firstFrame - t0).count();
            const double load = std::chrono::duration<double>(Clock::now() - loadAsked).count();
            state.counters["beyondTyping"] = start + load;
            state.counters["toLoadingScreen"] = start;
            state.counters["loadToMainMenu"] = load;
        }
    }
}

void BM_MenuFrame(benchmark::State& state, const char* scene) {
    windowEnv();
    Windowed w;
    if (!w.open(scene, 1.0 / 60.0)) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    for (int i = 0; i < 90; ++i) w.frame();  // uploads; the buttons slide in
    for (auto _ : state)
        if (!w.frame()) {
            state.SkipWithError("the scene ended");
            break;
        }
}

}  // namespace

BENCHMARK_CAPTURE(BM_MenuStart, ours, true)
    ->Name("MenuStart/ours")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MenuStart, baseline, false)
    ->Name("MenuStart/baseline")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MenuFrame, ours, "MainMenu")
    ->Name("MenuFrame/ours")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MenuFrame, baseline, "Loading")
    ->Name("MenuFrame/baseline")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
