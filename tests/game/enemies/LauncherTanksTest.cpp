// Launcher and tube tanks: when they fire, from where, at what range, and that a wreck
// fires nothing; and the turn that swings their backs towards the helicopter.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/enemies/Tank_ML_Script.h"
#include "game/enemies/Tank_N1_Script.h"
#include "tests/game/enemies/EnemyHarness.h"

using namespace platform;

namespace {

struct Shot {
    float time;
    Vec3 position;
    Vec3 forward;  // the missile's heading when first seen
};

/// Runs frames until `seconds` of game time and records every missile copy as it appears.
class ShotLog {
  public:
    explicit ShotLog(EnemyHarness& h) : h_(h) {}
    void runUntil(float seconds, const std::function<void()>& eachFrame = {}) {
        while (h_.world().time().time < seconds) {
            h_.frames(1);
            if (eachFrame) eachFrame();
            for (Object* o : h_.world().objects())
                if (o->name() == "MissilePrefab(Clone)" && seen_.insert(o->order()).second)
                    shots.push_back({h_.world().time().time, o->transform().position(),
                                     o->transform().forward()});
        }
    }
    std::vector<Shot> shots;

  private:
    EnemyHarness& h_;
    std::set<uint64_t> seen_;  // creation orders: addresses come round again
};

void placeHeli(EnemyHarness& h, const std::string& tank, const Vec3& offset) {
    h.object("Heli").transform().setPosition(h.object(tank).transform().position() + offset);
}

}  // namespace

TEST(Tank_ML_Script, SalvosAtTheTenSecondMarksRightThenLeft) {
    EnemyHarness h("EnemyLaunchers");
    placeHeli(h, "Launcher", {0.f, 40.f, 200.f});
    ShotLog log(h);
    log.runUntil(21.f);
    ASSERT_EQ(log.shots.size(), 4u);
    const float marks[] = {10.f, 10.3f, 20.f, 20.3f};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(log.shots[i].time, marks[i], 1.5f / 60.f);
        // The tank turns on the spot, so its launchers swing round its centre: compare
        // distances to where each launcher is now.
        const Vec3 expected = i % 2 == 0 ? h.object("Launcher/Right").transform().position()
                                         : h.object("Launcher/Left").transform().position();
        EXPECT_LT(glm::distance(log.shots[i].position, expected), 1.f);
    }
}

TEST(Tank_ML_Script, OutOfRangeAtTheMarkWaitsAFullPeriod) {
    EnemyHarness h("EnemyLaunchers");
    placeHeli(h, "Launcher", {0.f, 0.f, 400.f});
    ShotLog log(h);
    log.runUntil(10.f - 1.f / 120.f);
    log.runUntil(10.02f);  // the mark passes with the helicopter out of range
    placeHeli(h, "Launcher", {0.f, 0.f, 100.f});
    log.runUntil(19.9f);
    EXPECT_TRUE(log.shots.empty());
    log.runUntil(20.5f);
    EXPECT_EQ(log.shots.size(), 2u);
}

TEST(Tank_ML_Script, DestroyedBetweenItsTwoMissilesFiresOnlyTheFirst) {
    EnemyHarness h("EnemyLaunchers");
    placeHeli(h, "Launcher", {0.f, 40.f, 200.f});
    ShotLog log(h);
    log.runUntil(10.05f);
    ASSERT_EQ(log.shots.size(), 1u);
    h.hit("HomingMissilePrefab(Clone)", "Launcher");
    EXPECT_EQ(h.object("Launcher").tag(), "Finish");
    log.runUntil(14.f);
    EXPECT_EQ(log.shots.size(), 1u);
}

TEST(LauncherTanks, RangeIsInclusive) {
    struct Case {
        const char* tank;
        float distance;
        size_t shots;  // within the tube tank's first frame or the launcher's first mark
    };
    const Case cases[] = {
        {"Tube", 250.f, 1},     {"Tube", 250.5f, 0},    {"Tube", 100.f, 1},
        {"Launcher", 250.f, 2}, {"Launcher", 251.f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tank) + " at " + std::to_string(c.distance));
        EnemyHarness h("EnemyLaunchers");
        placeHeli(h, c.tank, {c.distance, 0.f, 0.f});
        ShotLog log(h);
        log.runUntil(std::string(c.tank) == "Tube" ? 0.01f : 10.5f);
        EXPECT_EQ(log.shots.size(), c.shots);
    }
}

