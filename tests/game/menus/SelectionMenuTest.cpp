// The level selection driven headless: which missions open, what a held pointer lights
// up, and what the captions say.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "MenuHarness.h"
#include "game/menus/SelectionMenuScript.h"
#include "platform/gui/GuiContext.h"
#include "platform/gui/GuiNotice.h"

using namespace platform;
using nlohmann::json;

namespace {

// The panel is (0.05 W, 0.1 H, 0.9 W, 0.8 H) on the 1280 x 720 screen; mission N's button
// is (x MW, y MH, 0.21 MW, 0.15 MW) inside it.
constexpr float kMX = 64.f, kMY = 72.f, kMW = 1152.f, kMH = 576.f;
struct Slot {
    float x, y;
};
constexpr Slot kSlots[8] = {{0.045f, 0.23f}, {0.28f, 0.23f}, {0.515f, 0.23f}, {0.75f, 0.23f},
                            {0.045f, 0.6f},  {0.28f, 0.6f},  {0.515f, 0.6f},  {0.75f, 0.6f}};
Rect button(int mission) {
    const Slot s = kSlots[mission - 1];
    return {kMX + s.x * kMW, kMY + s.y * kMH, 0.21f * kMW, 0.15f * kMW};
}
Rect lock(int mission) {
    const Slot s = kSlots[mission - 1];
    return {kMX + (s.x + 0.063f) * kMW, kMY + (s.y + 0.05f) * kMH, 0.08f * kMW, 0.08f * kMW};
}
std::string picture(int mission) {
    return "SelectionMenu/Mission" + std::to_string(mission);
}

}  // namespace

TEST(LevelSelection, MissionsUpToTheStoredLevelAreButtonsTheRestAreLocked) {
    struct Case {
        const char* name;
        json prefs;
        int open;  // missions 1..open are buttons
    };
    const Case cases[] = {
        {"Level absent", nullptr, 1},
        {"Level 4", {{"Level", 4}}, 4},
        {"Level 9 after the last mission", {{"Level", 9}}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int m = 1; m <= 8; ++m) {
            SCOPED_TRACE(m);
            MenuHarness h("SelectionMenu", c.prefs);
            h.frames(2);
            const bool open = m <= c.open;
            EXPECT_TRUE(h.drawnAt(picture(m), button(m)));
            EXPECT_EQ(h.drawnAt("SelectionMenu/lock", lock(m)), !open);
            h.clickCentre(button(m));
            // The click asks for the mission and shows the loading picture in the same frame.
            EXPECT_EQ(h.drawnAt("SelectionMenu/Loading",
                                {0.69f * 1280, 720 - 0.06f * 720, 0.27f * 1280, 0.03f * 720}),
                      open);
            h.frames(1);
            const std::string mission = "Mission" + std::to_string(m);
            if (!open) {
                EXPECT_EQ(h.scene(), "SelectionMenu");
            } else if (std::filesystem::exists(std::string(CORVANE_ASSET_DIR) + "/scenes/" +
                                               mission + ".json")) {
                EXPECT_EQ(h.scene(), mission);
            } else {
                // A mission whose scene is not made yet: the load of build index m was
                // asked for and the app names the missing scene.
                EXPECT_NE(h.app().error().find(mission), std::string::npos) << h.app().error();
            }
        }
    }
}

TEST(LevelSelection, TheHighlightFollowsAHeldPointerAndALockedMissionDoesNothing) {
    MenuHarness h("SelectionMenu");  // only mission 1 is open
    h.frames(2);
    h.mouse(true, button(6).center());
    h.frames(1);
    EXPECT_TRUE(h.drawnAt("SelectionMenu/hover", button(6)));
    EXPECT_EQ(h.drawn("SelectionMenu/hover").size(), 1u);
    const Vec2 over3 = button(3).center();
    h.input().fingerMove(0, {over3.x, 720.f - over3.y});
    h.input().pointerMove({over3.x, 720.f - over3.y});
    h.frames(1);
    EXPECT_TRUE(h.drawnAt("SelectionMenu/hover", button(3))) << "the highlight follows the pointer";
    EXPECT_FALSE(h.drawnAt("SelectionMenu/hover", button(6)));
    h.mouse(false, over3);
    h.frames(2);
    EXPECT_TRUE(h.drawn("SelectionMenu/hover").empty()) << "it goes when the pointer is released";
    EXPECT_EQ(h.scene(), "SelectionMenu") << "releasing over a locked mission does nothing";
    EXPECT_FALSE(h.script<SelectionMenuScript>("SelectionMenu").showLoading);
}

