// The settings' display page as a player uses it (headless, 1280 x 720): reached from the
// settings beside the controls, every choice saved at once and handed to the host, and
// the back key returning to the settings.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/menus/MainMenu.h"
#include "tests/game/menus/MenuHarness.h"
#include "tests/game/settings/SettingsPanelPlaces.h"

using namespace platform;
using nlohmann::json;

using namespace settingspanel;

namespace {

// The settings page's display button, right of the controls button in their row.
const Rect kDisplayButton{kSettingsMiddle + 0.11f * W, rowY(6) - 0.0025f * W, 0.1f * W, 0.045f * W};
// The display page: switches and choices about 0.54 W into the panel.
const float kMiddle = kPanel.x + 0.54f * W;
Rect toggle(int row) {
    return {kMiddle - 0.045f * W, rowY(row) + 0.0025f * W, 0.09f * W, 0.035f * W};
}
Rect cap(int i) {
    return {kMiddle - 0.16f * W + i * 0.11f * W, rowY(2) - 0.0025f * W, 0.1f * W, 0.04f * W};
}
const Rect kScaleMinus{kMiddle - 0.16f * W, rowY(3), 0.04f * W, 0.04f * W};
const Rect kScalePlus{kMiddle + 0.12f * W, rowY(3), 0.04f * W, 0.04f * W};

json saved(MenuHarness& h) {
    std::ifstream in(h.dataDir() / "settings.json");
    return json::parse(in);
}

}  // namespace

TEST(DisplayPage, EveryChoiceIsSavedAtOnceAndTheBackKeyReturnsToTheSettings) {
    MenuHarness h("MainMenu");
    h.frames(70);
    h.clickCentre(kGear);
    h.clickCentre(kDisplayButton);
    const SettingsScreen& s = h.script<MainMenu>("MainMenu").settingsScreen();
    ASSERT_EQ(s.CurrentPage(), SettingsScreen::Page::Display);
    EXPECT_EQ(saved(h)["frameCap"], 0.0)
        << "no limit, vsync on and full scale at first: as the game always ran";
    EXPECT_EQ(saved(h)["vsync"], true);
    EXPECT_EQ(saved(h)["renderScale"], 1.0);

    h.clickCentre(cap(0));
    EXPECT_EQ(saved(h)["frameCap"], 30.0);
    h.clickCentre(cap(1));
    EXPECT_EQ(saved(h)["frameCap"], 60.0);
    h.clickCentre(toggle(1));
    EXPECT_EQ(saved(h)["vsync"], false);
    for (int i = 0; i < 7; ++i) h.clickCentre(kScaleMinus);  // 90 % ... 50 % and no lower
    EXPECT_NEAR(saved(h)["renderScale"].get<double>(), 0.5, 1e-6);
    EXPECT_EQ(s.Values().display().renderScale, 0.5f);
    h.clickCentre(kScalePlus);
    EXPECT_NEAR(saved(h)["renderScale"].get<double>(), 0.6, 1e-6);
    EXPECT_EQ(saved(h)["fullscreen"], false) << "a headless run has no window to put fullscreen";

    h.key(Key::Escape);
    EXPECT_EQ(s.CurrentPage(), SettingsScreen::Page::Settings);
    // The next start reads them back.
    MenuHarness again("MainMenu", nullptr, saved(h));
    again.frames(2);
    again.clickCentre(kGear);
    const PlayerSettings v = again.script<MainMenu>("MainMenu").settingsScreen().Values();
    EXPECT_EQ(v.frameCap, 60);
    EXPECT_FALSE(v.vsync);
    EXPECT_FLOAT_EQ(v.renderScale, 0.6f);
}
