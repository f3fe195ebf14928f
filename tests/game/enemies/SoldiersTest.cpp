// Infantry: numbers, waits, spots and arrival squares; the walk, the stand and the facing;
// the firing range; death by a blast's mark.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/enemies/SoldierWeapon.h"
#include "game/enemies/SoldiersScript.h"
#include "platform/anim/ClipPlayer.h"
#include "tests/game/enemies/EnemyHarness.h"

using namespace platform;

namespace {

std::vector<SoldiersScript*> soldiers(EnemyHarness& h) {
    return h.world().findComponents<SoldiersScript>();
}

float gameTime(EnemyHarness& h) {
    return h.world().time().time;
}

}  // namespace

TEST(SoldiersScript, NumberDelaySpotAndSquare) {
    struct Row {
        int no;
        float delay, range;
        Vec2 spot;  // the rally point is at the origin
    };
    const Row rows[] = {
        {0, 0.f, 0.f, {0, 0}},    {1, 0.25f, 2.f, {-2, 2}}, {2, 0.5f, 4.f, {4, -4}},
        {3, 0.75f, 6.f, {-6, 6}}, {4, 1.f, 8.f, {8, -8}},   {5, 1.25f, 10.f, {-10, 10}},
    };
    EnemyHarness h("EnemySoldiers");
    h.frames(1);
    auto s = soldiers(h);
    ASSERT_EQ(s.size(), 6u);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.no);
        const SoldiersScript& x = *s[static_cast<size_t>(r.no)];
        EXPECT_EQ(x.EnemyNo, r.no);
        EXPECT_FLOAT_EQ(x.Delay, r.delay);
        EXPECT_FLOAT_EQ(x.Range, r.range);
        EXPECT_EQ(x.DestPos, r.spot);
    }
    EXPECT_EQ(AppLevelData::EnemyCount, 6);
}

TEST(SoldiersScript, ASecondPlayNumbersOn) {
    int counted = 0;
    {
        // The inner block ends the first play before the second harness is built; the count is
        // copied out while that play still exists.
        EnemyHarness first("EnemySoldiers");
        first.frames(1);
        counted = AppLevelData::EnemyCount;
    }
    ASSERT_EQ(counted, 6);
    // The same run of the app: the count goes on from where the first play left it.
    GameRun run("EnemySoldiers");
    // Set before the scene starts, because the soldiers have taken their numbers by the end of the
    // first frame. Set any later, it would not change them.
    run.beforeStart = [&] { AppLevelData::EnemyCount = counted; };
    EnemyHarness again(run);
    again.frames(1);
    auto s = again.world().findComponents<SoldiersScript>();
    EXPECT_EQ(s[0]->EnemyNo, 6);
    // Number 6 by the same rule: 6 x 0.25 = 1.5 s, and an even number's spot at (2 x 6, -2 x 6).
    EXPECT_FLOAT_EQ(s[0]->Delay, 1.5f);
    EXPECT_EQ(s[0]->DestPos, Vec2(12.f, -12.f));
    EXPECT_EQ(s[5]->EnemyNo, 11);
}

TEST(SoldiersScript, WaitWalkThenStandInTheSquare) {
    EnemyHarness h("EnemySoldiers");
    h.frames(1);
    auto s = soldiers(h);
    SoldiersScript& five = *s[5];
    const Vec3 start = five.transform().position();
    while (gameTime(h) < 1.2f) h.frames(1);
    EXPECT_EQ(five.enemyState, IDLE);
    EXPECT_EQ(five.transform().position().x, start.x);
    EXPECT_EQ(five.transform().position().z, start.z);
    while (gameTime(h) < 1.3f) h.frames(1);
    EXPECT_EQ(five.enemyState, RUN);

    // Each frame covers 0.15·Δt of what is left: from 31.6 m out, the 10 m square is
    // reached after ln(31.6/10)/0.15 ≈ 6-7 s... in x and z separately; give it 20 s.
    const Quat heading = five.transform().rotation();
    while (five.enemyState == RUN && gameTime(h) < 25.f) {
        h.frames(1);
        ASSERT_EQ(five.transform().rotation(), heading) << "a walking soldier keeps its heading";
    }
    EXPECT_EQ(five.enemyState, FIRE);
    const Vec3 p = five.transform().position();
    EXPECT_LE(std::abs(p.x - -10.f), 10.f);
    EXPECT_LE(std::abs(p.z - 10.f), 10.f);
    EXPECT_GT(std::max(std::abs(p.x + 10.f), std::abs(p.z - 10.f)), 9.5f)
        << "it stops at the square's edge";

    // Soldier 0 has a square of size 0 that its walk never quite reaches.
    EXPECT_EQ(s[0]->enemyState, RUN);
}

TEST(SoldiersScript, AFiringSoldierFacesTheHelicopterAndPlaysItsClip) {
    EnemyHarness h("EnemySoldiers");
    h.frames(1);
    auto s = soldiers(h);
    while (s[5]->enemyState != FIRE && gameTime(h) < 25.f) h.frames(1);
    ASSERT_EQ(s[5]->enemyState, FIRE);
    // Two places on opposite sides of the soldier, with one frame each: the turn has to be
    // complete within that frame, not eased in.
    for (const Vec3& heli : {Vec3(60, 30, 10), Vec3(-80, 50, -40)}) {
        h.object("Heli").transform().setPosition(heli);
        h.frames(1);
        const Transform& t = s[5]->transform();
        Vec3 towards = heli - t.position();
        // The height is dropped because the soldier turns only about the vertical: with the
        // helicopter 30 or 50 m up, its forward stays level.
        towards.y = 0.f;
        EXPECT_LT(angleBetween(t.forward(), towards), 0.1f);
    }
    auto* clips = s[5]->object().getComponent<ClipPlayer>();  // number 5 carries a rocket gun
    EXPECT_TRUE(clips->isPlaying("Rocket_Fire_Position"));
}

