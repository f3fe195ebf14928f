// A shipped mission drawn in a window at 1280x720: the whole frame of the game (scripts,
// physics, particles, rendering) with the renderer attached to the app's world.
// Run under xvfb-run, or with SDL_VIDEODRIVER=offscreen when there is no X server.
//
//   RenderMission/Mission1/ours        Mission 1 as shipped (Missions 2 to 4 the same way)
//   RenderMission/Showcase/ours        the showcase scene (lit, shadowed, fogged, particles)
//   RenderMission/Crowd/ours           Mission 1 plus 100 launcher tanks and 20 riflemen
//   RenderMission/Horde/ours           Mission 1 plus 400 tanks and 80 riflemen
//   RenderMission/MissionN/ours        a campaign mission from its start, as shipped
//   .../baseline                       the same with batching off: one draw per mesh, the
//                                      world scanned for renderers, every mesh at full
//                                      detail and one mesh shader switching its terms by
//                                      uniforms (the renderer before)
//   FlyMission/MissionN/ours           every mission flown from its start to its win by its
//                                      checked-in script, each frame drawn and timed
//   FlyMission/MissionN/baseline       the same with the renderer's frame-rate cuts off
//                                      (drawAsBefore: particles drawn at any size, the full
//                                      shadow map on a software rasteriser, no depth drawn
//                                      before the lit pass)
//   Smoke/ours, /baseline, /clear      the camera inside a smoke column (see BM_Smoke)
//   Cuts/MissionN/ours, /baseline      a mission's start view with the frame-rate cuts on
//                                      and off (drawAsBefore)
//   MainMenu/ours, /baseline           the main menu (the circling hangar, its lamps, the
//                                      sun's shadow, the buttons) with the cuts on and off;
//                                      the goal is ours no dearer than Cuts/Mission1/ours
//   MainMenu/lampsOff, /shadowsOff,    the same with its five lamps off, the sun's shadow
//            /bare                     off, or both: what each costs the menu
//   RenderWorld/ours/N                 N objects (N/5 tanks of four meshes) on an empty field
//   RenderWorld/baseline/N             the same with batching off
//
// Counters: fps; drawCalls and triangles of the last frame; depthFirst, its camera passes
// that drew their opaque depth before lighting it (Renderer::setDepthPrepass); engineMs, the
// engine's own CPU per frame without the GL driver (the frame's wall time less the renderer's GL
// calls: scripts, physics, animation, particles and the renderer's gathering, culling, sorting and
// laying out); prepareMs, the renderer's share of it.
//
// Set CORVANE_BENCH_SHOT=file.png to keep a picture of the last frame ("%s" in the name
// becomes the benchmark's name: ours and baseline side by side).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/GameScripts.h"
#include "platform/app/App.h"
#include "platform/app/DesktopHost.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Renderer.h"
#include "platform/world/World.h"

using namespace platform;

