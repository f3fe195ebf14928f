// The briefing card by its pixels: a mission reached from another scene shows the card's
// gold title across the top of the card; once a tap starts play the band shows the view.
#include <gtest/gtest.h>

#include "game/mission/GamePlayGUI.h"
#include "game/mission/MissionBriefing.h"
#include "platform/gui/GuiSystem.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Offscreen.h"
#include "tests/support/PixelProbe.h"

using namespace platform;
using namespace testsupport;

namespace {

// The interface's gold (#EDC452), as the title's letters are drawn.
int goldPixels(const Shot& s, Region r) {
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const Vec3 c = s.at(x, y);
            if (c.x > 200.f && c.y > 160.f && c.y < 215.f && c.z < 120.f) ++n;
        }
    return n;
}

}  // namespace

TEST(OnScreen, TheBriefingCardShowsItsTitleUntilTheTapThatStartsPlay) {
    useOffscreenVideo();
    GameRun run("MissionFlow");
    run.headless = false;
    run.width = 640;
    run.height = 360;
    GameHarness g(run);
    ASSERT_EQ(g.startStatus(), 0);
    g.app().scenes().loadScene("SceneEffects");
    g.frames(2);
    g.app().scenes().loadScene("MissionFlow");
    g.frames(3);
    Renderer* renderer = g.world().service<Renderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(g.world().findComponent<GamePlayGUI>()->BriefingOpen);

    // The title's band: the top eighth of the card, inside its rim (y from the bottom).
    const Rect card = MissionBriefing::CardRect(640.f, 360.f);
    const Region title{static_cast<int>(card.x + 0.1f * card.width),
                       static_cast<int>(360.f - card.y - 0.17f * card.height),
                       static_cast<int>(card.xMax() - 0.1f * card.width),
                       static_cast<int>(360.f - card.y - 0.05f * card.height)};
    const int withCard =
        goldPixels(grabWithGui(*renderer, g.world().service<GuiSystem>()->drawList()), title);

    g.click({320.f, 300.f});
    g.frames(2);
    ASSERT_EQ(GamePlayGUI::gameState, PLAY);
    const int inPlay =
        goldPixels(grabWithGui(*renderer, g.world().service<GuiSystem>()->drawList()), title);
    EXPECT_GT(withCard, 300) << "of " << title.area()
                             << " pixels of the title band are the title's gold";
    EXPECT_LT(inPlay, withCard / 10) << "the band shows the view once play starts";
}
