// Rebinding as a player does it: on the controls page of the settings (press the action's
// key, then the new key; Esc cancels; a clash swaps), kept for the next start, followed by
// the control hints, and played through the executable (an input script in, a world dump
// out): the new key fires the gun and the old one no longer does.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/hud/ControlHints.h"
#include "game/menus/MainMenu.h"
#include "game/settings/ControlBindings.h"
#include "tests/game/menus/MenuHarness.h"
#include "tests/game/settings/SettingsPanelPlaces.h"
#include "tests/support/DumpRun.h"

using namespace platform;
using nlohmann::json;

using namespace settingspanel;

namespace {

// The settings panel, its controls row's button, and the controls page: three tabs 0.22 W
// apart from 0.05 W in and 0.074 W below the panel's top; rows 0.04 W apart from 0.151 W
// below it, the first key from 0.27 W in, the second from 0.39 W, the pad control from
// 0.51 W, each 0.0375 W high.
const Rect kControlsButton{kSettingsMiddle - 0.1f * W, rowY(6) - 0.0025f * W, 0.2f * W, 0.045f * W};
const Rect kReset{kPanel.x + 0.05f * W, kPanel.y + 0.44f * W, 0.2f * W, 0.038f * W};
Rect tab(int t) {
    return {kPanel.x + (0.05f + 0.22f * t) * W, kPanel.y + 0.074f * W, 0.2f * W, 0.0375f * W};
}
Rect slot(int row, int column) {
    const float xs[] = {0.27f, 0.39f, 0.51f};
    return {kPanel.x + xs[column] * W, kPanel.y + 0.151f * W + row * 0.04f * W, 0.1f * W,
            0.0375f * W};
}
// Rows of the first two tabs.
enum FlyingRow { kFlyForward, kFlyBackward };
enum WeaponsRow { kGun, kRockets, kMissile, kAirStrike, kPause, kBack, kPress };

json savedSettings(MenuHarness& h) {
    std::ifstream in(h.dataDir() / "settings.json");
    return in ? json::parse(in) : json();
}

const PadBindings& live(MenuHarness& h) {
    return *h.world().service<PadBindings>();
}

const ControlsPage& openControls(MenuHarness& h) {
    h.frames(70);
    h.clickCentre(kGear);
    h.clickCentre(kControlsButton);
    const SettingsScreen& s = h.script<MainMenu>("MainMenu").settingsScreen();
    EXPECT_EQ(s.CurrentPage(), SettingsScreen::Page::Controls);
    return s.Controls();
}

int bulletsIn(const json& dump) {
    int n = 0;
    if (dump.is_object())
        for (const auto& o : dump["objects"]) n += o["name"] == "Bullet(Clone)";
    return n;
}

}  // namespace

TEST(Rebinding, OnTheControlsPageAKeyIsPressedThenTheNewKeyAndAClashSwaps) {
    MenuHarness h("MainMenu");
    const ControlsPage& page = openControls(h);
    h.clickCentre(tab(1));
    EXPECT_EQ(page.Tab(), 1);
    h.clickCentre(slot(kGun, 0));
    EXPECT_TRUE(page.Listening());
    EXPECT_EQ(page.ListeningTo(), "gun");
    h.key(Key::K);
    EXPECT_FALSE(page.Listening());
    EXPECT_EQ(live(h).keysOf("gun"), std::vector<Key>{Key::K}) << "acts at once";
    EXPECT_EQ(savedSettings(h)["keys.gun"], "K") << "and is saved";

    // Rockets onto the gun's K: the gun takes the rockets' B, and the note says so.
    h.clickCentre(slot(kRockets, 0));
    h.key(Key::K);
    EXPECT_EQ(live(h).keysOf("rockets"), std::vector<Key>{Key::K});
    EXPECT_EQ(live(h).keysOf("gun"), std::vector<Key>{Key::B});
    EXPECT_NE(h.note().find("swapped with Machine gun"), std::string::npos) << h.note();
    EXPECT_EQ(savedSettings(h)["keys.gun"], "B");

    // Esc cancels and leaves the page open.
    h.clickCentre(slot(kMissile, 1));
    EXPECT_TRUE(page.Listening());
    h.key(Key::Escape);
    EXPECT_FALSE(page.Listening());
    EXPECT_EQ(h.script<MainMenu>("MainMenu").settingsScreen().CurrentPage(),
              SettingsScreen::Page::Controls);
    EXPECT_EQ(live(h).keysOf("missile"), std::vector<Key>{Key::F});

    // Back moves off Escape; Esc still cancels elsewhere, and the phone's back key too;
    // on back's own slot Escape is taken, so back can have it again.
    h.clickCentre(slot(kBack, 0));
    h.key(Key::Q);
    EXPECT_EQ(live(h).keysOf("back"), std::vector<Key>{Key::Q});
    h.clickCentre(slot(kPause, 1));
    h.key(Key::Escape);
    EXPECT_FALSE(page.Listening()) << "Esc cancels though it is no key of back now";
    EXPECT_EQ(live(h).keysOf("pause"), std::vector<Key>{Key::P});
    EXPECT_EQ(h.script<MainMenu>("MainMenu").settingsScreen().CurrentPage(),
              SettingsScreen::Page::Controls);
    h.clickCentre(slot(kPause, 1));
    h.key(Key::PhoneBack);
    EXPECT_FALSE(page.Listening());
    EXPECT_EQ(live(h).keysOf("pause"), std::vector<Key>{Key::P});
    EXPECT_EQ(h.script<MainMenu>("MainMenu").settingsScreen().CurrentPage(),
              SettingsScreen::Page::Controls)
        << "the press that cancels goes back no further";
    h.clickCentre(slot(kBack, 0));
    h.key(Key::Escape);
    EXPECT_FALSE(page.Listening());
    EXPECT_EQ(live(h).keysOf("back"), std::vector<Key>{Key::Escape});
    EXPECT_EQ(savedSettings(h)["keys.back"], "Escape");

    // A pad control: the gun onto Y, which the air strike had; it takes the right trigger.
    h.clickCentre(slot(kGun, 2));
    h.input().padEvent(PadControl::Y);
    h.frames(2);
    EXPECT_EQ(ControlBindings::Pad(live(h), "gun"), PadControl::Y);
    EXPECT_EQ(ControlBindings::Pad(live(h), "airstrike"), PadControl::RightTrigger);
    EXPECT_EQ(savedSettings(h)["pad.airstrike"], "right trigger");

    // "Reset to defaults" brings the game's own bindings back, in the file too.
    h.clickCentre(kReset);
    EXPECT_EQ(live(h).keysOf("gun"), std::vector<Key>{Key::V}) << "reset to the defaults";
    EXPECT_EQ(ControlBindings::Pad(live(h), "gun"), PadControl::RightTrigger);
    EXPECT_EQ(savedSettings(h)["keys.rockets"], "B");
}

