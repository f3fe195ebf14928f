// The mission GUI over the weapon range (MissionFlow), headless through the game harness:
// win and loss, the stored progress, pause and the dialogs, the control buttons by rank
// and the desktop keys. The fixture is put at a build index of the test's choosing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/data/AppLevelData.h"
#include "game/mission/GamePlayGUI.h"
#include "game/weapons/Helicopter_Weapon_Script.h"
#include "platform/app/Host.h"
#include "platform/gui/GuiSystem.h"
#include "platform/gui/GuiText.h"
#include "tests/game/mission/MissionRange.h"
#include "tests/support/GameHarness.h"

using namespace platform;
using missionrange::Mission;
using nlohmann::json;

namespace {

/// Stored progress with the Mi-24 unlocked, so that it can be flown.
const json kMi24Unlocked = {{"mi24_locked", 0}};

}  // namespace

TEST(MissionProgress, AWinRaisesTheStoredLevelOnlyPastWhatWasReached) {
    struct Case {
        const char* what;
        int index;
        json before;
        json after;  // the stored prefs after the win
    };
    const Case cases[] = {
        {"first win of mission 1", 1, json{{"Level", 1}}, json{{"Level", 2}}},
        {"mission 3 at Level 3 unlocks the Mi-24", 3, json{{"Level", 3}, {"mi24_locked", 1}},
         json{{"Level", 4}, {"mi24_locked", 0}}},
        {"mission 3 again writes nothing", 3, json{{"Level", 4}, {"mi24_locked", 1}},
         json{{"Level", 4}, {"mi24_locked", 1}}},
        {"mission 5 at Level 7 writes nothing", 5, json{{"Level", 7}}, json{{"Level", 7}}},
    };
    for (const Case& c : cases) {
        Mission m(c.index, c.before, "Corvane", true);
        m.frames(1);
        EXPECT_TRUE(m.gui().MissionCompleted) << c.what << ": an empty list wins at the first pass";
        // The progress keys; the win's rating has a key of its own beside them.
        json stored = m.storedPrefs();
        stored.erase("stars_MissionFlow");
        EXPECT_EQ(stored, c.after) << c.what;
        EXPECT_FALSE(m.drawn("GamePlay/MissionComplete").empty()) << c.what << ": the banner shows";
        EXPECT_EQ(GamePlayGUI::gameState, PLAY) << c.what << ": the tap finishes, not the win";
        // The tap on the prompt opens the accomplished dialog; the world goes on behind it.
        m.clickCentre(m.finishPrompt());
        EXPECT_EQ(GamePlayGUI::gameState, COMPLETED) << c.what;
        m.frames(1);
        EXPECT_FALSE(m.drawn("GamePlay/Accomplished_title").empty()) << c.what;
        EXPECT_FLOAT_EQ(m.timeScale(), 1.f) << c.what;
    }
}

TEST(MissionProgress, HealthAtOrBelowZeroFailsWhileTargetsRemain) {
    struct Case {
        float health;
        GameStates state;
    };
    for (const Case& c : {Case{0.f, FAILED}, Case{-4.f, FAILED}, Case{1.f, PLAY}}) {
        Mission m;
        m.frames(2);
        m.weapons().HealthValue = c.health;
        m.frames(1);
        EXPECT_EQ(GamePlayGUI::gameState, c.state) << "health " << c.health;
        EXPECT_EQ(m.drawn("GamePlay/Failed_title").empty(), c.state != FAILED)
            << "health " << c.health;
        EXPECT_FLOAT_EQ(m.timeScale(), c.state == FAILED ? 0.f : 1.f) << "health " << c.health;
    }
    // Once the list has been empty the health no longer matters.
    Mission won(1, nullptr, "Corvane", true);
    won.frames(1);
    won.weapons().HealthValue = 0.f;
    won.frames(2);
    EXPECT_EQ(GamePlayGUI::gameState, PLAY);
}

TEST(MissionProgress, TheBannerGoesAfterTwoSecondsAndTheTapLineBlinks) {
    Mission m(1, nullptr, "Corvane", true);
    // The timers start in the frame after the win: after frame n they hold (n - 1) / 60 s.
    m.frames(1);
    EXPECT_FALSE(m.drawn("GamePlay/TapToFinish").empty()) << "0 s: shown";
    m.frames(30);  // 0.5 s
    EXPECT_TRUE(m.drawn("GamePlay/TapToFinish").empty()) << "0.5 s: in the hidden half";
    m.frames(30);  // 1.0 s
    EXPECT_FALSE(m.drawn("GamePlay/TapToFinish").empty()) << "1.0 s: shown again";
    m.frames(57);  // 1.95 s
    EXPECT_FALSE(m.drawn("GamePlay/MissionComplete").empty());
    m.frames(6);  // 2.05 s
    EXPECT_TRUE(m.drawn("GamePlay/MissionComplete").empty());
    EXPECT_EQ(m.gui().MissionCompleted, true);
}