namespace {

const std::filesystem::path kSource = CORVANE_SOURCE_DIR;

// A copy of an object's visible tree (transforms and mesh renderers only), so that a
// crowd costs what its drawing costs and not what its scripts do.
Object& copyVisual(World& w, const Object& src, Transform* parent) {
    Object& o = w.createObject(src.name(), parent);
    o.transform().setLocalPosition(src.transform().localPosition());
    o.transform().setLocalRotation(src.transform().localRotation());
    o.transform().setLocalScale(src.transform().localScale());
    for (const MeshRenderer* r : src.getComponents<MeshRenderer>()) {
        MeshRenderer& m = o.addComponent<MeshRenderer>();
        m.model = r->model;
        m.node = r->node;
        m.shader = r->shader;
        m.color = r->color;
        m.specColor = r->specColor;
    }
    for (const Transform* c : src.transform().children())
        copyVisual(w, c->object(), &o.transform());
    return o;
}

// `tanks` copies of the mission's launcher tank and `soldiers` riflemen in rows ahead of
// the main camera, most of them in view.
void addCrowd(World& w, int tanks, int soldiers) {
    const Object* tank = w.find("LauncherTank1");
    const Object* soldier = w.find("Marine_Troop_rifle");
    Camera* cam = Camera::main(w);
    if (!tank || !soldier || !cam) return;
    Vec3 fwd = cam->transform().forward();
    fwd.y = 0.f;
    fwd = glm::length(fwd) > 0.01f ? glm::normalize(fwd) : Vec3(0.f, 0.f, 1.f);
    const Vec3 right = glm::normalize(glm::cross(Vec3(0.f, 1.f, 0.f), fwd));
    const Vec3 base = cam->transform().position() * Vec3(1.f, 0.f, 1.f) + Vec3(0.f, 6.f, 0.f);
    auto place = [&](const Object& src, int i, int perRow, float spacing, float start) {
        const int row = i / perRow, col = i % perRow;
        const Vec3 p =
            base + fwd * (start + static_cast<float>(row) * spacing) +
            right * ((static_cast<float>(col) - static_cast<float>(perRow - 1) * 0.5f) * spacing);
        Object& o = copyVisual(w, src, nullptr);
        o.transform().setPosition(p);
        o.transform().setRotation(src.transform().rotation());
    };
    for (int i = 0; i < tanks; ++i) place(*tank, i, 20, 9.f, 40.f);
    for (int i = 0; i < soldiers; ++i) place(*soldier, i, 20, 3.f, 30.f);
}

// The frame-rate cuts of the renderer switched off (true) or on as the game has them: the
// flights' baseline.
void drawAsBefore(Renderer& r, bool before) {
    r.setNearParticleFade(!before);
    r.setSoftwareShadowMap(!before);
    r.setDepthPrepass(!before);
}

struct Timing {
    double engine = 0.0, prepare = 0.0;
    int frames = 0;
};

void report(benchmark::State& state, const Renderer* r, const Timing& t) {
    if (!r) return;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = static_cast<double>(r->stats().triangles);
    state.counters["drawCalls"] = r->stats().drawCalls;
    state.counters["meshes"] = r->stats().meshesDrawn;
    state.counters["depthFirst"] = r->stats().depthPrepasses;
    if (t.frames > 0) {
        state.counters["engineMs"] = t.engine * 1000.0 / t.frames;
        state.counters["prepareMs"] = t.prepare * 1000.0 / t.frames;
    }
}

void setUpDisplay() {
    setenv("MESA_SHADER_CACHE_DISABLE", "true",
           0);  // false: measure with compiled shaders kept on disk
    setenv("ALSOFT_DRIVERS", "null", 0);
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

// A window of 1280x720 and the game started in a scene; null (the benchmark skipped) when
// either fails.
// With a `script`, the mission is played by that input script at 1/60 s a frame and the
// seed it was written with; without, it runs on by itself at 1/30 s a frame.
std::unique_ptr<App> startMission(DesktopHost& host, const char* scene, benchmark::State& state,
                                  const char* script = nullptr, int seed = 7) {
    setUpDisplay();
    HostOptions ho;
    ho.vsync = false;
    std::string error;
    if (!host.open(ho, error)) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    AppOptions o;
    o.headless = true;  // the app's own host stays empty; ours draws its world
    o.scene = scene;
    o.assetDir = CORVANE_ASSET_DIR;
    o.dataDir = (std::filesystem::temp_directory_path() / "corvane-bench-data").string();
    o.fixedDt = script ? 0.0166667 : 1.0 / 30.0;
    o.seedSet = true;
    o.seed = static_cast<uint64_t>(seed);
    if (script) o.inputFile = (kSource / script).string();
    auto app = std::make_unique<App>(o);
    installGame(*app);
    if (app->start() != App::kOk) {
        state.SkipWithError(app->error().c_str());
        return nullptr;
    }
    return app;
}

void BM_RenderMission(benchmark::State& state, const char* scene, int tanks, int soldiers,
                      bool batching, bool before = false) {
    DesktopHost host;
    std::unique_ptr<App> started = startMission(host, scene, state);
    if (!started) return;
    {
        App& app = *started;
        Timing timing;
        bool timed = false;
        auto frame = [&] {
            host.pumpEvents(app.world());
            if (Renderer* r = host.renderer()) {
                r->setBatching(batching);
                drawAsBefore(*r, before);
            }
            const auto t0 = std::chrono::steady_clock::now();
            const bool more = app.frame();
            const double wall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            host.present(app.world());
            glFinish();
            if (timed && host.renderer()) {
                const Renderer::Stats& st = host.renderer()->stats();
                timing.engine += wall - st.renderSeconds + st.prepareSeconds;
                timing.prepare += st.prepareSeconds;
                ++timing.frames;
            }
            return more;
        };
        for (int i = 0; i < 30; ++i) frame();  // the first second of the mission
        addCrowd(app.world(), tanks, soldiers);
        for (int i = 0; i < 30; ++i) frame();  // uploads
        timed = true;
        for (auto _ : state)
            if (!frame()) {
                state.SkipWithError("the mission ended");
                break;
            }
        report(state, host.renderer(), timing);
        if (const char* shot = std::getenv("CORVANE_BENCH_SHOT")) {
            std::string file = shot;
            std::string name = std::string(scene) +
                               (before     ? "-before"
                                : batching ? "-ours"
                                           : "-baseline") +
                               (tanks > 0 ? "-crowd" + std::to_string(tanks) : "");
            for (char& c : name)
                if (c == '/') c = '-';
            if (const size_t at = file.find("%s"); at != std::string::npos)
                file.replace(at, 2, name);
            host.screenshot(file);
        }
        app.world().clear();
        host.detach();
    }
}

// The camera inside a column of smoke: Mission 1's start view with a burning wreck's
// column (the missions' SmokeColumn kit: fire low down, black smoke rising 30 m) put just
// ahead of the camera and 8 m below it, so that its puffs pass around and over the view, as
// when the helicopter flies through one. Filled for seven seconds before timing.
//   Smoke/ours       as the game draws it (particles fade out as they near the camera)
//   Smoke/baseline   every particle drawn at any size (the fade off)
//   Smoke/clear      the same view without the column: the goal is ours within 1.5x of it
void BM_Smoke(benchmark::State& state, bool smoke, bool fade) {
    DesktopHost host;
    std::unique_ptr<App> started = startMission(host, "Mission1", state);
    if (!started) return;
    App& app = *started;
    auto frame = [&] {
        host.pumpEvents(app.world());
        if (Renderer* r = host.renderer()) r->setNearParticleFade(fade);
        const bool more = app.frame();
        host.present(app.world());
        glFinish();
        return more;
    };
    for (int i = 0; i < 30; ++i) frame();
    if (smoke) {
        World& w = app.world();
        const Camera* cam = Camera::main(w);
        if (!cam) {
            state.SkipWithError("no main camera");
            return;
        }
        Vec3 ahead = cam->transform().forward();
        ahead.y = 0.f;
        ahead = glm::length(ahead) > 0.01f ? glm::normalize(ahead) : Vec3(0.f, 0.f, 1.f);
        Object& column = w.createObject("SmokeColumn");
        column.transform().setPosition(cam->transform().position() + ahead * 3.f -
                                       Vec3(0.f, 8.f, 0.f));
        auto emitter = [&](const char* name, float y) -> ParticleEmitter& {
            Object& o = w.createObject(name, &column.transform());
            o.transform().setLocalPosition({0.f, y, 0.f});
            o.transform().setEulerAngles({-90.f, 0.f, 0.f});
            return o.addComponent<ParticleEmitter>();
        };
        ParticleEmitter& fire = emitter("Fire", 0.5f);
        fire.rate = 24.f, fire.lifetime = 0.9f, fire.speed = 2.5f, fire.spread = 40.f;
        fire.startSize = 2.2f, fire.endSize = 0.8f, fire.additive = true, fire.gravity = -2.f;
        fire.startColor = Color(1.f, 0.6f, 0.2f, 1.f),
        fire.endColor = Color(0.9f, 0.25f, 0.05f, 0.f);
        ParticleEmitter& puffs = emitter("Smoke", 2.f);
        puffs.rate = 8.f, puffs.lifetime = 7.f, puffs.speed = 3.f, puffs.spread = 18.f;
        puffs.startSize = 3.f, puffs.endSize = 12.f, puffs.gravity = -0.5f;
        puffs.startColor = Color(0.12f, 0.11f, 0.1f, 0.85f),
        puffs.endColor = Color(0.3f, 0.29f, 0.28f, 0.f);
        w.runCreationSteps();
        for (int i = 0; i < 7 * 30; ++i) {
            fire.simulate(1.f / 30.f);
            puffs.simulate(1.f / 30.f);
        }
    }
    for (int i = 0; i < 10; ++i) frame();
    for (auto _ : state)
        if (!frame()) {
            state.SkipWithError("the mission ended");
            break;
        }
    if (Renderer* r = host.renderer()) {
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
        state.counters["particles"] = r->stats().particles;
    }
    if (const char* shot = std::getenv("CORVANE_BENCH_SHOT")) {
        std::string file = shot;
        const std::string name = std::string("Smoke-") + (!smoke ? "clear"
                                                          : fade ? "ours"
                                                                 : "baseline");
        if (const size_t at = file.find("%s"); at != std::string::npos) file.replace(at, 2, name);
        host.screenshot(file);
    }
    app.world().clear();
    host.detach();
}

// The main menu drawn as the game draws it, with the cuts off, or with what its frame pays
// for taken away one by one: `lamps` false turns its point lights off, `shadows` false the
// sun's shadow (neither is a way the game draws it; they show where the frame goes).
void BM_MainMenu(benchmark::State& state, bool ours, bool lamps, bool shadows, const char* label) {
    DesktopHost host;
    std::unique_ptr<App> started = startMission(host, "MainMenu", state);
    if (!started) return;
    App& app = *started;
    auto frame = [&] {
        host.pumpEvents(app.world());
        if (Renderer* r = host.renderer()) drawAsBefore(*r, !ours);
        const bool more = app.frame();
        host.present(app.world());
        glFinish();
        return more;
    };
    for (int i = 0; i < 60; ++i) frame();  // uploads; the buttons slide in
    for (Light* l : app.world().findComponents<Light>()) {
        if (!lamps && !l->isDirectional()) l->setIntensity(0.f);
        if (!shadows && l->isDirectional()) l->shadows = false;
    }
    for (int i = 0; i < 10; ++i) frame();
    for (auto _ : state)
        if (!frame()) {
            state.SkipWithError("the menu ended");
            break;
        }
    if (Renderer* r = host.renderer()) {
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
        state.counters["triangles"] = static_cast<double>(r->stats().triangles);
        state.counters["drawCalls"] = r->stats().drawCalls;
        state.counters["depthFirst"] = r->stats().depthPrepasses;
    }
    if (const char* shot = std::getenv("CORVANE_BENCH_SHOT")) {
        std::string file = shot;
        const std::string name = std::string("MainMenu-") + label;
        if (const size_t at = file.find("%s"); at != std::string::npos) file.replace(at, 2, name);
        host.screenshot(file);
    }
    app.world().clear();
    host.detach();
}

// The mission flown from its start to its win by its checked-in script, every frame drawn:
// whichever view of the flight is the busiest is in it. Counters: fps over the whole flight;
// worstSecondFps, the frames per second of its slowest run of 60 frames, and worstSecondAt,
// the game second that run starts at; slowestFrameMs, its single slowest frame. Set
// CORVANE_BENCH_HITCHES=1 to have every frame over 30 ms listed.
void BM_FlyMission(benchmark::State& state, const char* scene, const char* script, int seed,
                   bool ours) {
    const bool hitches = std::getenv("CORVANE_BENCH_HITCHES") != nullptr;
    std::vector<double> frameSeconds;
    for (auto _ : state) {
        DesktopHost host;
        std::unique_ptr<App> app = startMission(host, scene, state, script, seed);
        if (!app) return;
        frameSeconds.clear();
        for (;;) {
            const auto t0 = std::chrono::steady_clock::now();
            host.pumpEvents(app->world());
            if (Renderer* r = host.renderer()) drawAsBefore(*r, !ours);
            const bool more = app->frame();
            host.present(app->world());
            glFinish();
            frameSeconds.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            if (hitches && frameSeconds.back() > 0.03)
                std::fprintf(stderr, "slow frame %zu (game second %.2f): %.1f ms\n",
                             frameSeconds.size() - 1,
                             static_cast<double>(frameSeconds.size() - 1) / 60.0,
                             frameSeconds.back() * 1000.0);
            if (!more) break;
        }
        app->world().clear();
        host.detach();
    }
    constexpr size_t kSecond = 60;
    const size_t skip = std::min<size_t>(30, frameSeconds.size());  // the first uploads
    double total = 0.0, worst = 0.0, window = 0.0, slowest = 0.0;
    size_t worstAt = skip;
    for (size_t i = skip; i < frameSeconds.size(); ++i) {
        total += frameSeconds[i];
        slowest = std::max(slowest, frameSeconds[i]);
        window += frameSeconds[i];
        if (i >= skip + kSecond) window -= frameSeconds[i - kSecond];
        if (i + 1 >= skip + kSecond && window > worst) {
            worst = window;
            worstAt = i + 1 - kSecond;
        }
    }
    const double n = static_cast<double>(frameSeconds.size() - skip);
    if (n <= 0.0) return;
    state.counters["fps"] = n / total;
    if (worst > 0.0) state.counters["worstSecondFps"] = static_cast<double>(kSecond) / worst;
    state.counters["worstSecondAt"] = static_cast<double>(worstAt) / 60.0;
    state.counters["slowestFrameMs"] = slowest * 1000.0;
    state.counters["frames"] = static_cast<double>(frameSeconds.size());
}

// N objects (tanks of five) on a bare field with a camera and nothing else: how the
// frame's cost grows with the number of objects.
void BM_RenderWorld(benchmark::State& state, bool batching) {
    DesktopHost host;
    std::unique_ptr<App> started = startMission(host, "Mission1", state);
    if (!started) return;
    App& app = *started;
    // Keep one tank to copy, then clear the mission away.
    World scratch;
    const Object* tankSrc = app.world().find("LauncherTank1");
    if (!tankSrc) {
        state.SkipWithError("no tank in Mission1");
        return;
    }
    Object& proto = copyVisual(scratch, *tankSrc, nullptr);
    app.world().clear();
    World& w = app.world();
    Object& cam = w.createObject("main_Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0.f, 120.f, -60.f});
    cam.transform().setEulerAngles({50.f, 0.f, 0.f});
    Camera& c = cam.addComponent<Camera>();
    c.farClip = 1500.f;
    // A tank is five objects (its root and four parts, each part a mesh).
    const int objects = static_cast<int>(state.range(0));
    const int n = std::max(1, objects / 5);
    const int perRow = 100;
    for (int i = 0; i < n; ++i) {
        Object& t = copyVisual(w, proto, nullptr);
        t.transform().setPosition({static_cast<float>(i % perRow) * 4.f - 200.f, 0.f,
                                   static_cast<float>(i / perRow) * 6.f});
        t.transform().setEulerAngles({0.f, static_cast<float>(i * 37 % 360), 0.f});
    }
    w.runCreationSteps();
    Timing timing;
    auto frame = [&](bool timed) {
        host.pumpEvents(w);
        if (Renderer* r = host.renderer()) r->setBatching(batching);
        w.input().beginFrame();
        const auto t0 = std::chrono::steady_clock::now();
        w.frame(1.f / 60.f);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        host.present(w);
        glFinish();
        if (timed && host.renderer()) {
            const Renderer::Stats& st = host.renderer()->stats();
            timing.engine += wall - st.renderSeconds + st.prepareSeconds;
            timing.prepare += st.prepareSeconds;
            ++timing.frames;
        }
    };
    for (int i = 0; i < 5; ++i) frame(false);
    for (auto _ : state) frame(true);
    report(state, host.renderer(), timing);
    state.counters["engineUsPerObject"] =
        timing.frames > 0 ? timing.engine * 1e6 / timing.frames / objects : 0.0;
    w.clear();
    host.detach();
}

}  // namespace

BENCHMARK_CAPTURE(BM_RenderMission, Mission1, "Mission1", 0, 0, true)
    ->Name("RenderMission/Mission1/ours")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_RenderMission, Mission1b, "Mission1", 0, 0, false)
    ->Name("RenderMission/Mission1/baseline")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_RenderMission, Mission2, "Mission2", 0, 0, true)
    ->Name("RenderMission/Mission2/ours")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_RenderMission, Mission3, "Mission3", 0, 0, true)
    ->Name("RenderMission/Mission3/ours")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_RenderMission, Mission4, "Mission4", 0, 0, true)
    ->Name("RenderMission/Mission4/ours")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_RenderMission, Showcase, "Showcase", 0, 0, true)
    ->Name("RenderMission/Showcase/ours")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);
