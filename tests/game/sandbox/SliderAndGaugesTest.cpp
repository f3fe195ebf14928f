// The slider helicopter and its gauge overlay, run headless through the app with fingers on
// the real sliders: it climbs while the ground is near (or missing), the top of the
// vertical slider flies it forward and pitches it, and the gauge writes whole metres.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/heli/Dashboard_Gauges_Script.h"
#include "game/heli/HelicopterControlScript.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiSystem.h"
#include "tests/support/GameHarness.h"

using namespace platform;

namespace {

struct ClimbCase {
    const char* what;
    Vec3 start;
    float climbAfterOneSecond;  // metres
};

class SliderClimb : public ::testing::TestWithParam<ClimbCase> {};

// The ray starts one metre below the helicopter, so a helicopter at y stands y - 1 above
// the ground (top at 0). Climbing at 5 m/s continues while that is at most 30 m.
const ClimbCase kClimbCases[] = {
    {"ground 19 m below: climbs 5 m/s", {0, 20, 0}, 5.f},
    {"ground 39 m below: holds its height", {0, 40, 0}, 0.f},
    {"ground 29.95 m below: one step up, then out of reach", {0, 30.95f, 0}, 0.1f},
    {"no ground below: climbs 5 m/s", {2500, 40, 0}, 5.f},
};

TEST_P(SliderClimb, ClimbsOnlyWhileTheGroundIsNearOrMissing) {
    const ClimbCase& c = GetParam();
    GameHarness h("SliderFlight");
    Object& heli = h.object("Heli");
    heli.transform().setPosition(c.start);
    h.frames(60);  // one second: 50 physics steps
    const Vec3 p = heli.transform().position();
    EXPECT_NEAR(p.y - c.start.y, c.climbAfterOneSecond, 0.02f) << c.what;
    EXPECT_NEAR(p.z, c.start.z, 1e-3f) << "sliders centred: no travel";
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderClimb, ::testing::ValuesIn(kClimbCases));

TEST(SliderFlight, TheTopOfTheVerticalSliderFliesForwardTenMetresASecondAndPitchesTo15) {
    GameHarness h("SliderFlight");
    h.frames(1);
    Object& heli = h.object("Heli");
    auto* ctl = heli.getComponent<HelicopterControlScript>();
    ASSERT_NE(ctl, nullptr);
    EXPECT_EQ(ctl->w, h.W());
    // A finger on the top end of the vertical slider (0.9 w, 0.1 h, 0.1 w, 0.8 h).
    const float x = 0.95f * h.W(), yTop = 0.1f * h.H() + 1.f;
    h.input().fingerDown(0, {x, static_cast<float>(h.H()) - yTop});
    h.frames(1);
    EXPECT_FLOAT_EQ(ctl->VSliderValue, -1.f);
    const Vec3 start = heli.transform().position();
    h.frames(60);
    const Vec3 moved = heli.transform().position() - start;
    EXPECT_NEAR(moved.z, 10.f, 0.05f)
        << "10 m ahead of it, taken at the factor of one step: 10 m/s";
    EXPECT_NEAR(moved.x, 0.f, 1e-3f);
    EXPECT_NEAR(moved.y, 0.f, 1e-3f) << "39 m above the ground: no climb";
    // The target pitch is 15 degrees plus the quaternion's own x part (about 0.13 at 15
    // degrees): the pitch settles a little above 15.
    h.frames(60 * 20);
    const float pitch = heli.transform().eulerAngles().x;
    EXPECT_GT(pitch, 14.9f);
    EXPECT_LT(pitch, 15.5f);
    EXPECT_NEAR(heli.transform().position().x, 0.f, 1e-2f) << "the world's forward, not the nose's";
}

// Draws a label in the default style where the test says, to compare glyphs with.
class ReferenceLabel : public Script {
    CORVANE_COMPONENT(ReferenceLabel)
  public:
    std::string text;
    void onGui() override { Gui::label({40, 400, 256, 256}, text); }
};

// The glyphs drawn in a rectangle band: (x, y relative to the band, the atlas cell).
std::vector<Vec4> glyphs(const std::vector<GuiQuad>& quads, float top, float bottom) {
    std::vector<Vec4> out;
    for (const GuiQuad& q : quads)
        if (q.atlas && q.rect.x >= 40.f && q.rect.y >= top && q.rect.y < bottom)
            out.push_back({q.rect.x, q.rect.y - top, q.uv.x, q.uv.y});
    return out;
}

struct GaugeCase {
    float height;  // above the ground, metres
    const char* shown;
};

TEST(DashboardGauges, TheHeightIsRoundedToWholeMetresWithHalvesToEven) {
    const GaugeCase cases[] = {
        {0.5f, "0 m"}, {1.5f, "2 m"}, {22.5f, "22 m"}, {23.5f, "24 m"}, {7.3f, "7 m"}};
    GameHarness h("GaugesFixture");
    Object& player = h.object("Player");
    auto& ref = h.world().createObject("Reference").addComponent<ReferenceLabel>();
    auto* gui = h.world().service<GuiSystem>();
    ASSERT_NE(gui, nullptr);
    for (const GaugeCase& c : cases) {
        // The ray starts a metre below the player's position.
        player.transform().setPosition({0.f, c.height + 1.f, 0.f});
        ref.text = c.shown;
        h.frames(2);
        const auto drawn = glyphs(gui->drawList().quads, 40.f, 120.f);
        const auto expected = glyphs(gui->drawList().quads, 400.f, 480.f);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(drawn.size(), expected.size())
            << c.height << " m should read \"" << c.shown << "\"";
        for (size_t i = 0; i < std::min(drawn.size(), expected.size()); ++i)
            EXPECT_EQ(drawn[i], expected[i])
                << c.height << " m should read \"" << c.shown << "\", glyph " << i;
    }
}

TEST(DashboardGauges, DialsAndTheThrottlePictureOfTheCurrentTenth) {
    GameHarness h("GaugesFixture");
    auto* gauges = h.object("Gauges").getComponent<Dashboard_Gauges_Script>();
    ASSERT_NE(gauges, nullptr);
    auto* gui = h.world().service<GuiSystem>();
    auto textureAt = [&](float y) -> const Texture* {
        for (const GuiQuad& q : gui->drawList().quads)
            if (q.texture && q.rect.x == 0.f && q.rect.y == y) return q.texture.get();
        return nullptr;
    };
    for (const auto& [throttle, picture] : std::vector<std::pair<float, const char*>>{
             {0.f, "Gauges/Throttle0"}, {0.65f, "Gauges/Throttle6"}, {1.f, "Gauges/Throttle10"}}) {
        gauges->helicopter_throttle = throttle;
        h.frames(1);
        EXPECT_EQ(textureAt(0.f), h.app().resources().texture("Gauges/Altimeter").get());
        EXPECT_EQ(textureAt(128.f), h.app().resources().texture(picture).get()) << throttle;
    }
    // Past the last picture nothing is drawn there, and nothing breaks.
    gauges->helicopter_throttle = 1.2f;
    h.frames(1);
    EXPECT_EQ(textureAt(128.f), nullptr);
    EXPECT_NE(textureAt(0.f), nullptr);
}

}  // namespace
