// Terrain pieces switch detail by the camera's horizontal distance, and floats ride the sea
// of the object "Ocean", run headless through the app.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/scene/AddBuoyancy.h"
#include "game/scene/TerrainLOD.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OceanSurface.h"
#include "tests/support/GameHarness.h"

using namespace platform;

namespace {

// Looks the renderer up afresh on each call and hands back the bare pointer; most callers
// dereference it unchecked, so a piece named here must carry a MeshRenderer itself.
MeshRenderer* mesh(GameHarness& h, const char* name) {
    return h.object(name).getComponent<MeshRenderer>();
}

TEST(TerrainLOD, TheHighPiecePairsByPrefixAndTheOthersHideAndDropTheirScript) {
    GameHarness h("TerrainLODFixture");
    h.frames(1);
    auto* lod = h.object("Hill-High").getComponent<TerrainLOD>();
    ASSERT_NE(lod, nullptr);
    EXPECT_EQ(lod->LOD0.get(), mesh(h, "Hill-High"));
    EXPECT_EQ(lod->LOD1.get(), mesh(h, "Hill-Medium"));
    EXPECT_EQ(lod->LOD2.get(), mesh(h, "Hill-Low"));
    EXPECT_EQ(h.object("Hill-Medium").getComponent<TerrainLOD>(), nullptr);
    EXPECT_EQ(h.object("Hill-Low").getComponent<TerrainLOD>(), nullptr);
    EXPECT_TRUE(mesh(h, "Hill-High")->enabled());
    EXPECT_FALSE(mesh(h, "Hill-Medium")->enabled());
    EXPECT_FALSE(mesh(h, "Hill-Low")->enabled());
    EXPECT_FALSE(mesh(h, "Hill-Medium")->castShadows);
    // "Hillock" also begins with "Hill", so this catches pairing that compares only the first
    // letters instead of the whole part before the dash.
    EXPECT_TRUE(mesh(h, "Hillock-Medium")->enabled()) << "another prefix is another piece";
}

struct DistanceCase {
    Vec3 camera;
    TerrainLOD::LOD_LEVEL level;
};

TEST(TerrainLOD, SwitchesAtTheHorizontalDistancesAndHeightDoesNotCount) {
    // Distances count from x = z = 0, and a limit belongs to the coarser level: 1000 m is already
    // LOD1, 2000 m already LOD2. The slanted cases tell true distance from a per-axis one: (1200,
    // 1600) gives 2000 and (-600, -800) gives 1000. At (10, 5000, 0) only the 10 m count.
    const DistanceCase cases[] = {
        {{999.9f, 50.f, 0.f}, TerrainLOD::LOD_LEVEL::LOD0},
        {{1000.f, 50.f, 0.f}, TerrainLOD::LOD_LEVEL::LOD1},
        {{0.f, 50.f, 1999.9f}, TerrainLOD::LOD_LEVEL::LOD1},
        {{1200.f, 50.f, 1600.f}, TerrainLOD::LOD_LEVEL::LOD2},
        {{2000.f, 50.f, 0.f}, TerrainLOD::LOD_LEVEL::LOD2},
        {{10.f, 5000.f, 0.f}, TerrainLOD::LOD_LEVEL::LOD0},
        {{-600.f, 0.f, -800.f}, TerrainLOD::LOD_LEVEL::LOD1},
    };
    GameHarness h("TerrainLODFixture");
    h.frames(1);
    auto* lod = h.object("Hill-High").getComponent<TerrainLOD>();
    Transform& cam = h.object("main_Camera").transform();
    // The cases share one scene, so each starts from the level the last one left; the sixth drops
    // straight from LOD2 to LOD0.
    for (const DistanceCase& c : cases) {
        cam.setPosition(c.camera);
        h.frames(16);  // past one check interval of 0.2 s
        const int want = static_cast<int>(c.level);
        EXPECT_EQ(static_cast<int>(lod->LOD), want)
            << c.camera.x << ", " << c.camera.y << ", " << c.camera.z;
        EXPECT_EQ(mesh(h, "Hill-High")->enabled(), want == 0);
        EXPECT_EQ(mesh(h, "Hill-Medium")->enabled(), want == 1);
        EXPECT_EQ(mesh(h, "Hill-Low")->enabled(), want == 2);
    }
}

TEST(TerrainLOD, ChecksOnlyEveryIntervalAndNotWhilePaused) {
    GameHarness h("TerrainLODFixture");
    h.frames(1);
    auto* lod = h.object("Hill-High").getComponent<TerrainLOD>();
    h.frames(13);  // the first check falls due 0.2 s after the first frame
    // A check has just run with the camera still near, so the next is most of 0.2 s of game time
    // away; at 1500 m it will choose LOD1.
    h.object("main_Camera").transform().setPosition({1500.f, 50.f, 0.f});
    h.world().setTimeScale(0.f);
    // Sixty frames would span several intervals if the timer ran on unscaled time.
    h.frames(60);
    EXPECT_EQ(lod->LOD, TerrainLOD::LOD_LEVEL::LOD0) << "paused: no check";
    h.world().setTimeScale(1.f);
    // About 0.08 s of running time, short of an interval; the 15 frames after it bring the total
    // to about 0.33 s, past it.
    h.frames(5);
    EXPECT_EQ(lod->LOD, TerrainLOD::LOD_LEVEL::LOD0) << "the interval has not run out yet";
    h.frames(15);
    EXPECT_EQ(lod->LOD, TerrainLOD::LOD_LEVEL::LOD1);
}

TEST(AddBuoyancy, OnACalmSeaItRestsAtItsOffsetLevel) {
    GameHarness h("BuoyancyFixture");
    h.frames(2);
    Transform& t = h.object("Float").transform();
    EXPECT_NEAR(t.position().y, 0.5f, 1e-5f);
    EXPECT_NEAR(t.position().x, 0.f, 1e-6f);
    const Vec3 e = t.localEulerAngles();
    // An angle just under 360 counts as just under 0: 359.9999 becomes 539.9999, then 179.9999,
    // then -0.0001. Yaw below is compared without this wrap.
    EXPECT_NEAR(std::fmod(e.x + 180.f, 360.f) - 180.f, 0.f, 1e-4f);
    EXPECT_NEAR(e.y, 0.f, 1e-4f) << "its yaw is set to 0";
    EXPECT_NEAR(std::fmod(e.z + 180.f, 360.f) - 180.f, 0.f, 1e-4f);
}

TEST(AddBuoyancy, WaterATenthHigherAtPlusXRollsItTwoDegrees) {
    // Along x the float rolls by (h1 - h2) x 20 degrees; along z it pitches by -(h3 - h4) x 20.
    struct Case {
        const char* name;
        Vec3 along;
        int angle;  // 0: x (pitch), 2: z (roll)
        float expect;
    };
    for (const Case& c : {Case{"higher at +x", {1.f, 0.f, 0.f}, 2, 2.f},
                          Case{"higher at +z", {0.f, 0.f, 1.f}, 0, -2.f}}) {
        SCOPED_TRACE(c.name);
        GameHarness h("BuoyancyFixture");
        auto* sea = h.object("Ocean").getComponent<OceanSurface>();
        sea->waveHeight = 0.6f;
        h.frames(1);
        // The game time of the next frame, and a spot along the axis where the water one metre
        // ahead stands 0.1 m above the water one metre behind (found by bisection).
        const double t = h.world().gameTime() + static_cast<double>(1.f / 60.f);
        // Zero where the rise over the two metres is exactly 0.1 m, which at 20 degrees per metre
        // makes the 2 degrees expected.
        auto diff = [&](float x) {
            return sea->heightAt(c.along * (x + 1.f), t) - sea->heightAt(c.along * (x - 1.f), t) -
                   0.1f;
        };
        float lo = 0.f, hi = 0.f;
        // Looks for a step where the difference goes from negative to zero or more, so lo starts
        // on the negative side, as the bisection needs. If none is found both ends stay 0 and the
        // assertion below stops the test.
        for (float x = 0.f; x < 200.f; x += 0.25f)
            if (diff(x) < 0.f && diff(x + 0.25f) >= 0.f) {
                lo = x;
                hi = x + 0.25f;
                break;
            }
        ASSERT_LT(lo, hi) << "no such spot on this sea";
        // The conditional picks which end to overwrite with the midpoint, keeping diff(lo) < 0 <=
        // diff(hi). Forty halvings of 0.25 m go beyond what a float can resolve.
        for (int i = 0; i < 40; ++i) (diff(0.5f * (lo + hi)) < 0.f ? lo : hi) = 0.5f * (lo + hi);
        Transform& t0 = h.object("Float").transform();
        t0.setPosition(c.along * (0.5f * (lo + hi)));
        h.frames(1);
        // The spot holds only for the sea at time t, so the frame just run must have landed
        // exactly on it.
        ASSERT_DOUBLE_EQ(h.world().gameTime(), t);
        float tilt = t0.localEulerAngles()[c.angle];
        // Brings the angle to a signed one: 358 becomes -2, as the +z case expects.
        if (tilt > 180.f) tilt -= 360.f;
        EXPECT_NEAR(tilt, c.expect, 0.01f);
        // Its height is the mean of the four samples plus the offset.
        const Vec3 p = t0.position();
        const float mean =
            (sea->heightAt(p + Vec3(1, 0, 0), t) + sea->heightAt(p - Vec3(1, 0, 0), t) +
             sea->heightAt(p + Vec3(0, 0, 1), t) + sea->heightAt(p - Vec3(0, 0, 1), t)) /
            4.f;
        EXPECT_NEAR(p.y, mean + 0.5f, 1e-5f);
    }
}

struct MissingCase {
    const char* what;
    const char* message;
    // True renames the object so the lookup by name fails; false keeps the object but takes away
    // its OceanSurface.
    bool renameOcean;
};

TEST(AddBuoyancy, AMissingOceanIsReportedOnceAndTheFloatIsLeftAlone) {
    const MissingCase cases[] = {
        {"no object named Ocean", "AddBuoyancy::Start - Could not find ocean game object", true},
        {"an Ocean without a surface", "AddBuoyancy::Start - Could not find ocean script", false},
    };
    for (const MissingCase& c : cases) {
        std::vector<std::string> lines;
        // Installed before the harness exists so that start-up messages are caught too. It holds a
        // reference to lines, so it has to be reset before lines goes out of scope.
        setLogSink([&](LogLevel, std::string_view t) { lines.emplace_back(t); });
        {
            // Scoped so that the game is torn down while the sink is still in place.
            GameHarness h("BuoyancyFixture");
            // The sea is spoiled before the first frame is run, so the float's start already finds
            // it missing.
            Object& ocean = h.object("Ocean");
            if (c.renameOcean)
                ocean.setName("Sea");
            else {
                h.world().remove(*ocean.getComponent<OceanSurface>());
                h.world().flushRemovals();
            }
            // Many frames, so a message repeated every frame would push the count above one.
            h.frames(30);
            // 3 is the height the float starts at; riding the calm sea would have brought it to
            // 0.5.
            EXPECT_NEAR(h.object("Float").transform().position().y, 3.f, 1e-6f) << c.what;
        }
        setLogSink(nullptr);
        int said = 0;
        for (const auto& l : lines) said += l == c.message;
        EXPECT_EQ(said, 1) << c.what;
    }
}

}  // namespace

namespace {

TEST(TerrainLOD, Mission1sRidgesArePairedAndShowOneLevelEach) {
    GameHarness h("Mission1");
    // About a third of a second, enough for the first distance check to have run.
    h.frames(20);
    for (const char* ridge : {"RidgeNorth", "RidgeEast", "RidgeWest"}) {
        const std::string prefix(ridge);
        auto* lod = h.object(prefix + "-High").getComponent<TerrainLOD>();
        ASSERT_NE(lod, nullptr) << ridge;
        EXPECT_TRUE(lod->LOD1 && lod->LOD2) << ridge;
        int shown = 0;
        for (const char* level : {"-High", "-Medium", "-Low"}) {
            // Searches children as well, so a level whose mesh sits on a child object is found
            // too.
            auto* r = h.object(prefix + level).getComponentInChildren<MeshRenderer>();
            ASSERT_NE(r, nullptr);
            shown += r->enabled();
        }
        // Which level shows depends on the camera's distance to that ridge, so only the count is
        // fixed: two would overlap, none would leave a gap.
        EXPECT_EQ(shown, 1) << ridge;
    }
}

}  // namespace
