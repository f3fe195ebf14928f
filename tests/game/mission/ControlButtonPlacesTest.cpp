// Where the mission's control buttons are drawn on a 1280 x 720 screen, flown in the
// rank-2 aircraft so that all seven show: the flight buttons at the bottom left, the
// weapon buttons in a row at the bottom right, and each look-only button showing its
// pressed image while a finger holds it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/data/AppLevelData.h"
#include "tests/support/GameHarness.h"

using namespace platform;

namespace {

constexpr float W = 1280.f, H = 720.f;

struct ButtonCase {
    const char* name;
    const char* image;    // normal background
    const char* pressed;  // active background; null: not pressed here
    Rect at;              // from the top-left
};

const ButtonCase kButtons[] = {
    {"pause", "GamePlay/Pause_Off", nullptr, {0.94f * W, 0.01f * H, 0.05f * W, 0.039f * W}},
    {"forward",
     "GamePlay/Forward_Off",
     "GamePlay/Forward_On",
     {0.04f * W, H - 0.14f * W, 0.13f * W, 0.13f * W}},
    {"backward",
     "GamePlay/Backward_Off",
     "GamePlay/Backward_On",
     {0.2f * W, H - 0.11f * W, 0.1f * W, 0.1f * W}},
    {"gun",
     "GamePlay/MachineGun_Off",
     "GamePlay/MachineGun_On",
     {0.87f * W, H - 0.11f * W, 0.1f * W, 0.1f * W}},
    {"rockets",
     "GamePlay/Rockets_Off",
     "GamePlay/Rockets_On",
     {0.74f * W, H - 0.11f * W, 0.1f * W, 0.1f * W}},
    {"guided missile",
     "GamePlay/Missiles_Off",
     nullptr,
     {0.61f * W, H - 0.11f * W, 0.1f * W, 0.1f * W}},
    {"air strike",
     "GamePlay/DropBombs_Off",
     nullptr,
     {0.48f * W, H - 0.11f * W, 0.1f * W, 0.1f * W}},
};

class ControlButtons : public ::testing::TestWithParam<ButtonCase> {};

bool same(const Rect& a, const Rect& b) {
    return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f &&
           std::abs(a.width - b.width) < 0.5f && std::abs(a.height - b.height) < 0.5f;
}

TEST_P(ControlButtons, EachIsDrawnInItsPlaceAndShowsTheFingerOnIt) {
    const ButtonCase& c = GetParam();
    GameRun run("MissionFlow");
    run.beforeStart = [] {
        AppLevelData::GetInstance();
        AppLevelData::PlayerHelicopter = "Mi24";
    };
    // Any mission flies the Mi-24 only once it is unlocked.
    run.options = [](platform::AppOptions& o) {
        std::filesystem::create_directories(o.dataDir);
        std::ofstream(o.dataDir + "/prefs.json") << R"({"mi24_locked": 0})";
    };
    GameHarness h(run);
    ASSERT_EQ(h.startStatus(), 0);
    h.frames(2);
    const std::vector<Rect> normal = h.drawn(c.image);
    ASSERT_EQ(normal.size(), 1u) << c.name;
    EXPECT_TRUE(same(normal[0], c.at))
        << c.name << " drawn at " << normal[0].x << ", " << normal[0].y << " " << normal[0].width
        << " x " << normal[0].height;
    if (!c.pressed) return;
    EXPECT_TRUE(h.drawn(c.pressed).empty()) << c.name;
    h.input().fingerDown(0, {c.at.center().x, H - c.at.center().y});
    h.frames(2);
    const std::vector<Rect> held = h.drawn(c.pressed);
    ASSERT_EQ(held.size(), 1u) << c.name << ": a finger on it shows the pressed image";
    EXPECT_TRUE(same(held[0], c.at)) << c.name;
    EXPECT_TRUE(h.drawn(c.image).empty()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ControlButtons, ::testing::ValuesIn(kButtons));

}  // namespace
