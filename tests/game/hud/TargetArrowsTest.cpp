// The arrows towards targets off the screen, over AidsRange: which targets get one, where
// it sits and which way it points, for targets left, right and behind the camera.
#include <gtest/gtest.h>

#include <cmath>

#include "AidsRange.h"
#include "game/mission/GamePlayGUI.h"
#include "platform/render/Camera.h"

using namespace platform;

namespace {

// What arrowFor found for one target. With shown false the other two fields keep their zero
// defaults and mean nothing, so test shown before reading them.
struct Seen {
    bool shown = false;
    Vec2 centre{0.f};
    float heading = 0.f;
};

// Looks a target up by name in the parallel lists arrowTargets, arrowCentres and arrowHeadings,
// where one index describes one arrow. Null entries are skipped. The first match wins, so targets
// sharing a name all read the same arrow.
Seen arrowFor(TargetArrows& a, const std::string& target) {
    for (size_t i = 0; i < a.arrowTargets.size(); ++i)
        if (a.arrowTargets[i] && a.arrowTargets[i]->name() == target)
            return {true, Vec2(a.arrowCentres[i]), a.arrowHeadings[i]};
    return {};
}

}  // namespace

TEST(TargetArrows, PointTheWayToEveryTargetOffTheScreenNeverMirrored) {
    // The helicopter faces +z with the camera 10 m behind it: "left" is -x, "behind" -z.
    // Headings: degrees clockwise from straight up on the screen.
    enum Where { None, LeftEdge, RightEdge, BottomEdge, LeftHalf, RightHalf };
    // One target and the place its arrow must take. The edges pin a coordinate to within a pixel,
    // while the halves only ask for the correct side of the middle. With None no arrow may exist,
    // and the heading bounds go unread.
    struct Case {
        const char* target;
        Where where;
        float lowHeading, highHeading;
    };
    const Case cases[] = {
        {"TargetAhead", None, 0.f, 0.f},
        {"TargetLeft", LeftEdge, 225.f, 315.f},
        {"TargetRight", RightEdge, 45.f, 135.f},
        {"TargetBehind", BottomEdge, 175.f, 185.f},
        {"TargetBehindLeft", LeftHalf, 185.f, 270.f},
        {"TargetBehindRight", RightHalf, 90.f, 175.f},
    };
    GameHarness h(aidsRange());
    h.frames(3);
    TargetArrows& a = aid<TargetArrows>(h);
    const float W = static_cast<float>(h.W()), H = static_cast<float>(h.H());
    // Half the side of an arrow, which is 0.04 W square. Centres are compared below, so each limit
    // is moved inwards by this much: at W = 1280 the left limit is 15.36 + 25.6 = 40.96.
    const float half = 0.5f * 0.04f * W;
    // The arrows keep clear of the buttons along the lower edge (0.15 W) and stay inside
    // the side margins (0.012 W).
    const float left = 0.012f * W + half, right = W - 0.012f * W - half,
                bottom = H - 0.15f * W - half;
    for (const Case& c : cases) {
        const Seen s = arrowFor(a, c.target);
        // Checks both ways, a missing arrow and an unwanted one. Being an ASSERT, it ends the
        // whole test at the first mismatch, and the later targets are not tried.
        ASSERT_EQ(s.shown, c.where != None) << c.target;
        if (!s.shown) continue;
        EXPECT_GE(s.heading, c.lowHeading) << c.target;
        EXPECT_LE(s.heading, c.highHeading) << c.target;
        switch (c.where) {
            case LeftEdge:
                EXPECT_NEAR(s.centre.x, left, 1.f) << c.target;
                break;
            case RightEdge:
                EXPECT_NEAR(s.centre.x, right, 1.f) << c.target;
                break;
            case BottomEdge:
                EXPECT_NEAR(s.centre.y, bottom, 1.f) << c.target;
                EXPECT_NEAR(s.centre.x, 0.5f * W, 0.05f * W) << c.target;
                break;
            case LeftHalf:
                EXPECT_LT(s.centre.x, 0.5f * W) << c.target << ": on its own side";
                break;
            case RightHalf:
                EXPECT_GT(s.centre.x, 0.5f * W) << c.target << ": on its own side";
                break;
            case None:
                break;
        }
        // Holds for each arrow shown, whatever its case: the halves have no exact place, so this
        // is what keeps their arrows inside the margins and above the buttons.
        EXPECT_GE(s.centre.x, left - 0.5f) << c.target;
        EXPECT_LE(s.centre.x, right + 0.5f) << c.target;
        EXPECT_LE(s.centre.y, bottom + 0.5f) << c.target;
    }
}

TEST(TargetArrows, EachArrowIsDrawnAtItsPlaceInThePictureOfItsHeading) {
    GameHarness h(aidsRange());
    h.frames(3);
    TargetArrows& a = aid<TargetArrows>(h);
    const float side = 0.04f * static_cast<float>(h.W());
    ASSERT_EQ(a.arrowTargets.size(), 5u) << "every target but the one ahead";
    for (size_t i = 0; i < a.arrowTargets.size(); ++i) {
        // Sixteen pictures, one per 22.5 degrees from straight up.
        const int step = static_cast<int>(std::lround(a.arrowHeadings[i] / 22.5f)) % 16;
        // Arrows with close headings share a picture, so several quads may come back and one match
        // is enough. The remainder above wraps the top of the circle: 350 / 22.5 rounds to 16,
        // which becomes picture 0, straight up.
        const auto quads = drawnWith(h, TargetArrows::ArrowTexture(step));
        bool found = false;
        // A quad's x and y are its top-left corner, so half a side is added before comparing it
        // with the arrow's centre.
        for (const Rect& q : quads)
            found = found || (std::abs(q.x + side / 2 - a.arrowCentres[i].x) < 0.5f &&
                              std::abs(q.y + side / 2 - a.arrowCentres[i].y) < 0.5f &&
                              std::abs(q.width - side) < 0.5f);
        EXPECT_TRUE(found) << a.arrowTargets[i]->name() << " heading " << a.arrowHeadings[i];
    }
    // 12 × 22.5 = 270 degrees, a quarter turn anticlockwise from up.
    EXPECT_EQ(drawnWith(h, TargetArrows::ArrowTexture(12)).size(), 1u)
        << "the left target's arrow points left";
}

