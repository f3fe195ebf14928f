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
#include "tests/support/GameHarness.h"

using namespace platform;
using nlohmann::json;

namespace {

class Range {
public:
    /// The range as the mission with build index `index`; `prefs` is written to
    /// prefs.json first (null: no file). The build list puts the main menu after it.
    explicit Range(int index = 1, const json& prefs = nullptr) : dir_(scratch(prefs)), game_(run(dir_)) {
        std::vector<std::string> list(static_cast<size_t>(index), "Loading");
        list.push_back("MissionFlow");
        list.push_back("MainMenu");
        game_.app().scenes().setBuildList(list);
    }
    ~Range() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    World& world() { return game_.world(); }
    App& app() { return game_.app(); }
    void frames(int n) { game_.frames(n); }
    void click(Vec2 at) { game_.click(at); }
    void key(Key k) {
        Host& host = *world().service<Host>();
        host.keyEvent(world(), k, true);
        frames(1);
        host.keyEvent(world(), k, false);
        frames(1);
    }
    GamePlayGUI& gui() { return *world().findComponent<GamePlayGUI>(); }
    Helicopter_Weapon_Script& weapons() {
        return *world().findWithTag("Player")->getComponent<Helicopter_Weapon_Script>();
    }
    std::string scene() { return app().scenes().sceneName(); }
    /// Arrives at the range from another scene, as the level selection sends the player.
    void arrive() {
        app().scenes().loadScene("SceneEffects");
        frames(2);
        app().scenes().loadScene("MissionFlow");
        frames(2);
    }
    bool drawn(const std::string& path) {
        TextureHandle t = app().resources().texture(path);
        for (const auto& q : world().service<GuiSystem>()->drawList().quads)
            if (t && q.texture == t) return true;
        return false;
    }
    Rect inBox(const Rect& r) {
        const Rect& b = gui().DialogBoxRect;
        return {b.x + r.x, b.y + r.y, r.width, r.height};
    }
    Rect boxButton(float x) {
        const Rect& b = gui().DialogBoxRect;
        return {b.x + x * b.width, b.y + 0.5f * b.height, 0.2f * b.width, 0.1f * b.width};
    }
    /// Wins at once (the list is emptied) and taps the finish prompt.
    void winAndTap() {
        weapons().TargetObjects.clear();
        frames(1);
        const float W = static_cast<float>(world().screen().width);
        click({0.5f * W, 0.04f * static_cast<float>(world().screen().height) + 0.03f * W});
        frames(1);
    }
    json storedPrefs() const {
        std::ifstream in(dir_ / "prefs.json");
        return in ? json::parse(in) : json::object();
    }

private:
    static std::filesystem::path scratch(const json& prefs) {
        static int n = 0;
        const auto d = std::filesystem::temp_directory_path() /
                       ("corvane-briefing-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        if (!prefs.is_null()) std::ofstream(d / "prefs.json") << prefs.dump();
        return d;
    }
    static GameRun run(const std::filesystem::path& dir) {
        GameRun r("MissionFlow");
        r.beforeStart = [] {
            AppLevelData::GetInstance();
            AppLevelData::PlayerHelicopter = "Corvane";
        };
        r.options = [dir](AppOptions& o) { o.dataDir = dir.string(); };
        return r;
    }
    std::filesystem::path dir_;
    GameHarness game_;
};

}  // namespace

TEST(MissionBriefing, ArrivingFromAnotherSceneHoldsTimeUnderTheCardUntilTheFirstTapReturnOrBack) {
    struct Way {
        const char* what;
        void (*close)(Range&);
    };
    const Way ways[] = {
        {"a tap anywhere", [](Range& r) { r.click({100.f, 500.f}); }},
        {"Return", [](Range& r) { r.key(Key::Return); }},
        {"the back key", [](Range& r) { r.key(Key::Escape); }},
    };
    for (const Way& way : ways) {
        Range r;
        r.arrive();
        ASSERT_EQ(r.scene(), "MissionFlow");
        EXPECT_TRUE(r.gui().BriefingOpen) << way.what;
        EXPECT_EQ(GamePlayGUI::gameState, PAUSED) << way.what << ": through the mission's own pause";
        const Vec3 heli = r.world().findWithTag("Player")->transform().position();
        const float t = r.world().time().sceneTime;
        r.frames(30);
        EXPECT_FLOAT_EQ(r.world().time().sceneTime, t) << way.what << ": time stands still under the card";
        EXPECT_EQ(r.world().findWithTag("Player")->transform().position(), heli) << way.what;
        EXPECT_TRUE(r.drawn("GamePlay/dialog_bg")) << way.what;
        EXPECT_FALSE(r.drawn("GamePlay/Pause_title")) << way.what << ": the card, not the paused dialog";
        auto* card = r.world().findComponent<MissionBriefing>();
        ASSERT_NE(card, nullptr);
        EXPECT_NE(std::find(card->shown.begin(), card->shown.end(), "OBJECTIVE: Destroy the three targets"),
                  card->shown.end())
            << way.what;
        EXPECT_NE(std::find(card->shown.begin(), card->shown.end(), "WEAPONS: Machine gun and rockets"), card->shown.end())
            << way.what;

        way.close(r);
        r.frames(1);
        EXPECT_FALSE(r.gui().BriefingOpen) << way.what;
        EXPECT_EQ(GamePlayGUI::gameState, PLAY) << way.what;
        EXPECT_FLOAT_EQ(r.world().time().timeScale, 1.f) << way.what;
        r.frames(10);
        EXPECT_GT(r.world().time().sceneTime, 0.1f) << way.what << ": play has started";
    }
}

TEST(MissionBriefing, ARestartOrAStartFromTheCommandLineGoesStraightToPlayAndThePausedDialogShowsItAgain) {
    Range r;
    r.frames(2);
    EXPECT_FALSE(r.gui().BriefingOpen) << "the run began with the mission";
    EXPECT_EQ(GamePlayGUI::gameState, PLAY);

    r.arrive();
    r.key(Key::Return);
    ASSERT_EQ(GamePlayGUI::gameState, PLAY);
    r.key(Key::P);
    ASSERT_EQ(GamePlayGUI::gameState, PAUSED);
    const Rect briefing = r.inBox(GamePlayGUI::BriefingBtnRect(r.gui().DialogBoxRect.width, r.gui().DialogBoxRect.height));
    EXPECT_TRUE(r.drawn("GamePlay/briefing_off"));
    r.click(briefing.center());
    r.frames(1);
    EXPECT_TRUE(r.gui().BriefingOpen) << "the paused dialog's briefing button";
    r.click({30.f, 30.f});
    r.frames(1);
    EXPECT_FALSE(r.gui().BriefingOpen);
    EXPECT_EQ(GamePlayGUI::gameState, PAUSED) << "closing it goes back to the paused dialog";
    EXPECT_TRUE(r.drawn("GamePlay/Pause_title"));

    r.click(r.boxButton(0.41f).center());  // restart
    r.frames(2);
    EXPECT_EQ(r.scene(), "MissionFlow");
    EXPECT_FALSE(r.gui().BriefingOpen) << "a restart is the same mission again";
    EXPECT_EQ(GamePlayGUI::gameState, PLAY);
    EXPECT_FLOAT_EQ(r.world().time().timeScale, 1.f);
}

TEST(MissionEnd, TheFailedDialogSaysWhyTheMissionWasLost) {
    struct Case {
        const char* what;
        void (*lose)(Range&);
        const char* reason;
    };
    const Case cases[] = {
        {"health used up", [](Range& r) { r.weapons().HealthValue = 0.f; }, "shot down"},
        // What a convoy tank at its last waypoint does.
        {"a convoy at its camp",
         [](Range& r) {
             GamePlayGUI::gameState = FAILED;
             r.world().setTimeScale(0.f);
         },
         "convoy"},
    };
    for (const Case& c : cases) {
        Range r;
        r.frames(2);
        c.lose(r);
        r.frames(2);
        EXPECT_EQ(GamePlayGUI::gameState, FAILED) << c.what;
        EXPECT_EQ(r.gui().EndReason, c.reason) << c.what;
        EXPECT_TRUE(r.drawn("GamePlay/Failed_title")) << c.what;
    }
}

TEST(MissionRating, StarsForTheWinOneForHalfTheHealthOneForThePar) {
    struct Case {
        float seconds, health, par;
        int stars;
    };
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
    const Case cases[] = {
        {"a first, flawless, quick win", json{{"Level", 1}}, 100.f, 2, 3, 3},
        {"a worse win keeps the best", json{{"Level", 2}, {"stars_MissionFlow", 3}}, 20.f, 2, 2, 3},
        {"a slow, battered win", json{{"Level", 2}, {"stars_MissionFlow", 0}}, 30.f, 360, 1, 1},
        {"a better win raises it", json{{"Level", 2}, {"stars_MissionFlow", 1}}, 80.f, 360, 2, 2},
    };
    for (const Case& c : cases) {
        Range r(1, c.before);
        r.frames(c.playFrames);  // the par is five seconds; 360 frames are six
        r.weapons().HealthValue = c.health;
        r.winAndTap();
        ASSERT_EQ(GamePlayGUI::gameState, COMPLETED) << c.what;
        EXPECT_EQ(r.gui().WinStars, c.stars) << c.what;
        EXPECT_FLOAT_EQ(r.gui().WinHealth, c.health) << c.what;
        EXPECT_EQ(r.gui().WinTargets, 3) << c.what;
        EXPECT_NEAR(r.gui().WinTime, c.playFrames / 60.f, 0.05f) << c.what;
        EXPECT_EQ(r.storedPrefs().value("stars_MissionFlow", -1), c.stored) << c.what;
        EXPECT_EQ(r.storedPrefs().value("Level", 0), 2) << c.what << ": the progress key as always";
        EXPECT_TRUE(r.drawn("GamePlay/StarEarned")) << c.what;
        EXPECT_EQ(r.drawn("GamePlay/StarMissed"), c.stars < 3) << c.what;
    }
}

TEST(MissionRating, NextStartsTheFollowingMissionAndAfterTheLastShowsTheCampaignsEnd) {
    {
        Range r(3);
        r.frames(2);
        r.winAndTap();
        ASSERT_EQ(GamePlayGUI::gameState, COMPLETED);
        const Rect next = r.inBox(GamePlayGUI::NextBtnRect(r.gui().DialogBoxRect.width, r.gui().DialogBoxRect.height));
        EXPECT_TRUE(r.drawn("GamePlay/next_off"));
        r.click(next.center());
        r.frames(1);
        EXPECT_EQ(r.app().scenes().buildIndex(), 4) << "build index 3's Next is build index 4";
    }
    {
        Range r(GamePlayGUI::kLastMission);
        r.frames(2);
        r.winAndTap();
        const Rect next = r.inBox(GamePlayGUI::NextBtnRect(r.gui().DialogBoxRect.width, r.gui().DialogBoxRect.height));
        r.click(next.center());
        r.frames(1);
        EXPECT_TRUE(r.gui().CampaignComplete);
        EXPECT_TRUE(r.drawn("GamePlay/Campaign_title"));
        EXPECT_FALSE(r.drawn("GamePlay/Accomplished_title"));
        r.click(r.boxButton(0.39f).center());  // its one button: the main menu
        r.frames(1);
        EXPECT_EQ(r.scene(), "MainMenu");
    }
    {
        Range r(0);  // not a campaign mission: no way on
        r.frames(2);
        r.winAndTap();
        EXPECT_FALSE(r.drawn("GamePlay/next_off"));
    }
}
