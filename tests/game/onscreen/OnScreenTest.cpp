// What a player sees, by the pixels: the game in an offscreen window through the App's own
// wiring, and the executable's --screenshot. Smoke and explosions of the showcase are
// drawn; Mission 1 starts with no warning fence in view.
#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Offscreen.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RunGame.h"

using namespace platform;
using namespace testsupport;

namespace {

// The game in an offscreen window through the App's wiring, frames of `dt`.
GameRun windowed(const std::string& scene, float dt, const std::string& inputFile = {}) {
    useOffscreenVideo();
    GameRun run(scene, dt);
    run.headless = false;
    run.width = 640;
    run.height = 360;
    run.options = [inputFile](AppOptions& o) { o.inputFile = inputFile; };
    return run;
}

Renderer& renderer(GameHarness& g) {
    Renderer* r = g.world().service<Renderer>();
    EXPECT_NE(r, nullptr) << "no renderer: the window did not open";
    return *r;
}

Camera& mainCamera(GameHarness& g) {
    Camera* cam = Camera::main(g.world());
    EXPECT_NE(cam, nullptr);
    return *cam;
}

// Pixels an emitter's particles cover: drawn with the emitter on and off.
int emitterPixels(GameHarness& g, ParticleEmitter& e, int halfSize) {
    return featurePixels(renderer(g), around(mainCamera(g), e.transform().position(), halfSize),
                         [&](bool on) { e.setEnabled(on); });
}

}  // namespace

TEST(OnScreen, TheShowcaseDrawsItsSmokeAndTheExplosionOfE) {
    ScratchDir dir("onscreen");
    GameHarness g(
        windowed("Showcase", 1.f / 30.f, dir.file("keys.txt", "f60 key E down\nf61 key E up\n")));
    ASSERT_EQ(g.startStatus(), 0);
    g.frames(59);
    ASSERT_NE(g.world().service<Renderer>(), nullptr);
    auto& smoke = *g.object("Smoke").getComponent<ParticleEmitter>();
    ASSERT_GT(smoke.particleCount(), 0);
    // The smoke rises from its source: look a little above it.
    const Vec3 above = smoke.transform().position() + Vec3(0, 2, 0);
    const int smokePixels = featurePixels(renderer(g), around(mainCamera(g), above, 12),
                                          [&](bool on) { smoke.setEnabled(on); });
    EXPECT_GT(smokePixels, 100) << "of 576 around the smoke column";
    EXPECT_EQ(g.world().find("Explosion(Clone)"), nullptr);

    g.frames(3);  // E pressed: the panel spawns an explosion at its target
    Object* boom = g.world().find("Explosion(Clone)");
    ASSERT_NE(boom, nullptr) << "E set off an explosion";
    auto& fire = *boom->getComponent<ParticleEmitter>();
    EXPECT_GT(emitterPixels(g, fire, 20), 300)
        << "of 1600 around the explosion, two frames after E";
}

TEST(OnScreen, MissionOneStartsWithNoFenceInView) {
    GameHarness g(windowed("Mission1", 1.f / 60.f));
    ASSERT_EQ(g.startStatus(), 0);
    g.frames(3);
    ASSERT_NE(g.world().service<Renderer>(), nullptr);
    auto& fence = *g.object("main_Camera/BlockingFence").getComponent<MeshRenderer>();
    const Shot asStarted = grab(renderer(g));
    // The probe sees the fence when it is on: it covers the middle of the screen.
    const Region middle{asStarted.w / 4, asStarted.h / 4, asStarted.w * 3 / 4, asStarted.h * 3 / 4};
    const bool wasOn = fence.enabled();
    EXPECT_GT(featurePixels(renderer(g), middle, [&](bool on) { fence.setEnabled(on); }),
              middle.area() / 4);
    fence.setEnabled(false);
    EXPECT_EQ(changedPixels(asStarted, grab(renderer(g)), whole(asStarted)), 0)
        << "the first frames look as with the fence switched off";
    EXPECT_FALSE(wasOn);
}

// The executable end to end: an input script presses E, --screenshot writes the last
// frame; the same run without E differs where the explosion burns, and brighter (it adds
// light).
TEST(OnScreen, TheExecutablesScreenshotShowsTheExplosionOfE) {
    ScratchDir dir("shot");
    auto shoot = [&](const std::string& name, const std::string& script) {
        const std::string png = dir.file(name + ".png");
        const RunResult r =
            runGame({"--scene", "Showcase", "--assets", CORVANE_ASSET_DIR, "--data-dir",
                     (dir.path() / "data").string(), "--seed", "5", "--window", "480x270",
                     "--fixed-dt", "0.0333", "--frames", "75", "--input",
                     dir.file(name + ".txt", script), "--screenshot", png},
                    dir.path(), true);
        EXPECT_EQ(r.status, 0) << r.err;
        return loadPng(png);
    };
    const Shot quiet = shoot("quiet", "# no keys\n");
    const Shot boom = shoot("boom", "f60 key E down\nf61 key E up\n");
    ASSERT_FALSE(quiet.empty());
    ASSERT_EQ(quiet.w, 480);
    const int changed = changedPixels(boom, quiet, whole(quiet));
    EXPECT_GT(changed, 2000) << "of " << quiet.w * quiet.h;
    const Vec3 a = meanColour(quiet, whole(quiet)), b = meanColour(boom, whole(boom));
    EXPECT_GT(b.x + b.y + b.z, a.x + a.y + a.z + 3.f) << "the fire adds light";
}
