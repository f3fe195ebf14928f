// The sea: what the GPU draws and what heightAt() answers are one function. The drawing's
// own vertex shader is run through transform feedback and every displaced vertex near the
// camera must lie on the height the CPU gives for its x and z, within a centimetre; the sea
// shows in the picture where it should, and not when it is off.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/app/DesktopHost.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/OceanSurface.h"
#include "platform/render/Renderer.h"
#include "platform/world/World.h"
#include "tests/support/Offscreen.h"
#include "tests/support/PixelProbe.h"

using namespace platform;

namespace {

class OceanWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(testsupport::openTestWindow(host, 160, 120, error)) << error;
        Object& camObj = world.createObject("main_Camera");
        camObj.setTag("MainCamera");
        camObj.transform().setPosition({0, 20, 0});
        camObj.transform().setEulerAngles({90, 0, 0});  // straight down
        cam = &camObj.addComponent<Camera>();
        Environment& env = world.createObject("Environment").addComponent<Environment>();
        env.fogEnabled = false;
        env.skyTopColor = env.skyHorizonColor = {0.9f, 0.2f, 0.6f, 1.f};  // a sky no sea could be
        Object& sun = world.createObject("Sun");
        sun.transform().setEulerAngles({50, 30, 0});
        sun.addComponent<Light>();
        Object& sea = world.createObject("Ocean");
        sea.transform().setPosition({0, 2, 0});
        ocean = &sea.addComponent<OceanSurface>();
        world.runCreationSteps();
    }
    void TearDown() override { world.clear(); }
    void frame() {
        ASSERT_TRUE(host.pumpEvents(world));
        world.input().beginFrame();
        world.frame(1.f / 60.f);
        host.present(world);
    }

    DesktopHost host;
    World world;
    Camera* cam = nullptr;
    OceanSurface* ocean = nullptr;
};

TEST_F(OceanWindow, EveryDrawnVertexNearTheCameraLiesOnTheHeightTheCpuAnswers) {
    frame();
    Renderer* r = host.renderer();
    ASSERT_NE(r, nullptr);
    const std::vector<Vec3> grid = ocean->gridVertices();
    const float detail = ocean->detailRadius();
    ASSERT_GT(detail, 30.f);
    struct Case {
        Vec3 camera;
        double time;
        float choppiness;
    };
    // Far from the origin and late in a long game as well: the float maths must hold there.
    const Case cases[] = {{{0, 20, 0}, 0.0, 0.5f},
                          {{1234.5f, 30, -987.3f}, 17.3, 0.5f},
                          {{-3000.2f, 10, 4100.7f}, 3600.7, 0.8f},
                          {{55.f, 10, 21.f}, 86400.25, 0.f}};
    for (const Case& c : cases) {
        ocean->choppiness = c.choppiness;
        std::vector<Vec3> drawn;
        ASSERT_TRUE(r->captureOcean(*ocean, c.camera, c.time, drawn));
        ASSERT_EQ(drawn.size(), grid.size());
        const Vec3 centre = ocean->gridCentre(c.camera);
        int checked = 0;
        float worst = 0.f, relief = 0.f;
        for (size_t i = 0; i < grid.size(); ++i) {
            if (std::max(std::abs(grid[i].x), std::abs(grid[i].y)) > detail) continue;
            const Vec3& p = drawn[i];
            worst = std::max(worst, std::abs(p.y - ocean->heightAt(p, c.time)));
            relief = std::max(relief, std::abs(p.y - 2.f));
            // The vertex sits where its rest point was carried to by the same waves.
            const Vec3 moved = ocean->displaced(centre.x + grid[i].x, centre.z + grid[i].y, c.time);
            EXPECT_NEAR(glm::length(moved - p), 0.f, 0.002f);
            ++checked;
        }
        EXPECT_GT(checked, 1000);
        EXPECT_LT(worst, 0.01f) << "camera " << c.camera.x << ", " << c.camera.z
                                << " at t = " << c.time;
        EXPECT_GT(relief, 0.3f) << "there are waves to agree on";
    }
}

// The middle of the view, straight under the camera: the mean colour of a small square.
Vec3 centre(Renderer& r) {
    const testsupport::Shot s = testsupport::grab(r);
    return testsupport::meanColour(s, {s.w / 2 - 4, s.h / 2 - 4, s.w / 2 + 4, s.h / 2 + 4});
}

TEST_F(OceanWindow, TheSeaIsDrawnBlueGreenUnderTheCameraAndNotWhenSwitchedOff) {
    frame();
    Renderer* r = host.renderer();
    ASSERT_NE(r, nullptr);
    const Vec3 sea = centre(*r);
    EXPECT_GT(sea.z, sea.x + 20.f) << "water, not the magenta sky";
    EXPECT_GT(sea.y, sea.x);
    // Straight down from 20 m the view holds a few of the grid's blocks of cells.
    EXPECT_GT(r->stats().triangles, 0);
    EXPECT_LT(r->stats().triangles, 64 * 64 * 2) << "only the blocks in view";
    const int drawsWith = r->stats().drawCalls;

    ocean->setEnabled(false);
    const Vec3 off = centre(*r);
    EXPECT_GT(off.x, 150.f) << "the sky shows through where the sea was";
    EXPECT_EQ(r->stats().drawCalls, drawsWith - 1) << "the sea is one draw";

    ocean->setEnabled(true);
    r->setWireframe(true);
    centre(*r);
    r->setWireframe(false);
    EXPECT_EQ(r->stats().drawCalls, drawsWith) << "as edges, still one draw";
}

