// Mission 1 in a real window, flown with the keyboard: the key events go through SDL's
// queue, the desktop's keyboard device presses virtual fingers in the zones the flight
// model registered and leans the virtual tilt. Runs without a display on SDL's offscreen
// video driver (under xvfb-run on a display as well).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "game/heli/Helicopter_Script.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Offscreen.h"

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
    void SetUp() override { testsupport::useOffscreenVideo(); }
    // Mission 1 in a small window.
    static GameRun mission1() {
        GameRun run("Mission1");
        run.headless = false;
        run.width = 640;
        run.height = 360;
        run.seed = 0;
        return run;
    }
};

}  // namespace

TEST_F(KeyboardFlight, WFliesForwardAndTheRightArrowTurnsRight) {
    GameHarness h(mission1());
    ASSERT_EQ(h.startStatus(), 0);
    h.frames(5);
    Transform& heli = h.object("Corvane").transform();
    const Vec3 start = heli.position();
    const float yaw = heli.eulerAngles().y;

    press(SDLK_w, true);
    h.frames(60);
    EXPECT_TRUE(Helicopter_Script::moveForward);
    EXPECT_NEAR(glm::length(heli.position() - start), 40.f, 3.f);  // one second at 40 m/s
    press(SDLK_w, false);
    h.frame();
    EXPECT_FALSE(Helicopter_Script::moveForward);

    press(SDLK_RIGHT, true);
    h.frames(60);
    press(SDLK_RIGHT, false);
    h.frame();
    EXPECT_GT(deltaAngle(yaw, heli.eulerAngles().y), 5.f);
    // The virtual phone rests in landscape: never a y reading of exactly 0.
    EXPECT_LT(h.input().acceleration().y, -0.3f);
}
