// The convoy's one drive through its waypoints and the mission it fails at the fourth;
// the enemy helicopter's endless loop and its spin once shot down.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/enemies/EnemyHeliAI.h"
#include "tests/game/enemies/EnemyHarness.h"

using namespace platform;

namespace {

// This clock stands still while timeScale is 0, as it is after a failed mission, so a loop that
// waits on it also needs another way out, such as a check of gameState.
float gameTime(EnemyHarness& h) {
    return h.world().time().time;
}

}  // namespace

TEST(ConvoyTank, FailsTheMissionAtItsFourthWaypointAndStopsEveryConvoy) {
    EnemyHarness h("EnemyRoutes");
    Object& c1 = h.object("Convoy1");
    Object& c2 = h.object("Convoy2");
    auto* tank = c1.getComponent<ConvoyTank>();
    std::vector<std::string> targets;
    // 80 m at 25.5 m/s, with the turns: a little over 3 s.
    while (GamePlayGUI::gameState == PLAY && gameTime(h) < 10.f) {
        h.frames(1);
        const std::string t = tank->Target ? tank->Target->name() : "";
        // Only a change of target is recorded, so the frames spent on one leg make a single entry.
        // A null target would enter as an empty string and break the comparison below.
        if (targets.empty() || targets.back() != t) targets.push_back(t);
    }
    EXPECT_EQ(targets, (std::vector<std::string>{"C1P1", "C1P2", "C1P3", "C1P4"}));
    EXPECT_EQ(GamePlayGUI::gameState, FAILED);
    EXPECT_EQ(h.world().time().timeScale, 0.f);
    EXPECT_TRUE(ConvoyTank::StopMovement);
    EXPECT_LT(glm::distance(c1.transform().position(), h.object("C1P4").transform().position()),
              2.f);
    // 80 m at 25.5 m/s is about 3.14 s; the 0.3 s allowance covers the turns.
    EXPECT_NEAR(gameTime(h), 80.f / ConvoyTank::kSpeed, 0.3f);

    // Even with time running again the other convoy stays where it stopped.
    h.world().setTimeScale(1.f);
    const Vec3 stopped = c2.transform().position();
    // The second convoy must have been under way, or standing still below would prove nothing. At
    // full speed 30 frames would carry it nearly 13 m.
    EXPECT_GT(stopped.x, 10.f);
    h.frames(30);
    EXPECT_EQ(c2.transform().position(), stopped);
}

TEST(ConvoyTank, PlacedAtItsFourthWaypointFailsOnItsFirstFrame) {
    EnemyHarness h("EnemyRoutes");
    // The convoy's first target is C1P1, yet standing 1.9 m from the fourth waypoint is enough:
    // arrival there does not depend on having passed the others.
    h.object("Convoy1").transform().setPosition(h.object("C1P4").transform().position() +
                                                Vec3(1.9f, 0, 0));
    h.frames(1);
    EXPECT_EQ(GamePlayGUI::gameState, FAILED);
}

TEST(ConvoyTank, DestroyedShortlyBeforeTheEndStillArrivesAndFails) {
    EnemyHarness h("EnemyRoutes");
    Object& c1 = h.object("Convoy1");
    while (c1.transform().position().x < 50.f) h.frames(1);
    // About 1.2 s from the last waypoint: the script drives on until its StopAnim.
    h.hit("HomingMissilePrefab(Clone)", c1.transform().position() + Vec3(1.f, 1.3f, 0.f),
          {0.f, 0.f, 1.f});
    EXPECT_EQ(c1.tag(), "Finish");
    ASSERT_NE(c1.getComponent<ConvoyTank>(), nullptr);
    // hit() has already run nine frames, about 0.15 s, so this is slightly later than the contact.
    const float destroyedAt = gameTime(h);
    while (GamePlayGUI::gameState == PLAY && gameTime(h) < destroyedAt + 2.f) h.frames(1);
    EXPECT_EQ(GamePlayGUI::gameState, FAILED);
}

TEST(ConvoyTank, ANewMissionStartsWithMovingConvoys) {
    GameRun run("EnemyRoutes");
    run.beforeStart = [] { ConvoyTank::StopMovement = true; };  // left over from a failed mission
    EnemyHarness h(run);
    // The flag has to survive the harness's construction, so that its clearing can only come from
    // the frames run next.
    ASSERT_TRUE(ConvoyTank::StopMovement);
    h.frames(10);
    EXPECT_FALSE(ConvoyTank::StopMovement);
    EXPECT_GT(h.object("Convoy2").transform().position().x, 1.f);
}

TEST(EnemyHeliAI, FliesItsLoopWithoutEnd) {
    EnemyHarness h("EnemyRoutes");
    h.object("Convoy1").setActive(false);  // it would end the mission after 3 s
    auto* ai = h.object("EnemyHeli").getComponent<EnemyHeliAI>();
    std::vector<std::string> targets;
    // Four 20 m legs at 10.5 m/s are about 7.6 s; two laps and a bit.
    Vec3 last = h.object("EnemyHeli").transform().position();
    float longestStep = 0.f;
    while (gameTime(h) < 17.f) {
        h.frames(1);
        const std::string t = ai->Target ? ai->Target->name() : "";
        if (targets.empty() || targets.back() != t) targets.push_back(t);
        const Vec3 p = h.object("EnemyHeli").transform().position();
        // Taking the maximum lets a shorter step pass but catches a jump, for instance at a change
        // of waypoint.
        longestStep = std::max(longestStep, glm::distance(p, last));
        last = p;
    }
    EXPECT_NEAR(longestStep, 10.5f / 60.f, 1e-3f) << "10.5 m/s, a frame's worth at a time";
    const std::vector<std::string> expected{"HP2", "HP3", "HP4", "HP1", "HP2",
                                            "HP3", "HP4", "HP1", "HP2"};
    // The size is checked first because resize() would otherwise pad a short list with empty
    // strings. It then drops any target picked up beyond the ninth, which is due after eight legs,
    // at about 15.2 s.
    ASSERT_GE(targets.size(), expected.size());
    targets.resize(expected.size());
    EXPECT_EQ(targets, expected);
}

TEST(EnemyHeliAI, ShotDownItSpinsThreeDegreesAFrameWhilePaused) {
    EnemyHarness h("EnemyRoutes");
    h.object("Convoy1").setActive(false);
    Object& heli = h.object("EnemyHeli");
    h.frames(30);
    h.hit("HomingMissilePrefab(Clone)", heli.transform().position() + Vec3(0.f, 1.1f, -1.5f),
          {0.f, -1.f, 0.f});
    ASSERT_TRUE(heli.getComponent<EnemyHeliAI>()->Hit);
    h.world().setTimeScale(0.f);
    // One frame passes with time stopped before the starting position and yaw are read.
    h.frames(1);
    const Vec3 p = heli.transform().position();
    float yaw = heli.transform().eulerAngles().y;
    for (int i = 0; i < 200; ++i) {
        h.frames(1);
        const float now = heli.transform().eulerAngles().y;
        // With no game time passing, a turn scaled by the frame's duration would be zero, so the
        // spin has to be a fixed step per frame. The 200 frames add up to 600 degrees; deltaAngle
        // keeps the wrap harmless, as from 359 to 2, which is still 3.
        ASSERT_NEAR(deltaAngle(yaw, now), 3.f, 1e-2f) << "frame " << i;
        yaw = now;
    }
    EXPECT_EQ(heli.transform().position(), p) << "no game time, no flight";
    EXPECT_NE(heli.getComponent<EnemyHeliAI>(), nullptr) << "StopAnim waits for game time";
}
