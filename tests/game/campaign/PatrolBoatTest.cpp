// The coast's patrol boats, in the Coastline mission as the build makes it: each rides the
// sea (its height the mean of the water under it, its heading the one its mooring holds),
// is one of the mission's targets, and takes hits by the armoured carrier's rule: one
// counter for gun bullets (destroyed at 14) and rockets (at 6), a guided missile or a bomb
// at once. Sunk, it leaves the target list, rolls over in its wreck clip and is gone 5 s later.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/enemies/EnemyTank.h"
#include "game/weapons/Helicopter_Weapon_Script.h"
#include "platform/render/OceanSurface.h"
#include "tests/game/enemies/EnemyHarness.h"

using namespace platform;

namespace {

const char* const kBoat = "PatrolBoat1Mooring/PatrolBoat1";

std::string hitName(char c) {
    switch (c) {
        case 'B':
            return "Bullet(Clone)";
        case 'R':
            return "RocketProjectile(Clone)";
        case 'M':
            return "HomingMissilePrefab(Clone)";
        case 'X':
            return "Bomb(Clone)";
        case 'e':
            return "MissilePrefab(Clone)";
        default:
            return "Rifle_Bullet(Clone)";
    }
}

bool listed(EnemyHarness& h, const std::string& name) {
    const auto& list = h.component<Helicopter_Weapon_Script>("Corvane").TargetObjects;
    return std::any_of(list.begin(), list.end(),
                       [&](const Ref<Object>& t) { return t && t->name() == name; });
}

struct BoatHits {
    const char* what;
    std::string hits;
    bool sunk;
    int count;
};

}  // namespace

TEST(PatrolBoat, RidesTheSeaUnderItsMooringsHeading) {
    EnemyHarness h("Mission5");
    h.frames(2);
    auto& sea = h.component<OceanSurface>("Ocean");
    Object& boat = h.object(kBoat);
    EXPECT_EQ(boat.tag(), "target");
    EXPECT_TRUE(listed(h, "PatrolBoat1")) << "collected with the mission's targets";
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 120; ++i) {
        h.frames(1);
        // Four samples 3.5 m around it, their mean, 0.1 m above.
        const Vec3 p = boat.transform().position();
        const float mean =
            (sea.heightAt(p + Vec3(3.5f, 0.f, 0.f)) + sea.heightAt(p - Vec3(3.5f, 0.f, 0.f)) +
             sea.heightAt(p + Vec3(0.f, 0.f, 3.5f)) + sea.heightAt(p - Vec3(0.f, 0.f, 3.5f))) /
            4.f;
        ASSERT_NEAR(p.y, mean + 0.1f, 0.02f) << "frame " << i;
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    EXPECT_GT(highest - lowest, 0.1f) << "it moves with the waves";
    // Its mooring (heading 30 in the recipe) keeps its bow on the heading while it rocks.
    const Vec3 bow = boat.transform().forward();
    EXPECT_NEAR(std::atan2(bow.x, bow.z) * 57.29578f, 30.f, 6.f);
    EXPECT_NEAR(boat.transform().position().x, 260.f, 0.01f);
    EXPECT_NEAR(boat.transform().position().z, -200.f, 0.01f);
}

TEST(PatrolBoat, TakesHitsByTheArmouredCarriersRule) {
    const BoatHits cases[] = {
        {"five rockets and a bullet: afloat", "RRRRRB", false, 6},
        {"the next rocket sinks it", "RRRRRBR", true, 7},
        {"thirteen bullets: afloat", std::string(13, 'B'), false, 13},
        {"the fourteenth bullet", std::string(14, 'B'), true, 14},
        {"a guided missile at once", "M", true, 0},
        {"a bomb at once", "X", true, 0},
        {"the enemy's own fire does not count", "ef", false, 0},
    };
    for (const BoatHits& c : cases) {
        SCOPED_TRACE(c.what);
        EnemyHarness h("Mission5");
        h.frames(2);
        for (char k : c.hits) h.hit(hitName(k), kBoat, 1.2f);
        Object& boat = h.object(kBoat);
        EXPECT_EQ(boat.tag(), c.sunk ? "Finish" : "target");
        EXPECT_EQ(boat.getComponent<EnemyTank>()->CollisionsCount, c.count);
        EXPECT_EQ(listed(h, "PatrolBoat1"), !c.sunk);
    }
}

TEST(PatrolBoat, SunkItRollsOverAndIsGoneFiveSecondsLater) {
    EnemyHarness h("Mission5");
    h.frames(2);
    h.hit(hitName('M'), kBoat, 1.2f);
    const float roll = [&] {
        h.frames(180);  // 3 s: the wreck clip has settled
        return h.object(std::string(kBoat) + "/Hull").transform().localEulerAngles().z;
    }();
    EXPECT_GT(std::abs(roll > 180.f ? roll - 360.f : roll), 30.f) << "on its side";
    EXPECT_NE(h.world().find(kBoat), nullptr);
    h.frames(130);  // past 5 s since it sank
    EXPECT_EQ(h.world().find(kBoat), nullptr);
    EXPECT_NE(h.world().find("PatrolBoat1Mooring"), nullptr)
        << "its mooring, an empty point, stays";
}
