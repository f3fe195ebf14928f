// A new player's first minute through the executable: from the loading screen through the
// main menu, the store (next, next, back) and the level selection into Mission 1, once
// with mouse clicks only and once with keys only; and a locked Mi-24 left selected in the
// store, which the mission does not fly. The world dump at the end shows where the tour
// arrived.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/RunGame.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const json* object(const json& dump, const std::string& path) {
    for (const json& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

/// Plays a tour from the loading screen (no --scene: the game starts where a player's does)
/// in a fresh data directory and returns the world dump of its end (null when none).
json playTour(const std::string& tour) {
    testsupport::ScratchDir tmp("tour-" + tour);
    const std::string dumpFile = (tmp.path() / "dump.json").string();
    const auto r = testsupport::runGame(
        {"--headless", "--assets", CORVANE_ASSET_DIR, "--data-dir", (tmp.path() / "data").string(),
         "--seed", "5", "--input", std::string(CORVANE_TEST_DIR) + "/" + tour, "--dump", dumpFile},
        tmp.path());
    EXPECT_EQ(r.status, 0) << r.err;
    std::ifstream in(dumpFile);
    EXPECT_TRUE(in) << "no dump";
    return in ? json::parse(in) : json();
}

}  // namespace

TEST(MenuTour, FromTheLoadingScreenIntoMissionOne) {
    for (const char* tour : {"tour_mouse.txt", "tour_keys.txt"}) {
        SCOPED_TRACE(tour);
        const json dump = playTour(tour);
        ASSERT_FALSE(dump.is_null());
        EXPECT_EQ(dump["scene"]["name"], "Mission1");
        EXPECT_EQ(dump["scene"]["buildIndex"], 1);
        EXPECT_EQ(dump["statics"]["AppLevelData.PlayerHelicopter"], "Corvane")
            << "the store's back chose it again";
        EXPECT_EQ(dump["prefs"]["first_start"], "false");
        EXPECT_EQ(dump["prefs"]["player_helicopter"], "F16")
            << "the last step in the store was stored";
        const json* corvane = object(dump, "Corvane");
        ASSERT_NE(corvane, nullptr);
        EXPECT_TRUE((*corvane)["active"].get<bool>());
        EXPECT_GT((*corvane)["position"][1].get<double>(), 10.0) << "in the air";
        EXPECT_GT((*corvane)["components"]["Helicopter_Script"]["rotor_Velocity"].get<double>(),
                  0.0);
        const json* mi24 = object(dump, "Mi24");
        ASSERT_NE(mi24, nullptr);
        EXPECT_FALSE((*mi24)["active"].get<bool>());
    }
}

TEST(MenuTour, ALockedMi24LeftSelectedInTheStoreIsNotFlown) {
    const json dump = playTour("locked_mi24_keys.txt");
    ASSERT_FALSE(dump.is_null());
    EXPECT_EQ(dump["scene"]["name"], "Mission1");
    EXPECT_EQ(dump["prefs"]["mi24_locked"], 1);
    EXPECT_EQ(dump["prefs"]["player_helicopter"], "Mi24") << "the store's step was stored";
    EXPECT_EQ(dump["statics"]["AppLevelData.PlayerHelicopter"], "Corvane");
    const json* corvane = object(dump, "Corvane");
    const json* mi24 = object(dump, "Mi24");
    const json* gui = object(dump, "MissionGUI");
    ASSERT_NE(corvane, nullptr);
    ASSERT_NE(mi24, nullptr);
    ASSERT_NE(gui, nullptr);
    EXPECT_TRUE((*corvane)["active"].get<bool>());
    EXPECT_GT((*corvane)["components"]["Helicopter_Script"]["rotor_Velocity"].get<double>(), 0.0);
    EXPECT_FALSE((*mi24)["active"].get<bool>());
    EXPECT_EQ((*gui)["components"]["GamePlayGUI"]["HelicopterRank"], 1)
        << "no missiles, no air strike";
}
