// What the weapons cost a frame, headless, in the fixture WeaponRange.
//   WeaponFrame/ours       one frame with 300 guided missiles in flight (each steered every
//                          physics step) and 100 entries in the crosshair's target list
//   WeaponFrame/baseline   the same frame with the same 300 bodies, colliders and smoke,
//                          but no projectile script and an empty target list: what the
//                          engine pays anyway. ours - baseline is the game's share.
//   SpawnRemove/ours       spawning a gun round from its template and removing it again
//   SpawnRemove/baseline   the same for a bare object made by hand
// Run with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true for medians.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/GameScripts.h"
#include "game/data/AppLevelData.h"
#include "game/weapons/Helicopter_Weapon_Script.h"
#include "game/weapons/HomingMissile_Script.h"
#include "platform/app/App.h"
#include "platform/world/Template.h"
#include "platform/world/World.h"

using namespace platform;

namespace {

std::unique_ptr<App> startRange() {
    AppOptions o;
    o.headless = true;
    o.scene = "WeaponRange";
    o.assetDir = CORVANE_ASSET_DIR;
    o.dataDir = (std::filesystem::temp_directory_path() / "corvane-bench-weapons").string();
    o.fixedDt = 1.0 / 60.0;
    o.seedSet = true;
    o.seed = 7;
    auto app = std::make_unique<App>(o);
    installGame(*app);
    AppLevelData::GetInstance();
    AppLevelData::PlayerHelicopter = "Corvane";
    if (app->start() != App::kOk) return nullptr;
    app->frame();
    return app;
}

TemplateRef templ(App& app, const std::string& name) {
    TemplateRef t;
    std::string error;
    t.name = name;
    t.tpl = app.loader().findTemplate(name, error);
    return t;
}

/// Missiles high above the field on a grid, all locked on one target far ahead, so that
/// they fly and steer for the whole run and touch nothing.
struct Volley {
    App& app;
    TemplateRef missile;
    bool scripted;
    std::vector<Ref<Object>> missiles;

    void topUp() {
        World& w = app.world();
        for (size_t i = 0; i < 300; ++i) {
            if (i < missiles.size() && missiles[i]) continue;
            const Vec3 at(static_cast<float>(i % 20) * 8.f - 80.f,
                          400.f + static_cast<float>(i / 20) * 8.f, -300.f);
            Object* m = w.spawn(missile, at, identityQuat());
            if (!scripted)
                if (auto* s = m->getComponent<HomingMissile_Script>()) w.remove(*s);
            if (i < missiles.size())
                missiles[i] = m;
            else
                missiles.emplace_back(m);
        }
    }
};

void weaponFrame(benchmark::State& state, bool ours) {
    std::unique_ptr<App> app = startRange();
    if (!app) {
        state.SkipWithError("WeaponRange did not start");
        return;
    }
    World& w = app->world();
    auto* weapons = w.find("Corvane")->getComponent<Helicopter_Weapon_Script>();
    Object& lock = w.createObject("FarTarget");
    lock.transform().setPosition({0.f, 400.f, 20000.f});
    Helicopter_Weapon_Script::target = &lock;
    weapons->TargetObjects.clear();
    if (ours)
        for (int i = 0; i < 100; ++i) {
            Object& t = w.createObject("Target" + std::to_string(i));
            t.transform().setPosition({static_cast<float>(i % 10) * 30.f - 150.f, 0.f,
                                       150.f + static_cast<float>(i / 10) * 30.f});
            weapons->TargetObjects.emplace_back(&t);
        }
    Volley volley{*app, templ(*app, "HomingMissilePrefab"), ours, {}};
    volley.topUp();
    app->frame();
    int sinceTopUp = 0;
    for (auto _ : state) {
        app->frame();
        if (++sinceTopUp == 300) {  // before their 10 s run out
            state.PauseTiming();
            for (auto& m : volley.missiles)
                if (m) w.remove(*m);
            app->frame();
            volley.topUp();
            app->frame();
            sinceTopUp = 0;
            state.ResumeTiming();
        }
    }
}

void BM_WeaponFrame_ours(benchmark::State& state) {
    weaponFrame(state, true);
}
void BM_WeaponFrame_baseline(benchmark::State& state) {
    weaponFrame(state, false);
}
BENCHMARK(BM_WeaponFrame_ours)->Name("WeaponFrame/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WeaponFrame_baseline)->Name("WeaponFrame/baseline")->Unit(benchmark::kMicrosecond);

void spawnRemove(benchmark::State& state, bool ours) {
    std::unique_ptr<App> app = startRange();
    if (!app) {
        state.SkipWithError("WeaponRange did not start");
        return;
    }
    World& w = app->world();
    const TemplateRef bullet = templ(*app, "Bullet");
    for (auto _ : state) {
        Object& o = ours ? *w.spawn(bullet, {0.f, 300.f, 0.f}, identityQuat())
                         : w.createObject("Bullet(Clone)");
        w.remove(o);
        w.flushRemovals();
    }
}

void BM_SpawnRemove_ours(benchmark::State& state) {
    spawnRemove(state, true);
}
void BM_SpawnRemove_baseline(benchmark::State& state) {
    spawnRemove(state, false);
}
BENCHMARK(BM_SpawnRemove_ours)->Name("SpawnRemove/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpawnRemove_baseline)->Name("SpawnRemove/baseline")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
