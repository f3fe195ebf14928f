// The settings screen as a player uses it, in a headless run at 1280 x 720: opened from
// the main menu's gear and from the paused dialog, every control by mouse and by keys,
// what it saves, and what the game does with it at once.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/heli/Helicopter_Script.h"
#include "game/menus/MainMenu.h"
#include "game/mission/GamePlayGUI.h"
#include "platform/audio/AudioSystem.h"
#include "tests/game/menus/MenuHarness.h"
#include "tests/game/settings/SettingsPanelPlaces.h"

using namespace platform;
using nlohmann::json;

using namespace settingspanel;

namespace {

// The screen's layout: a panel 0.76 W x 0.5 W in the middle, rows 0.05 W apart from
// 0.085 W below its top, the controls from 0.38 W in; minus and plus 0.04 W square on
// either side of a 0.22 W gauge, switches and wide buttons on the gauges' middle; the back
// button at the bottom.
const float kControlX = kPanel.x + 0.38f * W;
Rect minus(int row) {
    return {kControlX, rowY(row), 0.04f * W, 0.04f * W};
}
Rect plus(int row) {
    return {kControlX + 0.28f * W, rowY(row), 0.04f * W, 0.04f * W};
}
const float kMiddle = kControlX + 0.16f * W;
Rect toggle(int row) {
    return {kMiddle - 0.045f * W, rowY(row) + 0.0025f * W, 0.09f * W, 0.035f * W};
}
Rect wide(int row) {
    return {kMiddle - 0.1f * W, rowY(row) - 0.0025f * W, 0.2f * W, 0.045f * W};
}
const Rect kClose{kPanel.x + 0.33f * W, kPanel.y + 0.44f * W, 0.1f * W, 0.038f * W};
enum Row { kSensitivity, kInvert, kCalibrate, kEffects, kMusic, kHints, kControls };
// The mission dialogs' box, and the settings button centred below its row of buttons.
const Rect kDialog{0.5f * W - 0.35f * W, 0.5f * H - 0.175f * W, 0.7f * W, 0.35f * W};
const Rect kSettingsButton{kDialog.x + 0.41f * kDialog.width, kDialog.y + 0.73f * kDialog.height,
                           0.2f * kDialog.width, 0.1f * kDialog.width};

json savedSettings(MenuHarness& h) {
    std::ifstream in(h.dataDir() / "settings.json");
    return in ? json::parse(in) : json();
}

void clicks(MenuHarness& h, const Rect& r, int n) {
    for (int i = 0; i < n; ++i) h.clickCentre(r);
}

}  // namespace