BENCHMARK_CAPTURE(BM_RenderMission, Showcaseb, "Showcase", 0, 0, false)
    ->Name("RenderMission/Showcase/baseline")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);
BENCHMARK_CAPTURE(BM_RenderMission, Crowd, "Mission1", 100, 20, true)
    ->Name("RenderMission/Crowd/ours")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_RenderMission, Crowdb, "Mission1", 100, 20, false)
    ->Name("RenderMission/Crowd/baseline")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);
BENCHMARK_CAPTURE(BM_RenderMission, Horde, "Mission1", 400, 80, true)
    ->Name("RenderMission/Horde/ours")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);
BENCHMARK_CAPTURE(BM_RenderMission, Hordeb, "Mission1", 400, 80, false)
    ->Name("RenderMission/Horde/baseline")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);
// The campaign's missions from their starts: each is a view of its own (the sea, the dusk
// with its lamps, the pass between its ridges, the busiest ground of all).
const bool kCampaignRows = [] {
    for (const char* scene : {"Mission5", "Mission6", "Mission7", "Mission8"})
        for (const bool batching : {true, false})
            benchmark::RegisterBenchmark(
                (std::string("RenderMission/") + scene + (batching ? "/ours" : "/baseline"))
                    .c_str(),
                [scene, batching](benchmark::State& state) {
                    BM_RenderMission(state, scene, 0, 0, batching);
                })
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(60);
    return true;
}();

