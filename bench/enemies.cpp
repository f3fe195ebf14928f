// What a hundred enemies cost a frame, headless, in the fixture EnemyHorde: 25 launcher
// tanks, 25 tube tanks, 5 carriers, 3 convoy vehicles, 2 enemy helicopters and 40 soldiers,
// all with the helicopter in range, after ten seconds of play (their missiles, rockets
// and rifle bullets in the air).
//   EnemyFrame/ours       one frame of that scene
//   EnemyFrame/baseline   the same scene with every enemy script taken off before the
//                         first frame: the same bodies, colliders, models and clips, no
//                         turning, walking or firing. ours - baseline is the enemies' share.
// Run with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true for medians.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "game/GameScripts.h"
#include "game/data/AppLevelData.h"
#include "game/enemies/ConvoyTank.h"
#include "game/enemies/EnemyHeliAI.h"
#include "game/enemies/EnemyTank.h"
#include "game/enemies/SoldierWeapon.h"
#include "game/enemies/SoldiersScript.h"
#include "platform/app/App.h"
#include "platform/world/World.h"

using namespace platform;

namespace {

std::unique_ptr<App> startHorde(bool withEnemies) {
    AppOptions o;
    o.headless = true;
    o.scene = "EnemyHorde";
    o.assetDir = CORVANE_ASSET_DIR;
    o.dataDir = (std::filesystem::temp_directory_path() / "corvane-bench-enemies").string();
    o.fixedDt = 1.0 / 60.0;
    o.seedSet = true;
    o.seed = 7;
    auto app = std::make_unique<App>(o);
    installGame(*app);
    app->registry().restoreStatics();
    if (app->start() != App::kOk) return nullptr;
    if (!withEnemies) {
        World& w = app->world();
        for (auto* s : w.findComponents<EnemyTank>()) w.remove(*s);
        for (auto* s : w.findComponents<ConvoyTank>()) w.remove(*s);
        for (auto* s : w.findComponents<EnemyHeliAI>()) w.remove(*s);
        for (auto* s : w.findComponents<SoldiersScript>()) w.remove(*s);
        for (auto* s : w.findComponents<SoldierWeapon>()) w.remove(*s);
    }
    // Ten seconds in: the first salvos are in the air and the soldiers stand and fire.
    for (int i = 0; i < 600; ++i) app->frame();
    return app;
}

void enemyFrame(benchmark::State& state, bool ours) {
    std::unique_ptr<App> app = startHorde(ours);
    if (!app) {
        state.SkipWithError("EnemyHorde did not load");
        return;
    }
    for (auto _ : state) app->frame();
    size_t projectiles = 0;
    for (Object* o : app->world().objects())
        if (o->name().find("(Clone)") != std::string::npos) ++projectiles;
    state.counters["copies_alive"] = static_cast<double>(projectiles);
}

void BM_EnemyFrame_ours(benchmark::State& s) {
    enemyFrame(s, true);
}
void BM_EnemyFrame_baseline(benchmark::State& s) {
    enemyFrame(s, false);
}

}  // namespace

BENCHMARK(BM_EnemyFrame_ours)
    ->Name("EnemyFrame/ours")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1200);
BENCHMARK(BM_EnemyFrame_baseline)
    ->Name("EnemyFrame/baseline")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1200);

BENCHMARK_MAIN();
