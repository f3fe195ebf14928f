// A mission scene that is not in the build list (a fixture here, a player's own mission in
// play) flies like a campaign mission when it is started by name: the selected aircraft
// flies, the others stand down.
#include <gtest/gtest.h>

#include "tests/support/DumpRun.h"

using namespace testsupport;

TEST(OffListMission, StartedByNameFliesTheCorvane) {
    ScratchDir scratch("offlist");
    // MissionFlow holds the Corvane and the Mi-24, a mission GUI and targets, and has no
    // build index.
    const nlohmann::json dump = runToDump("MissionFlow", "", 5, scratch.path() / "data", scratch);
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["scene"]["buildIndex"], -1);
    EXPECT_EQ(dumpedObject(dump, "Corvane")["active"], true);
    EXPECT_EQ(dumpedObject(dump, "Mi24")["active"], false);
    EXPECT_EQ(dump["statics"]["AppLevelData.PlayerHelicopter"], "Corvane");
    EXPECT_EQ(dumpedComponent(dump, "MissionGUI", "GamePlayGUI")["HelicopterWeaponScript"], "Corvane");
}
