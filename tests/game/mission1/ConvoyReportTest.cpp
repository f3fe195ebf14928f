// A convoy vehicle reports its destruction to the target list only when the scene makes it
// destroyable: otherwise its wreck, retagged "Finish", stays on the list (and the mission
// unfinished) until some later purge takes it off.
#include <gtest/gtest.h>

#include "game/enemies/ConvoyTank.h"
#include "game/weapons/Helicopter_Weapon_Script.h"
#include "tests/game/enemies/EnemyHarness.h"

using namespace platform;

namespace {

struct ReportCase {
    bool destroyable;
    size_t leftAtOnce;  // entries removed by the destruction itself
};

class ConvoyReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ConvoyReport, OnlyADestroyableConvoyLeavesTheTargetListAtOnce) {
    const ReportCase& c = GetParam();
    GameRun run("Mission1");
    run.beforeStart = [] {
        AppLevelData::GetInstance();
        AppLevelData::PlayerHelicopter = "Corvane";
    };
    EnemyHarness h(run);
    ASSERT_EQ(h.startStatus(), 0);
    h.frames(2);
    Object& convoy = h.object("ConvoyTank1");
    auto* tank = convoy.getComponent<ConvoyTank>();
    tank->Destroyable = c.destroyable;
    tank->StopMovement = true;  // parked, to be hit where it stands
    auto& weapons = *h.world().findWithTag("Player")->getComponent<Helicopter_Weapon_Script>();
    const size_t before = weapons.TargetObjects.size();
    ASSERT_GT(before, 1u);
    h.hit("HomingMissilePrefab(Clone)", convoy.transform().position() + Vec3(0.f, 1.3f, 0.f),
          {0.f, -1.f, 0.f});
    ASSERT_EQ(convoy.tag(), "Finish") << "destroyed";
    EXPECT_EQ(weapons.TargetObjects.size(), before - c.leftAtOnce)
        << "destroyable: " << c.destroyable;
    weapons.UpdateTargetObjects();  // as the next enemy's destruction would
    EXPECT_EQ(weapons.TargetObjects.size(), before - 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConvoyReport,
                         ::testing::Values(ReportCase{true, 1}, ReportCase{false, 0}));

}  // namespace