TEST(SettingsScreen, FromTheMainMenusGearEveryControlActsAtOnceAndIsSavedForTheNextStart) {
    json saved;
    {
        MenuHarness h("MainMenu");
        h.frames(70);  // the buttons have slid in
        ASSERT_TRUE(h.drawnAt("Settings/gear_off", kGear))
            << "the gear, clear of the specified buttons";
        h.clickCentre(kGear);
        EXPECT_TRUE(h.script<MainMenu>("MainMenu").settingsScreen().IsOpen());
        EXPECT_TRUE(h.drawnAt("Settings/panel", kPanel));
        EXPECT_TRUE(h.drawn("MainMenu/play_off").empty())
            << "the menu's buttons give way to the screen";

        clicks(h, plus(kSensitivity), 3);   // 1.75
        clicks(h, minus(kSensitivity), 1);  // 1.5
        h.clickCentre(toggle(kInvert));
        clicks(h, minus(kEffects), 3);  // 0.7
        clicks(h, minus(kMusic), 12);   // down to 0 and no further
        h.clickCentre(toggle(kHints));
        EXPECT_EQ(h.input().tiltCalibration().sensitivity, 1.5f) << "the tilt follows at once";
        EXPECT_TRUE(h.input().tiltCalibration().invertClimb);
        EXPECT_NEAR(h.world().service<AudioSystem>()->effectsVolume(), 0.7f, 1e-6f);
        EXPECT_EQ(h.world().service<AudioSystem>()->musicVolume(), 0.f);
        EXPECT_TRUE(h.drawnAt("Settings/switch_on", toggle(kInvert)));
        EXPECT_TRUE(h.drawnAt("Settings/switch_off", toggle(kHints)));

        h.clickCentre(kClose);
        EXPECT_FALSE(h.script<MainMenu>("MainMenu").settingsScreen().IsOpen());
        h.frames(1);
        EXPECT_FALSE(h.drawn("MainMenu/play_off").empty()) << "back on the main menu";
        saved = savedSettings(h);
        EXPECT_FALSE(h.storedPrefs().contains("tiltSensitivity"))
            << "never among the stored progress";
    }
    EXPECT_EQ(saved["tiltSensitivity"], 1.5);
    EXPECT_EQ(saved["invertClimb"], true);
    EXPECT_NEAR(saved["effectsVolume"].get<double>(), 0.7, 1e-6);
    EXPECT_EQ(saved["musicVolume"], 0.0);
    EXPECT_EQ(saved["controlHints"], false);

    // The next start reads them back: the game plays with them before the screen opens.
    MenuHarness again("MainMenu", nullptr, saved);
    again.frames(2);
    EXPECT_EQ(again.input().tiltCalibration().sensitivity, 1.5f);
    EXPECT_EQ(again.world().service<AudioSystem>()->musicVolume(), 0.f);
    again.clickCentre(kGear);
    const PlayerSettings shown = again.script<MainMenu>("MainMenu").settingsScreen().Values();
    EXPECT_EQ(shown.tiltSensitivity, 1.5f);
    EXPECT_TRUE(shown.invertClimb);
    EXPECT_FALSE(shown.controlHints);
}

TEST(SettingsScreen, TheMissionAidsRowSwitchesTheBracketsAndTheClockBesideTheHints) {
    MenuHarness h("MainMenu");
    h.frames(70);
    h.clickCentre(kGear);
    // Left and right of the hints' switch, as wide and as high.
    Rect brackets = toggle(kHints), clock = toggle(kHints);
    brackets.x -= 0.115f * W;
    clock.x += 0.115f * W;
    EXPECT_TRUE(h.drawnAt("Settings/switch_on", brackets)) << "on at first";
    EXPECT_TRUE(h.drawnAt("Settings/switch_on", clock));
    h.clickCentre(brackets);
    h.clickCentre(clock);
    EXPECT_TRUE(h.drawnAt("Settings/switch_off", brackets));
    EXPECT_TRUE(h.drawnAt("Settings/switch_off", clock));
    EXPECT_TRUE(h.drawnAt("Settings/switch_on", toggle(kHints))) << "the hints keep theirs";
    const json saved = savedSettings(h);
    EXPECT_EQ(saved["targetBrackets"], false);
    EXPECT_EQ(saved["convoyClock"], false);
    EXPECT_EQ(saved["controlHints"], true);
    h.clickCentre(clock);
    EXPECT_EQ(savedSettings(h)["convoyClock"], true) << "and on again";
    EXPECT_EQ(savedSettings(h)["targetBrackets"], false);
}