TEST(LevelSelection, CaptionsReadMissionDashNumber) {
    MenuHarness h("SelectionMenu");
    h.frames(2);
    auto& s = h.script<SelectionMenuScript>("SelectionMenu");
    // The text drawn in mission 8's caption strip is the same as the label "Mission - 8"
    // drawn alone in that strip with the caption style.
    const Rect b = button(8);
    const Rect strip{b.x + 0.13f * b.width, b.y + 0.8f * b.height, b.width, 0.2f * b.height};
    auto glyphsIn = [&](const std::vector<GuiQuad>& quads) {
        std::vector<Vec4> out;
        for (const GuiQuad& q : quads)
            if (q.atlas && q.rect.x >= strip.x - 1 && q.rect.y >= strip.y - 4 &&
                q.rect.x < b.xMax() && q.rect.y < strip.yMax())
                out.push_back(q.rect);
        return out;
    };
    const auto drawn = glyphsIn(h.world().service<GuiSystem>()->drawList().quads);
    GuiContext alone(&h.app().resources());
    GuiDrawList list;
    alone.beginPass(nullptr, &list, {1280.f, 720.f});
    alone.label(strip, GuiContent("Mission - 8"), s.TextGUIStyle);
    alone.endPass();
    const auto expected = glyphsIn(list.quads);
    ASSERT_EQ(expected.size(), 9u) << "nine glyphs: Mission, -, 8";
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(s.TextGUIStyle.fontSize, 720 / 32);
}

TEST(LevelSelection, BackButtonAndBackKeyReturnToTheMainMenu) {
    struct Case {
        const char* name;
        bool key;
    };
    for (const Case& c : {Case{"button", false}, Case{"Escape", true}}) {
        SCOPED_TRACE(c.name);
        MenuHarness h("SelectionMenu");
        h.frames(2);
        if (c.key)
            h.key(Key::Escape);
        else
            h.clickCentre({0.01f * 1280, 0.01f * 1280, 0.1f * 1280, 0.038f * 1280});
        h.frames(1);
        EXPECT_EQ(h.scene(), "MainMenu");
    }
}

// Where a mission's files come later (a page fetching its packages): the level selection
// asks for those of the missions it shows unlocked, and no other; a picked mission starts
// once its files are here, the selection running on meanwhile; a fetch that failed leaves
// the player in the selection with a note.
TEST(LevelSelection, AMissionWhoseFilesAreComingStartsWhenTheyAreHere) {
    MenuHarness h("SelectionMenu", {{"Level", 2}});
    std::vector<std::string> asked;
    SceneData answer = SceneData::Coming;
    h.host().setSceneData([&](const std::string& scene) {
        asked.push_back(scene);
        return scene == "Mission1" ? answer : SceneData::Ready;
    });
    h.app().scenes().loadScene("SelectionMenu");
    h.frames(3);
    EXPECT_EQ(h.scene(), "SelectionMenu");
    std::sort(asked.begin(), asked.end());
    asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"Mission1", "Mission2", "SelectionMenu"}));

    h.clickCentre(button(1));
    h.frames(10);
    EXPECT_EQ(h.scene(), "SelectionMenu") << "the mission started before its files were here";
    EXPECT_TRUE(h.app().error().empty()) << h.app().error();
    answer = SceneData::Ready;
    h.frames(1);
    EXPECT_EQ(h.scene(), "Mission1");

    h.app().scenes().loadScene("SelectionMenu");
    h.frames(2);
    answer = SceneData::Unavailable;
    h.clickCentre(button(1));
    h.frames(5);
    EXPECT_EQ(h.scene(), "SelectionMenu");
    EXPECT_TRUE(h.app().error().empty()) << h.app().error();
    const auto* note = h.world().service<GuiNotice>();
    ASSERT_NE(note, nullptr);
    EXPECT_NE(note->last().find("Could not download this mission"), std::string::npos)
        << note->last();
}