TEST(MissionDialogs, PauseStopsTimeAtOnceAndResumeRestartAndHomeLeaveIt) {
    Mission m(2);
    m.frames(3);
    m.mouse(true, m.pauseButton().center());
    m.frames(1);
    m.mouse(false, m.pauseButton().center());
    m.frames(1);
    EXPECT_EQ(GamePlayGUI::gameState, PAUSED);
    EXPECT_FLOAT_EQ(m.timeScale(), 0.f);
    EXPECT_FALSE(m.drawn("GamePlay/Pause_title").empty())
        << "the pass after the click draws the dialog";
    EXPECT_TRUE(m.drawn("GamePlay/Pause_Off").empty()) << "no controls under a dialog";
    const float t = m.world().time().time;
    m.frames(20);
    EXPECT_FLOAT_EQ(m.world().time().time, t) << "game time stands still";

    m.clickCentre(m.dialogButton(0.13f));  // resume
    EXPECT_EQ(GamePlayGUI::gameState, PLAY);
    EXPECT_FLOAT_EQ(m.timeScale(), 1.f);
    EXPECT_FALSE(m.drawn("GamePlay/Pause_Off").empty());

    // Restart reloads the scene by its build index, which starts in play at full speed.
    m.clickCentre(m.pauseButton());
    m.clickCentre(m.dialogButton(0.41f));
    EXPECT_EQ(m.scene(), "MissionFlow");
    m.frames(1);
    EXPECT_EQ(GamePlayGUI::gameState, PLAY);
    EXPECT_FLOAT_EQ(m.timeScale(), 1.f);

    // Home from the failed dialog: the main menu at full speed.
    m.weapons().HealthValue = 0.f;
    m.frames(1);
    ASSERT_EQ(GamePlayGUI::gameState, FAILED);
    m.clickCentre(m.dialogButton(0.53f));
    EXPECT_EQ(m.scene(), "MainMenu");
    EXPECT_FLOAT_EQ(m.timeScale(), 1.f);
}

TEST(MissionButtons, TheRankTwoAircraftAddsTheMissileAndAirStrikeButtonsWithTheirCounts) {
    const std::vector<std::string> always = {"GamePlay/Pause_Off", "GamePlay/Forward_Off",
                                             "GamePlay/Backward_Off", "GamePlay/MachineGun_Off",
                                             "GamePlay/Rockets_Off"};
    for (const char* aircraft : {"Corvane", "Mi24"}) {
        Mission m(1, kMi24Unlocked, aircraft);
        m.frames(2);
        const bool rank2 = std::string(aircraft) == "Mi24";
        for (const std::string& t : always)
            EXPECT_EQ(m.drawn(t).size(), 1u) << aircraft << " " << t;
        EXPECT_EQ(m.drawn("GamePlay/Missiles_Off").size(), rank2 ? 1u : 0u) << aircraft;
        EXPECT_EQ(m.drawn("GamePlay/DropBombs_Off").size(), rank2 ? 1u : 0u) << aircraft;
        EXPECT_TRUE(m.drawnAt("GamePlay/Pause_Off", m.pauseButton())) << aircraft;
        if (!rank2) continue;
        // A click fires one missile; with none left a click does nothing.
        const Rect missile = m.gui().MissileBtnRect;
        for (int expected : {1, 0, 0}) {
            m.clickCentre(missile);
            EXPECT_EQ(m.weapons().GuidedMissileCount, expected);
        }
        m.clickCentre(m.gui().DropBombBtnRect);
        EXPECT_EQ(m.weapons().DropBombsCount, 0);
    }
}

TEST(MissionButtons, TheDesktopKeysReachTheSameOperations) {
    {
        Mission m(1, kMi24Unlocked, "Mi24");
        m.frames(2);
        m.key(Key::G);
        EXPECT_EQ(m.weapons().DropBombsCount, 0) << "G taps the air-strike button";
        m.key(Key::P);
        EXPECT_EQ(GamePlayGUI::gameState, PAUSED) << "P taps the pause button";
        EXPECT_FLOAT_EQ(m.timeScale(), 0.f);
        m.key(Key::Escape);
        EXPECT_EQ(GamePlayGUI::gameState, PLAY) << "back resumes the paused mission";
        m.key(Key::Escape);
        EXPECT_EQ(GamePlayGUI::gameState, PAUSED) << "back pauses";
        // In a dialog the arrows and Return press its buttons: the first key shows the
        // focus on resume, home is two to the right of it.
        m.key(Key::Right);
        m.key(Key::Right);
        m.key(Key::Right);
        m.key(Key::Return);
        EXPECT_EQ(m.scene(), "MainMenu");
    }
    {
        Mission m(1, nullptr, "Corvane", true);
        m.frames(2);
        m.key(Key::Return);
        EXPECT_EQ(GamePlayGUI::gameState, COMPLETED) << "Return taps the finish prompt";
    }
}

TEST(MissionButtons, TheCounterLabelsShowTheShotsLeftInTheFrameOfTheClick) {
    // The missiles start at 2 and the air strikes at 1: after one missile its label must
    // read like the air-strike label does now, and after the last air strike like the
    // missile label after the last missile.
    Mission m(1, kMi24Unlocked, "Mi24");
    m.frames(2);
    const Rect missile = Mission::counterLabel(m.gui().MissileBtnRect);
    const Rect strike = Mission::counterLabel(m.gui().DropBombBtnRect);
    const std::vector<Vec4> two = m.glyphsIn(missile), one = m.glyphsIn(strike);
    ASSERT_FALSE(two.empty()) << "the missile count is drawn";
    EXPECT_EQ(two, m.glyphsOf("2", missile));
    EXPECT_EQ(one, m.glyphsOf("1", strike));
    const std::vector<Vec4> zeroText = m.glyphsOf("0", missile);

    m.clickCentre(m.gui().MissileBtnRect);  // the release frame is the click's
    EXPECT_EQ(m.glyphsIn(missile), one) << "2 - 1 = 1 at once";
    m.clickCentre(m.gui().MissileBtnRect);
    const std::vector<Vec4> zero = m.glyphsIn(missile);
    EXPECT_EQ(zero, zeroText) << "the last missile: 0";
    m.clickCentre(m.gui().DropBombBtnRect);
    EXPECT_EQ(m.glyphsIn(strike), zero) << "the air strike called: 0 at once";
    m.clickCentre(m.gui().MissileBtnRect);
    EXPECT_EQ(m.glyphsIn(missile), zero) << "no missile left: stays 0";
}