TEST(SettingsScreen, TheKeyboardReachesEveryControlAndEscapeStepsBackOut) {
    MenuHarness h("MainMenu");
    h.frames(70);
    h.key(Key::Up);      // shows the focus, on play
    h.key(Key::Up);      // up to the gear
    h.key(Key::Return);  // opens the settings, the focus on their first gauge
    const SettingsScreen& s = h.script<MainMenu>("MainMenu").settingsScreen();
    ASSERT_TRUE(s.IsOpen());
    // Up and down go through the rows' middle, left and right to a gauge's minus and plus.
    for (Key k : {Key::Left,   Key::Return,               // sensitivity 0.75
                  Key::Right,  Key::Right,  Key::Return,  // plus: 1
                  Key::Return,                            // 1.25
                  Key::Left,   Key::Down,   Key::Return,  // invert
                  Key::Down,                              // calibrate
                  Key::Down,   Key::Left,   Key::Return,  // effects 0.9
                  Key::Right,  Key::Down,   Key::Left,   Key::Return, Key::Return,  // music 0.8
                  Key::Right,  Key::Down,   Key::Return,                            // hints off
                  Key::Down,   Key::Return})  // the controls page
        h.key(k);
    EXPECT_EQ(s.CurrentPage(), SettingsScreen::Page::Controls);
    EXPECT_TRUE(h.drawnAt("Settings/controls_title",
                          {kPanel.x + 0.08f * W, kPanel.y + 0.035f * W, 0.6f * W, 0.028f * W}));
    h.key(Key::Escape);
    EXPECT_EQ(s.CurrentPage(), SettingsScreen::Page::Settings)
        << "back from the controls to the settings";
    h.key(Key::Escape);
    EXPECT_FALSE(s.IsOpen());
    EXPECT_TRUE(h.script<MainMenu>("MainMenu").showMainMenu)
        << "out of the settings, not into the exit dialog";
    const json saved = savedSettings(h);
    EXPECT_EQ(saved["tiltSensitivity"], 1.25);
    EXPECT_EQ(saved["invertClimb"], true);
    EXPECT_NEAR(saved["effectsVolume"].get<double>(), 0.9, 1e-6);
    EXPECT_NEAR(saved["musicVolume"].get<double>(), 0.8, 1e-6);
    EXPECT_EQ(saved["controlHints"], false);
}

TEST(SettingsScreen,
     FromThePausedDialogCalibratingMakesTheHeldPhoneNeutralAndClosingShowsTheDialogAgain) {
    MenuHarness h("Mission1");
    // The mission takes its neutral climb from a phone held a little upright.
    h.input().setAcceleration({0.f, -0.3f, -0.85f});
    h.frames(5);
    h.key(Key::Escape);
    ASSERT_EQ(GamePlayGUI::gameState, PAUSED);
    EXPECT_TRUE(h.drawnAt("Settings/settings_off", kSettingsButton));
    h.clickCentre(kSettingsButton);
    const SettingsScreen& s = h.script<GamePlayGUI>("MissionGUI").settingsScreen();
    ASSERT_TRUE(s.IsOpen());
    EXPECT_TRUE(h.drawn("GamePlay/Pause_title").empty()) << "the screen takes the dialog's place";

    // The player leans back and tips the phone to the right, then presses calibrate.
    const Vec3 held{0.2f, -0.8f, -0.5f};
    h.input().setAcceleration(held);
    h.clickCentre(wide(kCalibrate));
    EXPECT_EQ(h.input().acceleration(), Vec3(0.f, -0.5f, -0.85f))
        << "the held phone reads as the resting hold";
    EXPECT_EQ(savedSettings(h)["tiltNeutral"], json::array({0.2, -0.8, -0.5}));
    EXPECT_EQ(h.note(), "Calibrated: this hold now flies straight");

    h.key(Key::Escape);
    EXPECT_FALSE(s.IsOpen());
    EXPECT_EQ(GamePlayGUI::gameState, PAUSED)
        << "the back key leaves the settings, it does not resume";
    h.frames(1);
    EXPECT_FALSE(h.drawn("GamePlay/Pause_title").empty()) << "the paused dialog again";

    h.key(Key::Escape);  // resume
    ASSERT_EQ(GamePlayGUI::gameState, PLAY);
    h.frames(10);
    const auto& heli = h.script<Helicopter_Script>("Corvane");
    EXPECT_EQ(heli.MouseInputHorizontal, 0.f) << "no turn while the phone is held as calibrated";
    EXPECT_EQ(heli.SliderInput, 0.f) << "no climb either: the neutral was taken again";
}
