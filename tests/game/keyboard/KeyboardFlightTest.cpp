// Mission 1 in a real window, flown with the keyboard: the key events go through SDL's
// queue, the desktop's keyboard device presses virtual fingers in the zones the flight
// model registered and leans the virtual tilt. Runs without a display on SDL's offscreen
// video driver (under xvfb-run on a display as well).
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>

#include "game/GameScripts.h"
#include "game/heli/Helicopter_Script.h"
#include "platform/app/App.h"

using namespace platform;

namespace {

void press(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

class KeyboardFlight : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Helicopter_Script::main_Rotor_Active = Helicopter_Script::tail_Rotor_Active = true;
        Helicopter_Script::moveForward = Helicopter_Script::moveBackward = false;
        options.scene = "Mission1";
        options.fixedDt = 1.0 / 60.0;
        options.width = 640;
        options.height = 360;
        options.assetDir = CORVANE_ASSET_DIR;
        options.dataDir = (std::filesystem::temp_directory_path() / ("corvane-keys-" + std::to_string(::getpid()))).string();
        options.seedSet = true;
    }
    void TearDown() override { std::filesystem::remove_all(options.dataDir); }
    AppOptions options;
};

}  // namespace

TEST_F(KeyboardFlight, WFliesForwardAndTheRightArrowTurnsRight) {
    App app(options);
    registerGameScripts(app.registry());
    app.onSceneBuilt = prepareGameScene;
    ASSERT_EQ(app.start(), 0) << app.error();
    for (int i = 0; i < 5; ++i) app.frame();
    Transform& heli = app.world().find("Corvane")->transform();
    const Vec3 start = heli.position();
    const float yaw = heli.eulerAngles().y;

    press(SDLK_w, true);
    for (int i = 0; i < 60; ++i) app.frame();
    EXPECT_TRUE(Helicopter_Script::moveForward);
    EXPECT_NEAR(glm::length(heli.position() - start), 40.f, 3.f);  // one second at 40 m/s
    press(SDLK_w, false);
    app.frame();
    EXPECT_FALSE(Helicopter_Script::moveForward);

    press(SDLK_RIGHT, true);
    for (int i = 0; i < 60; ++i) app.frame();
    press(SDLK_RIGHT, false);
    app.frame();
    EXPECT_GT(deltaAngle(yaw, heli.eulerAngles().y), 5.f);
    // The virtual phone rests in landscape: never a y reading of exactly 0.
    EXPECT_LT(app.world().input().acceleration().y, -0.3f);
}