TEST(TargetArrows, ADestroyedTargetLosesItsArrowAndNoneShowOutOfPlay) {
    GameHarness h(aidsRange());
    h.frames(3);
    TargetArrows& a = aid<TargetArrows>(h);
    ASSERT_TRUE(arrowFor(a, "TargetLeft").shown);
    // Destroyed targets take the tag "Finish".
    h.object("TargetLeft").setTag("Finish");
    // The lists are read again only after a frame has run, since the change of tag has to reach
    // them through the update.
    h.frames(1);
    EXPECT_FALSE(arrowFor(a, "TargetLeft").shown);
    EXPECT_TRUE(arrowFor(a, "TargetRight").shown);
    for (GameStates s : {PAUSED, COMPLETED, FAILED}) {
        GamePlayGUI::gameState = s;
        h.frames(1);
        EXPECT_TRUE(a.arrowTargets.empty()) << "state " << s;
        for (int step = 0; step < TargetArrows::kHeadings; ++step)
            EXPECT_TRUE(drawnWith(h, TargetArrows::ArrowTexture(step)).empty()) << "state " << s;
        // The state is static and outlives this harness, so each pass ends by putting play back.
        GamePlayGUI::gameState = PLAY;
    }
}

TEST(TargetArrows, EveryMissionShowsTheWayToEachTargetItCannotSee) {
    // Build indices 1 to 8: each target is on the screen or has its arrow.
    for (int mission = 1; mission <= 8; ++mission) {
        SCOPED_TRACE("Mission" + std::to_string(mission));
        GameHarness h(std::to_string(mission));
        ASSERT_EQ(h.startStatus(), 0);
        h.frames(3);
        Object* aids = h.world().find("MissionAids");
        ASSERT_NE(aids, nullptr) << "the mission has no aids";
        ASSERT_NE(aids->getComponent<MissileWarning>(), nullptr);
        ASSERT_NE(aids->getComponent<HitFeedback>(), nullptr);
        TargetArrows& a = *aids->getComponent<TargetArrows>();
        Camera* cam = h.world().findComponent<Camera>("main_Camera");
        ASSERT_NE(cam, nullptr);
        const auto targets = h.world().findAllWithTag("target");
        ASSERT_FALSE(targets.empty());
        for (Object* t : targets) {
            const Vec3 s = cam->worldToScreenPoint(t->transform().position());
            // The depth test comes first because a point behind the camera can still project
            // inside the screen's rectangle.
            const bool onScreen =
                s.z > 0.f && s.x >= 0.f && s.x <= h.W() && s.y >= 0.f && s.y <= h.H();
            // Exactly one of the two must be true: a target in view with an arrow fails just as
            // one out of view without.
            EXPECT_NE(onScreen, arrowFor(a, t->name()).shown) << t->name();
        }
    }
}

TEST(TargetArrows, ArrowsSharingAnEdgeStandApartAlongIt) {
    GameHarness h(aidsRange());
    h.frames(2);
    // A camp of four behind the helicopter, a few metres apart: their arrows would fall on
    // one spot of the lower edge.
    for (int i = 0; i < 4; ++i) {
        // Tag and position are all these objects get. They stand at x = -40, -37, -34 and -31.
        Object& o = h.world().createObject("Camp" + std::to_string(i));
        o.setTag("target");
        o.transform().setPosition(Vec3(-40.f + 3.f * static_cast<float>(i), 1.f, -300.f));
    }
    h.frames(1);
    TargetArrows& a = aid<TargetArrows>(h);
    const float side = 0.04f * static_cast<float>(h.W());
    std::vector<Vec2> camp;
    for (int i = 0; i < 4; ++i) {
        const Seen s = arrowFor(a, "Camp" + std::to_string(i));
        ASSERT_TRUE(s.shown);
        // 180 is straight down the screen, and a little more leans to the left.
        EXPECT_GT(s.heading, 180.f) << "behind and to the left";
        EXPECT_LT(s.heading, 200.f);
        camp.push_back(s.centre);
    }
    // Compares each pair of arrows, the range's own included, not just the camp's. Along one edge,
    // centres a full side apart mean that neighbours touch at most; the half pixel allows for
    // rounding.
    for (size_t i = 0; i < a.arrowCentres.size(); ++i)
        for (size_t j = i + 1; j < a.arrowCentres.size(); ++j)
            EXPECT_GE(glm::length(Vec2(a.arrowCentres[i]) - Vec2(a.arrowCentres[j])), side - 0.5f)
                << a.arrowTargets[i]->name() << " and " << a.arrowTargets[j]->name();
    // The arrows may spread sideways only: equal heights rule out stacking them upwards to gain
    // the distance.
    for (const Vec2& c : camp) EXPECT_NEAR(c.y, camp[0].y, 0.5f) << "all on the lower edge";
}
