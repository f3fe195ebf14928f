// The settings screen by its pixels, in screenshots of the executable's window (SDL's
// offscreen driver) at 1280 x 720: opened from the main menu's gear and from the paused
// dialog, and a gauge showing the stored volume.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/PixelProbe.h"
#include "tests/support/RunGame.h"

using testsupport::Region;
using testsupport::ScratchDir;
using testsupport::Shot;

namespace {

constexpr int W = 1280, H = 720;

// A rectangle from the top-left (the GUI's way) as a region from the bottom-left.
Region fromTop(float x, float y, float w, float h) {
    return {static_cast<int>(x), static_cast<int>(H - (y + h)), static_cast<int>(x + w),
            static_cast<int>(H - y)};
}

Shot shot(const std::string& scene, const std::string& script, const std::string& settings = "") {
    ScratchDir dir("settings-px");
    if (!settings.empty()) std::ofstream(dir.path() / "data" / "settings.json") << settings;
    const std::string png = (dir.path() / "shot.png").string();
    const testsupport::RunResult r = testsupport::runGame(
        {"--scene", scene, "--seed", "1", "--window", "1280x720", "--fixed-dt", "0.0166667",
         "--frames", "40", "--assets", CORVANE_ASSET_DIR, "--data-dir",
         (dir.path() / "data").string(), "--input",
         dir.file("input.txt", "0 accel 0 -0.5 -0.85\n" + script), "--screenshot", png},
        dir.path(), true);
    EXPECT_EQ(r.status, 0) << r.err;
    return testsupport::loadPng(png);
}

// The panel, less its rim; the music gauge's left part (clear of its number).
const Region kPanel =
    fromTop(0.12f * W + 20, 0.5f * H - 0.25f * W + 20, 0.76f * W - 40, 0.5f * W - 40);
const Region kMusicGauge = fromTop(714, 421, 86, 19);
const char* const kGearClick = "f30 mouse down 0.95 0.0733\nf32 mouse up 0.95 0.0733\n";
const char* const kPause = "f20 key Escape down\nf21 key Escape up\n";
const char* const kPausedSettingsClick = "f30 mouse down 0.5066 0.705\nf32 mouse up 0.5066 0.705\n";

bool gold(const platform::Vec3& c) {
    return c.x > 170.f && c.y > 120.f && c.z < 110.f;
}

}  // namespace

TEST(SettingsPixels, TheGearAndThePausedDialogsButtonOpenTheScreenWithTheVolumesAsStored) {
    const Shot menu = shot("MainMenu", "");
    const Shot fromMenu = shot("MainMenu", kGearClick);
    const Shot paused = shot("Mission1", kPause);
    const Shot fromPause = shot("Mission1", std::string(kPause) + kPausedSettingsClick);
    const Shot quiet = shot("MainMenu", kGearClick, R"({"musicVolume": 0})");
    ASSERT_FALSE(menu.empty() || fromMenu.empty() || paused.empty() || fromPause.empty() ||
                 quiet.empty());

    EXPECT_GT(testsupport::changedPixels(menu, fromMenu, kPanel), kPanel.area() / 2)
        << "the screen over the hangar";
    EXPECT_GT(testsupport::changedPixels(paused, fromPause, kPanel), kPanel.area() / 3)
        << "the screen for the dialog";
    // The same screen either way: the panel looks alike over the hangar and over the mission.
    EXPECT_LT(testsupport::changedPixels(fromMenu, fromPause, kPanel), kPanel.area() / 4);
    EXPECT_TRUE(gold(testsupport::meanColour(fromMenu, kMusicGauge)))
        << "full music: a full gold gauge";
    EXPECT_FALSE(gold(testsupport::meanColour(quiet, kMusicGauge))) << "no music: an empty gauge";
}
