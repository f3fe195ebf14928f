// Mission 1 as a new player reaches it: half a minute in the level selection, a click on
// the first mission, the briefing (time standing still under it), a tap, then play with the
// control hints and the objective line. Through the executable: input script in, world dumps
// out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/DumpRun.h"

using namespace testsupport;
using nlohmann::json;

namespace {

bool holds(const json& lines, const std::string& line) {
    for (const auto& l : lines)
        if (l == line) return true;
    return false;
}

}  // namespace

TEST(Mission1ThroughTheMenus,
     TheBriefingHoldsTimeThenTheHintsAndTheObjectiveShowAfterHalfAMinuteInTheMenus) {
    ScratchDir dir("menus1");
    const std::string d = dir.path().string();
    // The level selection's first card (its centre, as fractions of a 1280 x 720 screen).
    const std::string script =
        "f1800 mouse down 0.185 0.404\n"
        "f1801 mouse up 0.185 0.404\n"
        "f1810 dump " +
        d +
        "/briefing.json\n"
        "f1900 dump " +
        d +
        "/still.json\n"
        "f1901 touch 1 down 0.5 0.3\n"
        "f1902 touch 1 up\n"
        "f1962 dump " +
        d + "/play.json\n";
    runToDump("SelectionMenu", script, 1963, dir.path() / "data", dir);
    const json briefing = readDump(d + "/briefing.json"), still = readDump(d + "/still.json"),
               play = readDump(d + "/play.json");
    ASSERT_FALSE(briefing.is_discarded() || still.is_discarded() || play.is_discarded());

    ASSERT_EQ(briefing["scene"]["name"], "Mission1");
    EXPECT_GT(briefing["time"].get<double>(), 29.9) << "the app's clock counts the menus";
    EXPECT_LT(briefing["sceneTime"].get<double>(), 0.02)
        << "the mission's clock starts with the mission";
    EXPECT_EQ(briefing["statics"]["GamePlayGUI.gameState"], 1)
        << "the briefing is up under the pause";
    EXPECT_EQ(briefing["timeScale"], 0);
    const json& card = dumpedComponent(briefing, "MissionBriefing", "MissionBriefing");
    EXPECT_EQ(card["missionName"], "Desert Sweep");
    EXPECT_TRUE(holds(card["shown"], "MISSION 1 - DESERT SWEEP")) << card["shown"].dump();
    EXPECT_TRUE(holds(card["shown"],
                      "YOU LOSE IF: You are shot down;The convoy reaches the north camp, about a "
                      "minute after the start"))
        << card["shown"].dump();
    EXPECT_TRUE(dumpedComponent(briefing, "ControlHints", "ControlHints")["shown"].empty())
        << "no hints over the card";

    EXPECT_EQ(still["sceneTime"], briefing["sceneTime"])
        << "a second and a half later time still stands";
    EXPECT_EQ(dumpedObject(still, "ConvoyTank1")["position"],
              dumpedObject(briefing, "ConvoyTank1")["position"]);

    EXPECT_EQ(play["statics"]["GamePlayGUI.gameState"], 0) << "the tap started play";
    EXPECT_NEAR(play["sceneTime"].get<double>(), 1.0, 0.05);
    EXPECT_FALSE(dumpedComponent(play, "ControlHints", "ControlHints")["shown"].empty())
        << "the hints show in play";
    const json& objective = dumpedComponent(play, "MissionBriefing", "MissionObjective");
    EXPECT_EQ(objective["text"], "Stop the convoy before it reaches the north camp");
    EXPECT_GT(objective["shown"].get<double>(), 0.5);
    EXPECT_LT(objective["shown"].get<double>(), objective["showFor"].get<double>())
        << "the objective line is up";
}