BENCHMARK_CAPTURE(BM_Smoke, ours, true, true)
    ->Name("Smoke/ours")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);
BENCHMARK_CAPTURE(BM_Smoke, baseline, true, false)
    ->Name("Smoke/baseline")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);
BENCHMARK_CAPTURE(BM_Smoke, clear, false, true)
    ->Name("Smoke/clear")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

// The start views of missions with the renderer's frame-rate cuts on (ours) and off.
const bool kCutRows = [] {
    for (const char* scene : {"Mission1", "Mission6", "Mission8"})
        for (const bool ours : {true, false})
            benchmark::RegisterBenchmark(
                (std::string("Cuts/") + scene + (ours ? "/ours" : "/baseline")).c_str(),
                [scene, ours](benchmark::State& state) {
                    BM_RenderMission(state, scene, 0, 0, true, !ours);
                })
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(60);
    return true;
}();

BENCHMARK_CAPTURE(BM_MainMenu, ours, true, true, true, "ours")
    ->Name("MainMenu/ours")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);
BENCHMARK_CAPTURE(BM_MainMenu, baseline, false, true, true, "baseline")
    ->Name("MainMenu/baseline")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);
BENCHMARK_CAPTURE(BM_MainMenu, lampsOff, true, false, true, "lampsOff")
    ->Name("MainMenu/lampsOff")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);
