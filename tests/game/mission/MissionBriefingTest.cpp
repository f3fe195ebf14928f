// What the mission GUI tells the player beyond its rules, over the weapon range
// (MissionFlow, which carries a briefing with a five-second par time), headless through the
// game harness: the briefing card under the paused state and the ways to close it, why a
// mission failed, the rating of a win and its stored best, and "Next".
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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
#include "tests/game/mission/MissionRange.h"
#include "tests/support/GameHarness.h"

using namespace platform;
using nlohmann::json;

namespace {

using missionrange::Mission;

/// Arrives at the range from another scene, as the level selection sends the player.
void arrive(Mission& m) {
    // The range is entered from a different scene because the card opens on such an arrival, while
    // a run that begins in MissionFlow, or a restart of it, goes straight to play. The frames
    // after each load let the scene change take place.
    m.app().scenes().loadScene("SceneEffects");
    m.frames(2);
    m.app().scenes().loadScene("MissionFlow");
    m.frames(2);
}

bool drawn(Mission& m, const std::string& path) {
    return !m.drawn(path).empty();
}

/// A rectangle of the dialog box on the screen.
Rect inBox(Mission& m, const Rect& r) {
    // GamePlayGUI gives its button rectangles relative to the dialog box, so the box's corner is
    // added and the size kept: (10, 20) in a box at (300, 100) is (310, 120) on the screen.
    const Rect& b = m.gui().DialogBoxRect;
    return {b.x + r.x, b.y + r.y, r.width, r.height};
}

/// Wins at once (the list is emptied) and taps the finish prompt.
void winAndTap(Mission& m) {
    // With no targets left, one frame lets the game see the win, and the tap on the finish prompt
    // then leads to the accomplished dialog. Health and play time that a test wants rated must be
    // settled before this.
    m.weapons().TargetObjects.clear();
    m.frames(1);
    m.clickCentre(m.finishPrompt());
    m.frames(1);
}

}  // namespace

TEST(MissionBriefing, ArrivingFromAnotherSceneHoldsTimeUnderTheCardUntilTheFirstTapReturnOrBack) {
    struct Way {
        const char* what;
        void (*close)(Mission&);
    };
    const Way ways[] = {
        {"a tap anywhere",
         [](Mission& r) {
             r.click({100.f, 500.f});
         }},
        {"Return", [](Mission& r) { r.key(Key::Return); }},
        {"the back key", [](Mission& r) { r.key(Key::Escape); }},
    };
    for (const Way& way : ways) {
        Mission r;
        arrive(r);
        ASSERT_EQ(r.scene(), "MissionFlow");
        EXPECT_TRUE(r.gui().BriefingOpen) << way.what;
        EXPECT_EQ(GamePlayGUI::gameState, PAUSED)
            << way.what << ": through the mission's own pause";
        // Half a second of frames follows; a pause that stopped the clock but let the helicopter
        // drift would show in the position.
        const Vec3 heli = r.world().findWithTag("Player")->transform().position();
        const float t = r.world().time().sceneTime;
        r.frames(30);
        EXPECT_FLOAT_EQ(r.world().time().sceneTime, t)
            << way.what << ": time stands still under the card";
        EXPECT_EQ(r.world().findWithTag("Player")->transform().position(), heli) << way.what;
        EXPECT_TRUE(drawn(r, "GamePlay/dialog_bg")) << way.what;
        EXPECT_FALSE(drawn(r, "GamePlay/Pause_title"))
            << way.what << ": the card, not the paused dialog";
        auto* card = r.world().findComponent<MissionBriefing>();
        ASSERT_NE(card, nullptr);
        // shown holds the card's text as whole lines, heading and words together, so the search is
        // for an exact match.
        EXPECT_NE(std::find(card->shown.begin(), card->shown.end(),
                            "OBJECTIVE: Destroy the three targets"),
                  card->shown.end())
            << way.what;
        EXPECT_NE(
            std::find(card->shown.begin(), card->shown.end(), "WEAPONS: Machine gun and rockets"),
            card->shown.end())
            << way.what;

        way.close(r);
        r.frames(1);
        EXPECT_FALSE(r.gui().BriefingOpen) << way.what;
        EXPECT_EQ(GamePlayGUI::gameState, PLAY) << way.what;
        EXPECT_FLOAT_EQ(r.world().time().timeScale, 1.f) << way.what;
        r.frames(10);
        // Ten frames at 60 a second are about 0.17 s, so the clock passes 0.1 s even if it had
        // stood at zero under the card.
        EXPECT_GT(r.world().time().sceneTime, 0.1f) << way.what << ": play has started";
    }
}

