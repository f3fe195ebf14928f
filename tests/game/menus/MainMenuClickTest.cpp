// Every button of the main menu but the two social-network ones sounds one click on the
// menu's audio source; those two sound none. In the store the arrows click, the back button
// does not.
#include <gtest/gtest.h>

#include "MenuHarness.h"
#include "platform/audio/AudioSystem.h"

using namespace platform;
using nlohmann::json;

namespace {

// The menu's layout on the 1280 x 720 screen of a headless run, once the buttons slid in.
struct ClickCase {
    const char* button;
    Rect at;
    int clicks;
    bool inStore = false;  // pressed in the aircraft store, opened first
};

const ClickCase kClickCases[] = {
    {"store", {0.05f * 1280, 0.6f * 720, 0.2f * 1280, 0.2f * 1280}, 1},
    {"share", {0.28f * 1280, 0.71f * 720, 0.13f * 1280, 0.07f * 1280}, 1},
    {"more", {0.43f * 1280, 0.71f * 720, 0.13f * 1280, 0.07f * 1280}, 1},
    {"sound", {0.58f * 1280, 0.71f * 720, 0.13f * 1280, 0.07f * 1280}, 1},
    {"previous aircraft", {0.04f * 1280, 0.3f * 720, 0.05f * 1280, 0.1f * 1280}, 1},
    {"next aircraft", {0.91f * 1280, 0.3f * 720, 0.05f * 1280, 0.1f * 1280}, 1},
    {"facebook", {0.02f * 1280, 0.02f * 720, 0.06f * 1280, 0.06f * 1280}, 0},
    {"google plus", {0.11f * 1280, 0.02f * 720, 0.06f * 1280, 0.06f * 1280}, 0},
    {"store: previous aircraft", {0.04f * 1280, 0.35f * 720, 0.05f * 1280, 0.1f * 1280}, 1, true},
    {"store: next aircraft", {0.91f * 1280, 0.35f * 720, 0.05f * 1280, 0.1f * 1280}, 1, true},
    {"store: back", {0.01f * 1280, 0.01f * 1280, 0.1f * 1280, 0.038f * 1280}, 0, true},
};

class MainMenuClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(MainMenuClick, AButtonSoundsOneClickTheSocialOnesNone) {
    const ClickCase& c = GetParam();
    // The Mi-24 unlocked, so that the aircraft arrows are drawn.
    MenuHarness h("MainMenu",
                  json{{"first_start", "false"}, {"mi24_locked", 0}, {"F16_locked", 1}});
    h.frames(70);  // the slide-in takes 1 s
    AudioSystem* audio = h.world().service<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    if (c.inStore) {
        h.clickCentre(kClickCases[0].at);
        while (audio->voiceCount() > 0 && h.world().time().time < 10.f)
            h.frames(1);  // its click has ended
    }
    const size_t before = audio->voiceCount();
    h.clickCentre(c.at);
    EXPECT_EQ(audio->voiceCount(), before + static_cast<size_t>(c.clicks)) << c.button;
}

INSTANTIATE_TEST_SUITE_P(Cases, MainMenuClick, ::testing::ValuesIn(kClickCases));

}  // namespace