BENCHMARK_CAPTURE(BM_MainMenu, shadowsOff, true, true, false, "shadowsOff")
    ->Name("MainMenu/shadowsOff")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);
BENCHMARK_CAPTURE(BM_MainMenu, bare, true, false, false, "bare")
    ->Name("MainMenu/bare")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

// Every mission flown to its win (the scripts and seeds the tests replay).
const bool kFlightRows = [] {
    struct Flight {
        const char* scene;
        const char* script;
        int seed;
    };
    static const Flight flights[] = {
        {"Mission1", "tests/game/mission1/Mission1-win.txt", 3},
        {"Mission2", "tests/game/campaign/Mission2-win.txt", 3},
        {"Mission3", "tests/game/campaign/Mission3-win.txt", 3},
        {"Mission4", "tests/game/campaign/Mission4-win.txt", 3},
        {"Mission5", "tests/game/campaign/Mission5-win.txt", 5},
        {"Mission6", "tests/game/campaign/Mission6-win.txt", 6},
        {"Mission7", "tests/game/campaign/Mission7-win.txt", 7},
        {"Mission8", "tests/game/campaign/Mission8-win.txt", 8},
    };
    for (const Flight& f : flights)
        for (const bool ours : {true, false})
            benchmark::RegisterBenchmark(
                (std::string("FlyMission/") + f.scene + (ours ? "/ours" : "/baseline")).c_str(),
                [f, ours](benchmark::State& state) {
                    BM_FlyMission(state, f.scene, f.script, f.seed, ours);
                })
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
    return true;
}();

BENCHMARK_CAPTURE(BM_RenderWorld, ours, true)
    ->Name("RenderWorld/ours")
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_RenderWorld, baseline, false)
    ->Name("RenderWorld/baseline")
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

BENCHMARK_MAIN();
