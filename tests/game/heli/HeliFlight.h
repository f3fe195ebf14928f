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

// The four touch zones as the game's design gives them: (left, top, width, height) in
// pixels from the top-left, as fractions of the screen width W and height H. Square zones
// take W for both sides (the forward zone reaches below a 16:9 screen's bottom edge).
namespace zones {
inline platform::Vec4 forward(int W, int H) {
    return {0.05f * W, 0.78f * H, 0.13f * W, 0.13f * W};
}
inline platform::Vec4 backward(int W, int H) {
    return {0.2f * W, 0.82f * H, 0.1f * W, 0.1f * W};
}
inline platform::Vec4 gun(int W, int H) {
    return {0.87f * W, H - 0.11f * W, 0.1f * W, 0.1f * W};
}
inline platform::Vec4 rockets(int W, int H) {
    return {0.74f * W, H - 0.11f * W, 0.1f * W, 0.1f * W};
}
}  // namespace zones

inline Helicopter_Script& flightModel(GameHarness& h) {
    return h.component<Helicopter_Script>("Corvane");
}