TEST(MissionBriefing,
     ARestartOrAStartFromTheCommandLineGoesStraightToPlayAndThePausedDialogShowsItAgain) {
    Mission r;
    r.frames(2);
    EXPECT_FALSE(r.gui().BriefingOpen) << "the run began with the mission";
    EXPECT_EQ(GamePlayGUI::gameState, PLAY);

    arrive(r);
    // This card came from the arrival, so closing it gives PLAY; the one opened further down from
    // the paused dialog gives PAUSED again.
    r.key(Key::Return);
    ASSERT_EQ(GamePlayGUI::gameState, PLAY);
    r.key(Key::P);
    ASSERT_EQ(GamePlayGUI::gameState, PAUSED);
    const Rect briefing = inBox(
        r, GamePlayGUI::BriefingBtnRect(r.gui().DialogBoxRect.width, r.gui().DialogBoxRect.height));
    EXPECT_TRUE(drawn(r, "GamePlay/briefing_off"));
    r.click(briefing.center());
    r.frames(1);
    EXPECT_TRUE(r.gui().BriefingOpen) << "the paused dialog's briefing button";
    r.click({30.f, 30.f});
    r.frames(1);
    EXPECT_FALSE(r.gui().BriefingOpen);
    EXPECT_EQ(GamePlayGUI::gameState, PAUSED) << "closing it goes back to the paused dialog";
    EXPECT_TRUE(drawn(r, "GamePlay/Pause_title"));

    r.click(r.dialogButton(0.41f).center());  // restart
    r.frames(2);
    EXPECT_EQ(r.scene(), "MissionFlow");
    EXPECT_FALSE(r.gui().BriefingOpen) << "a restart is the same mission again";
    EXPECT_EQ(GamePlayGUI::gameState, PLAY);
    // Restart is pressed while paused, so the new run must also get back a time scale of 1, or it
    // would stand still.
    EXPECT_FLOAT_EQ(r.world().time().timeScale, 1.f);
}

TEST(MissionEnd, TheFailedDialogSaysWhyTheMissionWasLost) {
    struct Case {
        const char* what;
        void (*lose)(Mission&);
        const char* reason;
    };
    // The two cases reach FAILED by different routes. Health at zero is left for the game to
    // notice, while the convoy case sets the state and stops time itself, so the reason has to be
    // filled in afterwards.
    const Case cases[] = {
        {"health used up", [](Mission& r) { r.weapons().HealthValue = 0.f; }, "shot down"},
        // What a convoy tank at its last waypoint does.
        {"a convoy at its camp",
         [](Mission& r) {
             GamePlayGUI::gameState = FAILED;
             r.world().setTimeScale(0.f);
         },
         "convoy"},
    };
    for (const Case& c : cases) {
        Mission r;
        r.frames(2);
        c.lose(r);
        r.frames(2);
        EXPECT_EQ(GamePlayGUI::gameState, FAILED) << c.what;
        EXPECT_EQ(r.gui().EndReason, c.reason) << c.what;
        EXPECT_TRUE(drawn(r, "GamePlay/Failed_title")) << c.what;
    }
}

