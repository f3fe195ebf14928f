// The showcase scene through the app's own wiring: its explosion bursts headless, and in
// a window it draws fogged far tanks and its smoke.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Renderer.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Offscreen.h"
#include "tests/support/PixelProbe.h"

using namespace platform;
using namespace testsupport;

TEST(Showcase, LoadsAndItsExplosionBurstsHeadless) {
    GameHarness h("Showcase", 1.f / 30.f);
    ASSERT_EQ(h.startStatus(), 0);
    h.frames(10);
    EXPECT_EQ(h.component<ParticleEmitter>("Explosion").particleCount(), 120) << "its burst, once";
    EXPECT_GT(h.component<ParticleEmitter>("Smoke").particleCount(), 5);
}

TEST(Showcase, DrawsFogOverTheFarTanks) {
    useOffscreenVideo();
    GameRun run("Showcase", 1.f / 30.f);
    run.headless = false;
    run.width = 640;
    run.height = 360;
    GameHarness h(run);
    ASSERT_EQ(h.startStatus(), 0);
    h.frames(8);
    Renderer* renderer = h.world().service<Renderer>();
    ASSERT_NE(renderer, nullptr);
    Camera* cam = Camera::main(h.world());
    ASSERT_NE(cam, nullptr);
    const Shot shot = grab(*renderer);
    auto colourAt = [&](const char* name) {
        return meanColour(shot, around(*cam, h.object(name).transform().position(), 1)) / 255.f;
    };
    const Vec3 fog(0.74f, 0.8f, 0.86f);
    const float nearGap = glm::length(colourAt("Bunker") - fog);
    const float farGap = glm::length(colourAt("Tank_Far2") - fog);
    EXPECT_LT(farGap, nearGap * 0.6f) << "the far tank fades into the fog";
    // The fog is the environment's: switched off, the far tank looks different.
    auto& env = h.component<Environment>("Environment");
    EXPECT_GT(
        featurePixels(*renderer, around(*cam, h.object("Tank_Far2").transform().position(), 2),
                      [&](bool on) { env.fogEnabled = on; }),
        8)
        << "of 16 pixels at the far tank";
}
