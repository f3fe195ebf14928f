// A scene that leaves out a waypoint, the launchers or a rally point: each enemy says so in
// one log line and goes on with what it has; nothing stops the mission.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/SoldiersScript.h"
#include "game/enemies/Tank_ML_Script.h"
#include "platform/core/Log.h"
#include "tests/game/enemies/EnemyHarness.h"

using namespace platform;

TEST(EnemyMissingRefs, OneLineEachAndTheRestRuns) {
    std::vector<std::string> lines;
    setLogSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) lines.emplace_back(text);
    });
    {
        EnemyHarness h("EnemyMissingRefs");
        h.frames(30 * 60);  // half a minute
        auto mentions = [&](const std::string& who, const std::string& what) {
            int n = 0;
            for (const auto& l : lines)
                if (l.find(who) != std::string::npos) {
                    ++n;
                    EXPECT_NE(l.find(what), std::string::npos) << l;
                }
            return n;
        };
        EXPECT_EQ(mentions("ConvoyTank on Convoy", "Pos3"), 1);
        EXPECT_EQ(mentions("EnemyHeliAI on EnemyHeli", "Pos1, Pos2, Pos3, Pos4"), 1);
        EXPECT_EQ(mentions("Tank_ML_Script on Launcher", "RightLauncher, LeftLauncher"), 1);
        EXPECT_EQ(mentions("SoldiersScript on Marine_Troop_rifle", "rally point"), 1);

        // The convoy drives to its second waypoint and waits there for a third that never
        // comes; the mission is not failed by it.
        EXPECT_LT(glm::distance(h.object("Convoy").transform().position(),
                                h.object("P2").transform().position()),
                  2.f);
        EXPECT_EQ(GamePlayGUI::gameState, PLAY);
        EXPECT_EQ(h.world().time().timeScale, 1.f);
        // The launcher still turns and keeps its period, it only has nowhere to fire from.
        auto& tank = h.component<Tank_ML_Script>("Launcher");
        EXPECT_LT(angleBetween(-tank.transform().forward(), Vec3(0, 0, -50)), 1.f)
            << "its back to the helicopter";
        EXPECT_EQ(h.count("MissilePrefab(Clone)"), 0);
        // The soldier waits, then stands where it is.
        auto& soldier = h.component<SoldiersScript>("Marine_Troop_rifle");
        EXPECT_EQ(soldier.enemyState, RUN);
        EXPECT_NEAR(soldier.transform().position().x, -20.f, 1e-3f);
    }
    setLogSink({});
}