// The sea is drawn block by block where the camera sees it; no view shows a gap. Points
// of the water from a few metres to a hundred away, wherever they land on the screen (to
// its edges), show water and not the magenta sky. (Water seen at a grazing angle mirrors
// the sky: the points are seen at least 8 degrees down.)
TEST_F(OceanWindow, EveryViewShowsWaterWhereverTheSeaIs) {
    ocean->choppiness = 0.8f;
    struct View {
        Vec3 at, euler;
    } views[] = {{{0, 20, 0}, {90, 0, 0}},
                 {{0, 12, 0}, {30, 0, 0}},
                 {{300, 40, -200}, {25, 130, 0}},
                 {{-50, 8, 80}, {35, 270, 0}},
                 {{10, 60, 10}, {60, 200, 0}}};
    for (const View& v : views) {
        SCOPED_TRACE("camera at " + std::to_string(v.at.x) + ", " + std::to_string(v.at.y) + ", " +
                     std::to_string(v.at.z));
        cam->transform().setPosition(v.at);
        cam->transform().setEulerAngles(v.euler);
        frame();
        Renderer* r = host.renderer();
        ASSERT_NE(r, nullptr);
        const testsupport::Shot s = testsupport::grab(r[0]);
        int checked = 0, sky = 0;
        for (int deg = 0; deg < 360; deg += 3)
            for (float dist : {3.f, 6.f, 12.f, 25.f, 50.f, 100.f}) {
                if (v.at.y - 2.f < dist * 0.15f) continue;  // seen less than 8 degrees down
                const float a = glm::radians(static_cast<float>(deg));
                const Vec3 p(v.at.x + dist * std::sin(a), 2.f, v.at.z + dist * std::cos(a));
                const Vec3 px = cam->worldToScreenPoint(p);
                if (px.z <= 0.f || px.x < 1.f || px.y < 1.f || px.x > s.w - 2.f || px.y > s.h - 2.f)
                    continue;
                ++checked;
                const Vec3 c = s.at(static_cast<int>(px.x), static_cast<int>(px.y));
                if (c.x > 150.f && c.z > 100.f && c.y < 100.f) ++sky;
            }
        EXPECT_GT(checked, 40);
        EXPECT_EQ(sky, 0) << "of " << checked << " points of the sea, these showed the sky";
    }
}

}  // namespace

// CPU side alone: no window needed.
TEST(OceanSurface, ACalmSeaIsFlatAtItsObjectsHeightAndTheWavesNeedNoSeed) {
    World world;
    Object& a = world.createObject("Ocean");
    a.transform().setPosition({0, -1.5f, 0});
    OceanSurface& calm = a.addComponent<OceanSurface>();
    calm.waveHeight = 0.f;
    for (float x : {-500.f, 0.f, 37.5f})
        for (double t : {0.0, 12.5, 9999.0}) {
            EXPECT_FLOAT_EQ(calm.heightAt({x, 100.f, -x}, t), -1.5f);
        }

    // Two seas of the same fields are one sea, at any time; the height varies in space and time.
    OceanSurface& one = world.createObject("One").addComponent<OceanSurface>();
    OceanSurface& two = world.createObject("Two").addComponent<OceanSurface>();
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 200; ++i) {
        const Vec3 p{static_cast<float>(i) * 3.7f - 300.f, 0.f, static_cast<float>(i % 17) * 11.f};
        const double t = i * 0.37;
        EXPECT_EQ(one.heightAt(p, t), two.heightAt(p, t));
        lo = std::min(lo, one.heightAt(p, t));
        hi = std::max(hi, one.heightAt(p, t));
    }
    EXPECT_GT(hi - lo, 1.f);
    EXPECT_LT(hi - lo, 2.f * (0.6f * (1.f + 0.55f + 0.32f + 0.18f)) + 1e-3f)
        << "no higher than the waves add up to";
}

TEST(OceanSurface, TheHeightAtAPointIsTheHeightOfTheWaterCarriedThere) {
    World world;
    OceanSurface& sea = world.createObject("Ocean").addComponent<OceanSurface>();
    for (float chop : {0.f, 0.5f, 0.9f}) {
        sea.choppiness = chop;
        float worst = 0.f, sideways = 0.f;
        for (int i = 0; i < 400; ++i) {
            const float x = static_cast<float>(i % 20) * 6.1f - 60.f,
                        z = static_cast<float>(i / 20) * 5.3f - 50.f;
            const double t = 3.0 + i * 0.01;
            const Vec3 moved = sea.displaced(x, z, t);
            worst = std::max(worst, std::abs(sea.heightAt(moved, t) - moved.y));
            sideways = std::max(sideways, std::hypot(moved.x - x, moved.z - z));
        }
        EXPECT_LT(worst, 0.001f) << "choppiness " << chop;
        if (chop > 0.f) {
            EXPECT_GT(sideways, 0.5f) << "the water moves in circles, not just up and down";
        }
    }
}
