#pragma once
// The fixture scene HeliFlight through the game harness. It lies outside the build list,
// so no mission step picks the aircraft: the run does.
#include <functional>

#include "game/data/AppLevelData.h"
#include "game/heli/Helicopter_Script.h"
#include "tests/support/GameHarness.h"

inline GameRun heliFlight(float dt = 1.f / 60.f, std::function<void()> also = {}) {
    GameRun run("HeliFlight", dt);
    run.beforeStart = [also] {
        AppLevelData::PlayerHelicopter = "Corvane";
        if (also) also();
    };
    return run;
}

inline Helicopter_Script& flightModel(GameHarness& h) { return h.component<Helicopter_Script>("Corvane"); }