TEST(MissionRating, StarsForTheWinOneForHalfTheHealthOneForThePar) {
    struct Case {
        float seconds, health, par;
        int stars;
    };
    // The limits count as met: 90 s against a par of 90 with health 50 gives 1 + 1 + 1 = 3 stars,
    // and 91 s or health 49 loses one. A slow win with health 10 keeps the one star for winning.
    const Case cases[] = {
        {60.f, 100.f, 90.f, 3}, {90.f, 50.f, 90.f, 3},  {91.f, 50.f, 90.f, 2},
        {60.f, 49.f, 90.f, 2},  {200.f, 10.f, 90.f, 1}, {200.f, 100.f, 90.f, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppLevelData::StarsFor(c.seconds, c.health, c.par), c.stars)
            << c.seconds << " s, health " << c.health << ", par " << c.par;
}

TEST(MissionRating, TheAccomplishedDialogShowsTheWinAndTheStoredBestOnlyRises) {
    struct Case {
        const char* what;
        json before;
        float health;
        int playFrames;
        int stars;
        int stored;
    };
    // Half health is 50. The second row wins in 2 frames with health 20, so 1 + 0 + 1 = 2 stars
    // and the stored 3 stays; the last takes 6 s with health 80, so 1 + 1 + 0 = 2 replaces the
    // stored 1.
    const Case cases[] = {
        {"a first, flawless, quick win", json{{"Level", 1}}, 100.f, 2, 3, 3},
        {"a worse win keeps the best", json{{"Level", 2}, {"stars_MissionFlow", 3}}, 20.f, 2, 2, 3},
        {"a slow, battered win", json{{"Level", 2}, {"stars_MissionFlow", 0}}, 30.f, 360, 1, 1},
        {"a better win raises it", json{{"Level", 2}, {"stars_MissionFlow", 1}}, 80.f, 360, 2, 2},
    };
    for (const Case& c : cases) {
        Mission r(1, c.before);
        r.frames(c.playFrames);  // the par is five seconds; 360 frames are six
        // Set after the play frames, so damage taken during them cannot change the rating.
        r.weapons().HealthValue = c.health;
        winAndTap(r);
        ASSERT_EQ(GamePlayGUI::gameState, COMPLETED) << c.what;
        EXPECT_EQ(r.gui().WinStars, c.stars) << c.what;
        EXPECT_FLOAT_EQ(r.gui().WinHealth, c.health) << c.what;
        // winAndTap() emptied the target list, so this 3 cannot be the list's length at the win.
        EXPECT_EQ(r.gui().WinTargets, 3) << c.what;
        EXPECT_NEAR(r.gui().WinTime, c.playFrames / 60.f, 0.05f) << c.what;
        // The default of -1 tells a key that was not written from a stored 0.
        EXPECT_EQ(r.storedPrefs().value("stars_MissionFlow", -1), c.stored) << c.what;
        EXPECT_EQ(r.storedPrefs().value("Level", 0), 2) << c.what << ": the progress key as always";
        EXPECT_TRUE(drawn(r, "GamePlay/StarEarned")) << c.what;
        EXPECT_EQ(drawn(r, "GamePlay/StarMissed"), c.stars < 3) << c.what;
    }
}

TEST(MissionRating, NextStartsTheFollowingMissionAndAfterTheLastShowsTheCampaignsEnd) {
    {
        // The argument is the mission's build index, which decides where Next leads. The blocks
        // end each game before the next one begins.
        Mission r(3);
        r.frames(2);
        winAndTap(r);
        ASSERT_EQ(GamePlayGUI::gameState, COMPLETED);
        const Rect next = inBox(
            r, GamePlayGUI::NextBtnRect(r.gui().DialogBoxRect.width, r.gui().DialogBoxRect.height));
        EXPECT_TRUE(drawn(r, "GamePlay/next_off"));
        r.click(next.center());
        r.frames(1);
        EXPECT_EQ(r.app().scenes().buildIndex(), 4) << "build index 3's Next is build index 4";
    }
    {
        // On the last mission Next can still be pressed, but it changes the dialog to the
        // campaign's end instead of starting a further mission.
        Mission r(GamePlayGUI::kLastMission);
        r.frames(2);
        winAndTap(r);
        const Rect next = inBox(
            r, GamePlayGUI::NextBtnRect(r.gui().DialogBoxRect.width, r.gui().DialogBoxRect.height));
        r.click(next.center());
        r.frames(1);
        EXPECT_TRUE(r.gui().CampaignComplete);
        EXPECT_TRUE(drawn(r, "GamePlay/Campaign_title"));
        EXPECT_FALSE(drawn(r, "GamePlay/Accomplished_title"));
        r.click(r.dialogButton(0.39f).center());  // its one button: the main menu
        r.frames(1);
        EXPECT_EQ(r.scene(), "MainMenu");
    }
    {
        Mission r(0);  // not a campaign mission: no way on
        r.frames(2);
        winAndTap(r);
        EXPECT_FALSE(drawn(r, "GamePlay/next_off"));
    }
}