TEST(Rebinding, TheChoiceSurvivesARestartAndTheHintsNameTheNewKey) {
    json saved;
    {
        MenuHarness h("MainMenu");
        openControls(h);
        h.clickCentre(slot(kFlyForward, 0));
        h.key(Key::Q);
        h.clickCentre(slot(kFlyForward, 2));
        h.input().padEvent(PadControl::X);  // the missile's: it takes A
        h.frames(2);
        saved = savedSettings(h);
    }
    EXPECT_EQ(saved["keys.forward"], "Q");
    EXPECT_EQ(saved["pad.forward"], "X");

    MenuHarness again("MainMenu", nullptr, saved);
    again.frames(2);
    EXPECT_EQ(live(again).keysOf("forward"), std::vector<Key>{Key::Q}) << "read back at the start";
    EXPECT_EQ(ControlBindings::Pad(live(again), "missile"), PadControl::A);

    // The first mission's hints follow the player's bindings.
    GameRun run("Mission1");
    run.options = [saved](AppOptions& o) {
        std::filesystem::create_directories(o.dataDir);
        std::ofstream(std::filesystem::path(o.dataDir) / "settings.json") << saved.dump();
    };
    GameHarness m(run);
    m.frames(3);
    const auto& shown = m.component<ControlHints>("ControlHints").shown;
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "HOLD TO FLY: KEY Q / PAD X");
}

TEST(Rebinding, ThroughTheExecutableTheNewGunKeyFiresAndTheOldOneDoesNot) {
    struct Case {
        const char* settings;  // "" for no file
        const char* key;
        bool fires;
    };
    const Case cases[] = {
        {"", "V", true},
        {R"({"keys.gun": "K"})", "K", true},
        {R"({"keys.gun": "K"})", "V", false},
        {R"({"keys.gun": "K, N"})", "N", true},
        // The missile's F presses no button: only the weapon reads it, and it follows too.
        {R"({"keys.gun": "F", "keys.missile": "V"})", "F", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + " holding " + c.key);
        testsupport::ScratchDir scratch("rebind");
        if (*c.settings) std::ofstream(scratch.path() / "data" / "settings.json") << c.settings;
        const std::string script =
            std::string("f10 key ") + c.key + " down\nf40 key " + c.key + " up\n";
        const json dump =
            testsupport::runToDump("Mission1", script, 41, scratch.path() / "data", scratch);
        ASSERT_TRUE(dump.is_object());
        EXPECT_EQ(bulletsIn(dump) > 0, c.fires) << bulletsIn(dump) << " rounds";
    }
}

// Back's key is the player's: with Q chosen, Q pauses the mission and Escape does not;
// the phone's back key (a pad's Back) pauses whatever keys back has.
TEST(Rebinding, ThroughTheExecutableBackFollowsItsKeyAndThePhonesBackKeyAlwaysBacks) {
    struct Case {
        const char* settings;
        const char* key;
        bool pauses;
    };
    const Case cases[] = {
        {"", "Escape", true},
        {R"({"keys.back": "Q"})", "Q", true},
        {R"({"keys.back": "Q"})", "Escape", false},
        {R"({"keys.back": "Q"})", "PhoneBack", true},
        {R"({"keys.back": "", "keys.pause": "Escape"})", "Escape", true},  // pause has it now
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + " pressing " + c.key);
        testsupport::ScratchDir scratch("rebind-back");
        if (*c.settings) std::ofstream(scratch.path() / "data" / "settings.json") << c.settings;
        const std::string script =
            std::string("f20 key ") + c.key + " down\nf22 key " + c.key + " up\n";
        const json dump =
            testsupport::runToDump("Mission1", script, 30, scratch.path() / "data", scratch);
        ASSERT_TRUE(dump.is_object());
        EXPECT_EQ(dump["statics"]["GamePlayGUI.gameState"] == 1, c.pauses)
            << dump["statics"]["GamePlayGUI.gameState"];
    }
}