TEST(Tank_N1_Script, FiresAtOnceThenEveryFiveSecondsUntilDestroyed) {
    EnemyHarness h("EnemyLaunchers");
    placeHeli(h, "Tube", {0.f, 30.f, 150.f});
    ShotLog log(h);
    log.runUntil(11.f);
    ASSERT_EQ(log.shots.size(), 3u);
    const float marks[] = {1.f / 60.f, 5.f + 1.f / 60.f, 10.f + 1.f / 60.f};
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(log.shots[i].time, marks[i], 1.5f / 60.f) << i;
    // By the third shot the tank has turned to face the helicopter and stands still.
    EXPECT_LT(glm::distance(log.shots[2].position, h.object("Tube/Mouth").transform().position()),
              1.f);
    h.hit("Bomb(Clone)", "Tube");
    log.runUntil(21.f);
    EXPECT_EQ(log.shots.size(), 3u);
}

TEST(LauncherTanks, TurnTheirBacksToTheHelicopterAndLaunchTowardsIt) {
    for (const char* tank : {"Launcher", "Tube"}) {
        SCOPED_TRACE(tank);
        EnemyHarness h("EnemyLaunchers");
        const Vec3 offset{120.f, 0.f, -90.f};  // off to the right and behind
        placeHeli(h, tank, offset);
        ShotLog log(h);
        log.runUntil(3.f);
        const Transform& t = h.object(tank).transform();
        // The back of the tank faces the helicopter, within a degree after 3 s.
        EXPECT_LT(angleBetween(-t.forward(), offset), 1.f);
        EXPECT_NEAR(t.eulerAngles().x, 0.f, 1e-3f);
        EXPECT_NEAR(deltaAngle(0.f, t.eulerAngles().z), 0.f, 1e-3f);
        // Missiles fired once it has turned leave towards the helicopter.
        const size_t before = log.shots.size();
        log.runUntil(10.5f);
        ASSERT_GT(log.shots.size(), before);
        for (size_t i = before; i < log.shots.size(); ++i)
            EXPECT_LT(angleBetween(log.shots[i].forward, offset), 10.f)
                << "shot at " << log.shots[i].time << " s";
    }
}

namespace {

/// The heading in degrees [0, 360) of a rotation's forward axis, clockwise from +z.
float headingOf(const Quat& q) {
    const Vec3 f = q * kForward;
    return wrapDegrees(glm::degrees(std::atan2(f.x, f.z)));
}

}  // namespace

TEST(LauncherTanks, TheTurnSettlesOnTheWantedHeadingFromEveryQuadrant) {
    // Starts in all four quadrants, each with both signs of the same rotation (a scene's
    // Euler angles give w < 0 past 180 degrees), half a turn exactly included; wanted
    // headings in all four quadrants too.
    const float starts[] = {0.f, 45.f, 135.f, 180.f, 225.f, 315.f};
    const float wanted[] = {14.f, 34.f, 100.f, 200.f, 300.f, 346.f};
    for (float start : starts) {
        for (float sign : {1.f, -1.f}) {
            const Quat q0 =
                start == 180.f ? makeQuat(0.f, sign, 0.f, 0.f) : sign * fromEuler(0.f, start, 0.f);
            for (float want : wanted) {
                SCOPED_TRACE("from " + std::to_string(start) + (sign < 0 ? " (negated)" : "") +
                             " to " + std::to_string(want));
                const Quat target = fromEuler(0.f, want, 0.f);
                Quat q = q0;
                for (int frame = 0; frame < 300; ++frame) q = EnemyTank::TakeHeading(q, target);
                EXPECT_LT(std::fabs(deltaAngle(headingOf(q), want)), 0.5f);
                EXPECT_NEAR(glm::length(q * kUp - kUp), 0.f, 1e-4f) << "it stays level";
            }
        }
    }
}

TEST(LauncherTanks, FaceTheHelicopterFromAStartInEveryQuadrant) {
    // Through the fixture: the tank's back swings onto the helicopter whatever way the tank
    // stood at first and wherever the helicopter is.
    const float starts[] = {30.f, 120.f, 210.f, 300.f};
    const Vec3 offsets[] = {
        {120.f, 0.f, 90.f}, {-120.f, 20.f, 90.f}, {-100.f, 0.f, -150.f}, {60.f, 30.f, -200.f}};
    for (const char* tank : {"Launcher", "Tube"}) {
        for (float start : starts) {
            for (const Vec3& offset : offsets) {
                SCOPED_TRACE(std::string(tank) + " from " + std::to_string(start) +
                             " with the helicopter at " + std::to_string(offset.x) + ", " +
                             std::to_string(offset.z));
                EnemyHarness h("EnemyLaunchers");
                h.object(tank).transform().setRotation(fromEuler(0.f, start, 0.f));
                placeHeli(h, tank, offset);
                h.frames(180);
                const Transform& t = h.object(tank).transform();
                EXPECT_LT(angleBetween(-t.forward(), Vec3(offset.x, 0.f, offset.z)), 1.f);
            }
        }
    }
}