TEST(SoldierWeapon, FiresOnlyWithinItsRange) {
    struct Case {
        int soldier;  // number 4: a rifleman, square 8 m; number 5: a rocket gun, square 10 m
        float distance;
        bool fires;
    };
    for (const Case c : {Case{4, 179.f, true}, Case{4, 181.f, false}, Case{5, 179.f, true},
                         Case{5, 181.f, false}}) {
        SCOPED_TRACE(testing::Message() << "soldier " << c.soldier << " at " << c.distance << " m");
        EnemyHarness h("EnemySoldiers");
        h.frames(1);
        auto s = soldiers(h);
        SoldiersScript& soldier = *s[static_cast<size_t>(c.soldier)];
        const bool rifleman = soldier.object().name() == "Marine_Troop_rifle";
        ASSERT_EQ(rifleman, c.soldier == 4);
        while (soldier.enemyState != FIRE && gameTime(h) < 25.f) h.frames(1);
        ASSERT_EQ(soldier.enemyState, FIRE);
        const Vec3 p = soldier.transform().position();
        h.object("Heli").transform().setPosition(p + Vec3(0.f, 0.f, c.distance));
        auto* weapon = soldier.object().getComponent<SoldierWeapon>();
        const float start = gameTime(h);
        // Its neighbours fire too: count only what leaves this soldier's muzzle.
        const Transform& muzzle = *soldier.transform().find("Muzzle");
        std::set<uint64_t> seen;  // creation orders: addresses come round again
        int bullets = 0, rockets = 0, restarts = 0;
        std::vector<float> shotTimes;
        float lastTimer = weapon->weapon_Fire_Timer;
        while (gameTime(h) < start + 12.f) {
            h.frames(1);
            if (weapon->weapon_Fire_Timer < lastTimer) ++restarts;
            lastTimer = weapon->weapon_Fire_Timer;
            for (Object* o : h.world().objects())
                if (seen.insert(o->order()).second &&
                    glm::distance(o->transform().position(), muzzle.position()) < 1.f) {
                    if (o->name() == "Rifle_Bullet(Clone)") ++bullets;
                    if (o->name() == "RocketPrefab(Clone)") ++rockets;
                    if (o->name() == "Rifle_Bullet(Clone)" || o->name() == "RocketPrefab(Clone)")
                        shotTimes.push_back(gameTime(h));
                }
        }
        // A delay drawn from 5 to 10 s every frame: a shot a little more than every 5 s.
        if (c.fires) {
            EXPECT_GE(shotTimes.size(), 2u);
            for (size_t i = 1; i < shotTimes.size(); ++i) {
                EXPECT_GE(shotTimes[i] - shotTimes[i - 1], 5.f - 1e-3f);
                EXPECT_LT(shotTimes[i] - shotTimes[i - 1], 5.5f);
            }
        }
        EXPECT_GE(restarts, 1) << "the timer restarts whether or not it fired";
        EXPECT_EQ((rifleman ? bullets : rockets) > 0, c.fires);
        EXPECT_EQ(rifleman ? rockets : bullets, 0)
            << "riflemen fire rifle bullets only, rocket guns rockets";
        // Each kind plays its own firing clip.
        EXPECT_TRUE(soldier.object().getComponent<ClipPlayer>()->isPlaying(
            rifleman ? "Fire_standing" : "Rocket_Fire_Position"));
    }
}

// Destroyed is set by hand in place of a real blast, so the one SmallExplosion counted is the
// soldier's own.
TEST(SoldiersScript, MarkedByABlastItDiesOnceAndGoesFiveSecondsLater) {
    EnemyHarness h("EnemySoldiers");
    h.frames(1);
    auto s = soldiers(h);
    SoldiersScript& rifleman = *s[2];
    while (rifleman.enemyState != RUN) h.frames(1);
    rifleman.Destroyed = true;
    h.frames(1);
    EXPECT_EQ(rifleman.enemyState, DEAD);
    EXPECT_TRUE(rifleman.DeadCalled);
    EXPECT_EQ(h.count("SmallExplosion(Clone)"), 1);
    const float diedAt = gameTime(h);
    h.frames(30);
    EXPECT_EQ(h.count("SmallExplosion(Clone)"), 1) << "the death sequence runs once";
    // Half a second after death the falling clip has all but fully taken over from the walk.
    EXPECT_GT(rifleman.object().getComponent<ClipPlayer>()->weight("Die_knocked_backward"), 0.99f);
    // Taken while the soldier still exists. Once the object is gone the rifleman reference must
    // not be used, while ref can still be tested and reads false.
    Ref<Object> ref = rifleman.object().ref();
    while (gameTime(h) < diedAt + 4.9f) h.frames(1);
    EXPECT_TRUE(ref);
    // 15 frames add 0.25 s, which takes the clock from about 4.9 s to 5.15 s after the death, just
    // past the five seconds.
    h.frames(15);
    EXPECT_FALSE(ref);
}
