// The showcase scene loads through the scene loader, runs headless, and draws lit,
// shadowed and fogged in a window.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/GameScripts.h"
#include "platform/app/DesktopHost.h"
#include "platform/app/PlatformComponents.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/world/ComponentRegistry.h"
#include "platform/world/World.h"

using namespace platform;

namespace {
// The loader is built on references to resources and registry, so both are declared before it and
// outlive it. The tests declare this struct ahead of their World, which keeps a pointer to each,
// so the world is torn down first.
struct Loaded {
    Resources resources{CORVANE_ASSET_DIR};
    ComponentRegistry registry;
    std::unique_ptr<SceneLoader> loader;
    Loaded() {
        // The showcase has sound and a GUI panel too: every engine type and the game's.
        registerPlatformComponents(registry);
        registerGameScripts(registry);
        loader = std::make_unique<SceneLoader>(resources, registry);
    }
    // The registry and the Resources service go into the world before the load, and the creation
    // steps run only once the scene has loaded. On failure the world gets no creation steps and
    // the reason is left in error.
    bool load(World& world, std::string& error) {
        world.setRegistry(&registry);
        world.setService<Resources>(&resources);
        if (!loader->load("Showcase", world, error)) return false;
        world.runCreationSteps();
        return true;
    }
};
}  // namespace

TEST(Showcase, LoadsAndItsExplosionBurstsHeadless) {
    Loaded l;
    World world;
    ParticleSystem particles(world);
    std::string error;
    ASSERT_TRUE(l.load(world, error)) << error;
    // Ten frames of 1/30 s make a third of a second of game time, and no window or renderer takes
    // part.
    for (int i = 0; i < 10; ++i) {
        world.input().beginFrame();
        world.frame(1.f / 30.f);
    }
    auto* boom = world.find("Explosion")->getComponent<ParticleEmitter>();
    auto* smoke = world.find("Smoke")->getComponent<ParticleEmitter>();
    EXPECT_EQ(boom->particleCount(), 120);
    EXPECT_GT(smoke->particleCount(), 5);
}

TEST(Showcase, DrawsFogOverTheFarTanks) {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    // The offscreen driver is chosen only when DISPLAY is unset or empty, and the last argument 0
    // keeps a driver the caller has already set. This has to come before the host opens its
    // window.
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    DesktopHost host;
    HostOptions o;
    o.width = 640;
    o.height = 360;
    o.vsync = false;
    std::string error;
    ASSERT_TRUE(host.open(o, error)) << error;
    Loaded l;
    World world;
    ASSERT_TRUE(l.load(world, error)) << error;
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(host.pumpEvents(world));
        world.input().beginFrame();
        world.frame(1.f / 30.f);
        host.present(world);
    }
    const char* shot = std::getenv("CORVANE_SHOWCASE_SHOT");
    ASSERT_TRUE(host.screenshot(shot ? shot : testing::TempDir() + "/showcase.png"));
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    ASSERT_TRUE(host.renderer()->readPixels(w, h, px));
    Camera* cam = Camera::main(world);
    ASSERT_TRUE(cam);
    // Reads the pixel at an object's projected position. Screen y counts up from the bottom while
    // the rows are read from the top, so y = 0 in a 360-pixel-high image is row 359. Four bytes
    // make a pixel, and the first three are scaled to 0..1. The object must project inside the
    // image.
    auto colourAt = [&](const char* name) {
        const Vec3 s = cam->worldToScreenPoint(world.find(name)->transform().position());
        const size_t i = (static_cast<size_t>(h - 1 - static_cast<int>(s.y)) * static_cast<size_t>(w) +
                          static_cast<size_t>(s.x)) * 4;
        return Vec3(px[i], px[i + 1], px[i + 2]) / 255.f;
    };
    const Vec3 fog(0.74f, 0.8f, 0.86f);
    const float nearGap = glm::length(colourAt("Bunker") - fog);
    const float farGap = glm::length(colourAt("Tank_Far2") - fog);
    // The measure is distance from the fog colour: with a near gap of 0.5 the far tank must lie
    // within 0.3 of it.
    EXPECT_LT(farGap, nearGap * 0.6f) << "the far tank fades into the fog";
    EXPECT_GT(host.renderer()->stats().particles, 100);
    world.clear();
}
