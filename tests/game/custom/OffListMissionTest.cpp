// A mission scene that is not in the build list (a fixture here, a player's own mission in
// play) flies like a campaign mission when it is started by name: the selected aircraft
// flies, the others stand down.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/data/AppLevelData.h"
#include "tests/support/DumpRun.h"
#include "tests/support/GameHarness.h"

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
    EXPECT_EQ(dumpedComponent(dump, "MissionGUI", "GamePlayGUI")["HelicopterWeaponScript"],
              "Corvane");
}

// The aircraft chosen in the hangar flies there too, by the campaign's rule: the Mi-24
// once it is unlocked, the Corvane in its place while it is locked.
struct Chosen {
    const char* name;
    int mi24Locked;
    const char* flies;
    const char* standsDown;
};

class OffListAircraft : public ::testing::TestWithParam<Chosen> {};

TEST_P(OffListAircraft, TheChosenAircraftFliesWhenItMay) {
    const Chosen& c = GetParam();
    GameRun run("MissionFlow");
    run.beforeStart = [] {
        AppLevelData::GetInstance();
        AppLevelData::PlayerHelicopter = "Mi24";
    };
    run.options = [c](platform::AppOptions& o) {
        std::filesystem::create_directories(o.dataDir);
        std::ofstream(o.dataDir + "/prefs.json")
            << nlohmann::json{{"mi24_locked", c.mi24Locked}}.dump();
    };
    GameHarness h(run);
    ASSERT_EQ(h.startStatus(), 0);
    h.frames(2);
    EXPECT_EQ(h.app().scenes().buildIndex(), -1);
    EXPECT_TRUE(h.app().world().find(c.flies));
    EXPECT_FALSE(h.app().world().find(c.standsDown)) << "lookups find active objects only";
    EXPECT_EQ(AppLevelData::PlayerHelicopter, c.flies);
}

INSTANTIATE_TEST_SUITE_P(Aircraft, OffListAircraft,
                         ::testing::Values(Chosen{"Mi24Unlocked", 0, "Mi24", "Corvane"},
                                           Chosen{"Mi24Locked", 1, "Corvane", "Mi24"}),
                         [](const ::testing::TestParamInfo<Chosen>& info) {
                             return std::string(info.param.name);
                         });
