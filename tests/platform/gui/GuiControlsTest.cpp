// Clicks, repeat buttons, sliders and groups, driven through the real input path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiTestWorld.h"

namespace guitest {
namespace {

const Rect kA{100, 100, 100, 50};
const Rect kB{400, 100, 100, 50};
// kInA and kInA2 are two points inside kA, so moving between them never leaves the button;
// kOutside hits neither button.
constexpr Vec2 kInA{150, 125}, kInA2{120, 110}, kInB{450, 125}, kOutside{300, 400};

// One step of a case: what fingers do before a frame.
struct Act {
    // Only Frame runs the GUI. The other kinds queue input for the next frame, so acts listed
    // without a Frame between them arrive together in one.
    enum Kind { Down, Move, Up, Cancel, Frame } kind;
    int finger = 0;
    // Read for Down and Move only; Up and Cancel need just the finger.
    Vec2 at{0.f};
};
Act down(int f, Vec2 p) {
    return {Act::Down, f, p};
}
Act move(int f, Vec2 p) {
    return {Act::Move, f, p};
}
Act up(int f) {
    return {Act::Up, f, {}};
}
Act cancel(int f) {
    return {Act::Cancel, f, {}};
}
const Act kFrame{Act::Frame, 0, {}};

struct ClickCase {
    // Becomes the end of the generated test's name, so it must be unique in the list and made of
    // letters, digits or underscores.
    const char* name;
    std::vector<Act> acts;
    int clicksA, clicksB;
};

class ButtonClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ButtonClicks, ReleaseInsideThePressedControlClicksOnce) {
    GuiTestWorld t;
    int a = 0, b = 0;
    // Runs once per pass, and a frame can have several. The counters therefore also prove that
    // button() returns true in just one of them for a click.
    t.probe->gui = [&] {
        if (Gui::button(kA, "A")) ++a;
        if (Gui::button(kB, "B")) ++b;
    };
    for (const Act& act : GetParam().acts) {
        switch (act.kind) {
            case Act::Down:
                t.down(act.finger, act.at);
                break;
            case Act::Move:
                t.move(act.finger, act.at);
                break;
            case Act::Up:
                t.up(act.finger);
                break;
            case Act::Cancel:
                t.cancel(act.finger);
                break;
            case Act::Frame:
                t.frame();
                break;
        }
    }
    t.frame();  // let any last release through
    EXPECT_EQ(a, GetParam().clicksA);
    EXPECT_EQ(b, GetParam().clicksB);
}

// A click needs one finger to press and release in the same control. What happens in between does
// not count, so leaving and coming back still clicks, while sliding in from outside, releasing on
// the other button or a cancel gives nothing. The fingers are independent: a second one can tap B
// while the first rests on A, but cannot finish the first one's press.
INSTANTIATE_TEST_SUITE_P(
    Gui, ButtonClicks,
    ::testing::Values(
        ClickCase{"PressAndReleaseInside", {down(1, kInA), kFrame, up(1), kFrame}, 1, 0},
        ClickCase{"TapWithinOneFrame", {down(1, kInA), up(1), kFrame}, 1, 0},
        ClickCase{
            "MoveInsideThenRelease", {down(1, kInA), kFrame, move(1, kInA2), kFrame, up(1)}, 1, 0},
        ClickCase{
            "ReleaseOutside", {down(1, kInA), kFrame, move(1, kOutside), kFrame, up(1)}, 0, 0},
        ClickCase{"LeaveAndComeBack",
                  {down(1, kInA), kFrame, move(1, kOutside), kFrame, move(1, kInA2), kFrame, up(1)},
                  1,
                  0},
        ClickCase{"PressOutsideAndSlideIn",
                  {down(1, kOutside), kFrame, move(1, kInA), kFrame, up(1)},
                  0,
                  0},
        ClickCase{
            "PressOneReleaseOnOther", {down(1, kInA), kFrame, move(1, kInB), kFrame, up(1)}, 0, 0},
        ClickCase{"Canceled", {down(1, kInA), kFrame, cancel(1)}, 0, 0},
        ClickCase{"TwoFingersOnTwoButtons",
                  {down(1, kInA), down(2, kInB), kFrame, up(2), kFrame, up(1)},
                  1,
                  1},
        ClickCase{
            "TwoFingersLiftInOneFrame", {down(1, kInA), down(2, kInB), kFrame, up(1), up(2)}, 1, 1},
        ClickCase{"HeldFingerElsewhereAndATap",
                  {down(1, kOutside), kFrame, move(1, {310, 420}), down(2, kInB), kFrame, up(2),
                   kFrame, kFrame},
                  0,
                  1},
        ClickCase{"FingerHeldOnOneButtonAndATapOnTheOther",
                  {down(1, kInA), kFrame, down(2, kInB), up(2), kFrame, kFrame},
                  0,
                  1},
        ClickCase{"SecondFingerCannotReleaseTheFirstsPress",
                  {down(1, kInA), kFrame, down(2, kOutside), kFrame, move(2, kInA2), kFrame, up(2),
                   kFrame},
                  0,
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

// The button covers x 100 to 200 at the press and 120 to 220 at the release, with the finger at
// 150 inside both. A press remembered by its exact rect would be lost here.
TEST(GuiButton, MovingButtonKeepsItsPressWhileItSlides) {
    GuiTestWorld t;
    float x = 100.f;
    int clicks = 0;
    t.probe->gui = [&] {
        if (Gui::button({x, 100, 100, 50}, "")) ++clicks;
    };
    t.down(1, {150, 125});
    t.frame();
    x = 120.f;  // slid under the finger, which is still inside
    t.up(1);
    t.frame();
    EXPECT_EQ(clicks, 1);
}

TEST(GuiButton, OverlappingControlsTheFirstDrawnTakesThePress) {
    GuiTestWorld t;
    int first = 0, second = 0;
    t.probe->gui = [&] {
        if (Gui::button({100, 100, 100, 100}, "")) ++first;
        if (Gui::button({150, 150, 100, 100}, "")) ++second;
    };
    // (175, 175) lies in both rects, 100 to 200 and 150 to 250, so the order of the calls alone
    // decides who gets the press.
    t.down(1, {175, 175});
    t.up(1);
    t.frame();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST(GuiRepeatButton, ReportsEveryPassWhileHeldInside) {
    GuiTestWorld t;
    std::vector<int> heldPasses;  // per frame
    int count = 0;
    // repeatButton is true in each pass while held, not once per frame. Code that adds something
    // on each true result runs twice in the frame of a press and once in a frame at rest.
    t.probe->gui = [&] {
        if (Gui::repeatButton(kA, "")) ++count;
    };
    auto frame = [&] {
        // Starts from zero so that heldPasses gets the passes of this frame alone.
        count = 0;
        t.frame();
        heldPasses.push_back(count);
    };
    t.down(1, kInA);
    frame();  // press pass + paint pass
    frame();  // resting: paint pass only
    t.move(1, kInA2);
    frame();  // move pass + paint
    t.down(2, kOutside);
    frame();  // another finger's press pass counts too: the first finger still holds it
    t.move(1, kOutside);
    frame();  // slid off: not held
    t.move(1, kInA);
    frame();  // back on
    t.up(1);
    frame();  // lifted: neither the release pass nor the paint
    EXPECT_EQ(heldPasses, (std::vector<int>{2, 1, 2, 2, 0, 2, 0}));
}

TEST(GuiRepeatButton, ShowsTheActiveBackgroundWhileHeld) {
    GuiTestWorld t;
    GuiStyle style;
    style.normal.fill = {1, 0, 0, 1};
    style.active.fill = {0, 1, 0, 1};
    t.probe->gui = [&] { Gui::repeatButton(kA, "", style); };
    t.frame();
    ASSERT_EQ(t.quads().size(), 1u);
    EXPECT_EQ(t.quads()[0].color, style.normal.fill);
    t.down(1, kInA);
    t.frame();
    // Still one quad after two frames: the list holds the latest frame only, and the press pass
    // adds nothing to it.
    ASSERT_EQ(t.quads().size(), 1u);
    EXPECT_EQ(t.quads()[0].color, style.active.fill);
}

TEST(GuiButton, MouseHoverShowsTheHoverBackground) {
    GuiTestWorld t;
    GuiStyle style;
    style.normal.fill = {1, 0, 0, 1};
    style.hover.fill = {0, 0, 1, 1};
    GuiStyle plain;  // no hover state: stays on normal
    plain.normal.fill = {1, 1, 0, 1};
    t.probe->gui = [&] {
        Gui::button(kA, "", style);
        Gui::button({100, 200, 100, 50}, "", plain);
    };
    t.hover(kInA);
    t.frame();
    // Quads come in drawing order, so index 0 is the styled button and 1 the plain one. The
    // assertion also stops the test before an index runs past the end.
    ASSERT_EQ(t.quads().size(), 2u);
    EXPECT_EQ(t.quads()[0].color, style.hover.fill);
    // The pointer goes on to the second button: the first must drop its hover fill, and the second
    // has none to show.
    t.hover({150, 225});
    t.frame();
    EXPECT_EQ(t.quads()[0].color, style.normal.fill);
    EXPECT_EQ(t.quads()[1].color, plain.normal.fill);
}

TEST(GuiSlider, DragFollowsThePressingFingerAndClamps) {
    GuiTestWorld t;
    // 600 wide, 50 high: a 50 px thumb travels 550 px.
    const Rect r{100, 500, 600, 50};
    float value = 0.f;
    // The slider's value lives with the caller: the current one goes in and the result is stored
    // for the next pass. Without that assignment a drag would have no lasting effect.
    t.probe->gui = [&] { value = Gui::horizontalSlider(r, value, -1.f, 1.f); };
    t.frame();
    EXPECT_FLOAT_EQ(value, 0.f);

    // On the thumb (275..325 from the left) the grip is kept: no jump.
    t.down(1, {100 + 280, 520});
    // Value 0 is the middle of the range, so the thumb starts at 0.5 * 550 = 275 from the left.
    // The press at 280 is 5 px into it, and that offset is kept during the drag.
    t.frame();
    EXPECT_FLOAT_EQ(value, 0.f);
    t.move(1, {100 + 280 + 55, 530});
    t.frame();
    // 55 px is a tenth of the 550 px travel, and a tenth of the range from -1 to 1 is 0.2.
    EXPECT_NEAR(value, 0.2f, 1e-5f);
    t.move(1, {2000, 10});  // far outside: still dragged, clamped
    t.frame();
    EXPECT_FLOAT_EQ(value, 1.f);
    t.move(1, {-50, 520});
    t.frame();
    EXPECT_FLOAT_EQ(value, -1.f);
    t.up(1);
    t.frame();
    t.down(2, {400, 100});  // a finger elsewhere moves nothing
    t.move(2, {420, 100});
    t.frame();
    EXPECT_FLOAT_EQ(value, -1.f);
    t.up(2);
    t.frame();

    // On the track the thumb centres under the finger.
    t.down(3, {100 + 25 + 0.75f * 550, 520});
    t.frame();
    // The value was -1, so the thumb stood at 0 to 50 and the press at 437.5 from the left hit the
    // bare track. Centring it there puts it at 0.75 of the travel: -1 + 0.75 * 2 = 0.5.
    EXPECT_NEAR(value, 0.5f, 1e-5f);
}

TEST(GuiSlider, VerticalRunsFromTopToBottomValue) {
    GuiTestWorld t;
    const Rect r{700, 60, 80, 480};  // 80 px thumb, 400 px travel
    float value = 0.f;
    t.probe->gui = [&] { value = Gui::verticalSlider(r, value, -1.f, 1.f); };
    // At value 0 the thumb covers 200 to 280 from the top, so this press, 40 px down, lands on the
    // track and brings the thumb to the finger.
    t.down(1, {740, 60 + 40});  // thumb centred at the top end
    t.frame();
    EXPECT_FLOAT_EQ(value, -1.f);
    t.move(1, {740, 60 + 40 + 300});
    t.frame();
    // 300 of the 400 px of travel is 0.75 of the range, which gives -1 + 0.75 * 2 = 0.5.
    EXPECT_NEAR(value, 0.5f, 1e-5f);
}

TEST(GuiSlider, OutOfRangeAndDegenerateValues) {
    GuiTestWorld t;
    std::vector<float> got;
    t.probe->gui = [&] {
        got = {Gui::horizontalSlider({0, 0, 100, 10}, 5.f, -1.f, 1.f),
               Gui::horizontalSlider({0, 20, 100, 10}, std::nanf(""), -1.f, 1.f),
               Gui::horizontalSlider({0, 40, 100, 10}, 3.f, 2.f, 2.f),
               Gui::verticalSlider({0, 60, 10, 100}, 0.f, 1.f, -1.f)};
    };
    t.frame();
    // In order: 5 is clamped to the top; NaN becomes the first end of the range; a range of no
    // width gives its one value, where dividing by the width would fail; and a range running from
    // 1 down to -1 leaves 0 alone. NaN never equals itself, so one that leaked out would fail this
    // comparison.
    EXPECT_EQ(got, (std::vector<float>{1.f, -1.f, 2.f, 0.f}));
}

TEST(GuiGroup, NestedGroupsTranslateAndClip) {
    GuiTestWorld t;
    int inner = 0, clipped = 0;
    const int w = 1000;
    t.probe->gui = [&] {
        // The mixed double, int, unsigned and float arguments are deliberate: a Rect has to take
        // them without casts. The group starts at (100, 100).
        Gui::beginGroup({0.1 * w, 100, 300u, 200.f});
        Gui::beginGroup({50, 50, 100, 100});               // screen (150, 150) to (250, 250)
        if (Gui::button({10, 10, 30, 30}, "")) ++inner;    // screen 160..190
        if (Gui::button({80, 80, 50, 50}, "")) ++clipped;  // screen 230..280, cut at 250
        // A null texture placed wholly outside the group: drawing it must not disturb the buttons
        // or the group nesting.
        Gui::drawTexture({500, 500, 10, 10}, nullptr);
        Gui::endGroup();
        Gui::endGroup();
    };
    struct Tap {
        Vec2 at;
        int inner, clipped;
    };
    // (115, 115) is where the first button would be if only the outer group moved it, 110 to 140,
    // so a hit there would mean a lost offset. (260, 260) is inside the second button's own rect
    // but past the clip edge at 250, so clipping has to hold for input as well as for drawing.
    const Tap taps[] = {
        {{165, 165}, 1, 0}, {{115, 115}, 0, 0}, {{240, 240}, 0, 1}, {{260, 260}, 0, 0}};
    for (const Tap& tap : taps) {
        inner = clipped = 0;
        t.down(1, tap.at);
        t.up(1);
        t.frame();
        EXPECT_EQ(inner, tap.inner) << tap.at.x;
        EXPECT_EQ(clipped, tap.clipped) << tap.at.x;
    }
}

TEST(GuiGroup, QuadsCarryTheGroupClipAndOutsideOnesAreDropped) {
    GuiTestWorld t;
    GuiStyle solid;
    solid.normal.fill = {1, 1, 1, 1};
    t.probe->gui = [&] {
        Gui::beginGroup({100, 100, 300, 200});
        Gui::beginGroup({50, 50, 100, 100});
        Gui::label({80, 80, 50, 50}, "", solid);    // partly inside
        Gui::label({200, 200, 50, 50}, "", solid);  // wholly outside
        Gui::endGroup();
        Gui::label({0, 0, 10, 10}, "", solid);  // back in the outer group
        Gui::endGroup();
    };
    t.frame();
    // Three labels but two quads: the one at screen (350, 350) has no overlap with its clip, which
    // ends at 250, and is not emitted.
    ASSERT_EQ(t.quads().size(), 2u);
    // The rect keeps its full 50 by 50 size at 100 + 50 + 80 = 230; the cut is carried apart, in
    // clip.
    EXPECT_EQ(t.quads()[0].rect, (Vec4{230, 230, 50, 50}));
    EXPECT_EQ(t.quads()[0].clip, (Vec4{150, 150, 100, 100}));
    EXPECT_EQ(t.quads()[1].rect, (Vec4{100, 100, 10, 10}));
    // The outer group's clip is back after the inner endGroup, and the label's offset is again
    // just (100, 100).
    EXPECT_EQ(t.quads()[1].clip, (Vec4{100, 100, 300, 200}));
}

TEST(GuiPasses, OnePassPerPointerEventThenOnePaint) {
    GuiTestWorld t;
    std::vector<GuiEventType> passes;
    GuiStyle solid;
    solid.normal.fill = {1, 1, 1, 1};
    t.probe->gui = [&] {
        passes.push_back(Gui::eventType());
        Gui::label({0, 0, 10, 10}, "", solid);
    };
    t.down(1, {10, 10});
    t.down(2, {20, 20});
    t.frame();
    t.move(1, {30, 30});  // finger 2 rests: no event
    t.up(2);
    t.frame();
    using E = GuiEventType;
    // Events keep the order they came in and are not merged, not even two presses in one frame.
    // Paint comes last, so what it draws reflects all the input of that frame.
    EXPECT_EQ(passes, (std::vector<E>{E::PointerDown, E::PointerDown, E::Paint, E::PointerMove,
                                      E::PointerUp, E::Paint}));
    EXPECT_EQ(t.quads().size(), 1u);  // event passes drew nothing
    // Once the frame is over there is no current event, which is how calls outside a pass can be
    // told apart.
    EXPECT_EQ(Gui::eventType(), E::None);
}

TEST(GuiPasses, MisuseIsReportedAndHarmless) {
    GuiTestWorld t;
    EXPECT_FALSE(Gui::button(kA, "outside any pass"));
    // Without a pass the slider cannot be dragged but still clamps its value: 7 in the range 0 to
    // 1 comes back as 1.
    EXPECT_FLOAT_EQ(Gui::horizontalSlider(kA, 7.f, 0.f, 1.f), 1.f);
    int clicks = 0;
    t.probe->gui = [&] {
        Gui::endGroup();                      // unmatched: ignored
        Gui::beginGroup({100, 100, 10, 10});  // never closed: the next pass starts clean
        Gui::setColor({1, 1, 1, 0.5f});
    };
    // Ends the pass with a group still open and a half transparent tint, the state the next frame
    // must not inherit.
    t.frame();
    GuiStyle solid;
    solid.normal.fill = {1, 1, 1, 1};
    t.probe->gui = [&] {
        if (Gui::button(kA, "")) ++clicks;
        Gui::label({0, 0, 10, 10}, "", solid);
    };
    t.down(1, kInA);
    t.up(1);
    t.frame();
    // Had the open group leaked, kA would have been moved to (200, 200) and clipped away, and the
    // tap at (150, 125) would have missed it.
    EXPECT_EQ(clicks, 1);
    ASSERT_FALSE(t.quads().empty());
    // The label is drawn last, so its quad is at the back whether or not the button drew one.
    EXPECT_EQ(t.quads().back().color, solid.normal.fill);  // tint reset each pass
}

TEST(GuiPasses, FingerThatPressedNothingStaysInert) {
    GuiTestWorld t;
    int clicks = 0;
    t.frame();
    t.down(1, kInA);
    t.frame();  // nobody draws a button yet
    t.probe->gui = [&] {
        if (Gui::button(kA, "")) ++clicks;
    };
    // The button appears under a finger that is already down. The press pass is over and no
    // control took it, so neither resting here nor lifting inside the button may count as a click.
    t.frame();
    t.up(1);
    t.frame();
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace guitest

namespace guitest {
namespace {

TEST(GuiTexture, ScaleModesKeepOrIgnoreTheAspect) {
    GuiTestWorld t;
    const TextureHandle tex = t.resources.texture("Loading_splash");
    // Stops the test if the image did not load, since the next line reads its size through the
    // handle.
    ASSERT_TRUE(tex);
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    const Rect r{0, 0, 400, 400};  // square: any non-square image shows the difference
    t.probe->gui = [&] {
        Gui::drawTexture(r, tex);
        Gui::drawTexture(r, tex, ScaleMode::ScaleToFit);
        Gui::drawTexture(r, tex, ScaleMode::ScaleAndCrop);
        Gui::drawTexture(r, AssetRef{AssetKind::Texture, "Loading_splash"});
    };
    t.frame();
    ASSERT_EQ(t.quads().size(), 4u);
    const GuiQuad &stretch = t.quads()[0], &fit = t.quads()[1], &crop = t.quads()[2];
    EXPECT_EQ(stretch.rect, r.toVec4());
    EXPECT_EQ(stretch.uv, (Vec4{0, 0, 1, 1}));
    // Fit: the image's aspect, touching two sides, centred.
    EXPECT_NEAR(fit.rect.z / fit.rect.w, tw / th, 1e-3f);
    // The longer side fills the square: an 800 by 400 image would become 400 by 200, starting at y
    // = 100 so that its centre stays at 200.
    EXPECT_FLOAT_EQ(std::max(fit.rect.z, fit.rect.w), 400.f);
    EXPECT_NEAR(fit.rect.x + fit.rect.z * 0.5f, 200.f, 1e-3f);
    EXPECT_NEAR(fit.rect.y + fit.rect.w * 0.5f, 200.f, 1e-3f);
    // Crop: fills the rect; the uv window has the rect's aspect in image pixels.
    EXPECT_EQ(crop.rect, r.toVec4());
    // uv holds two corners, not a corner and a size. For an 800 by 400 image the window would run
    // from 0.25 to 0.75 across and 0 to 1 down, which is 400 by 400 image pixels and so square
    // like the rect.
    EXPECT_NEAR((crop.uv.z - crop.uv.x) * tw, (crop.uv.w - crop.uv.y) * th, 1e-2f);
    // The left and right edges add up to 1 when the same amount is cut from both sides: 0.25 +
    // 0.75.
    EXPECT_NEAR(crop.uv.x + crop.uv.z, 1.f, 1e-5f);
    // The overload that takes an AssetRef must find the same texture that the resources returned
    // by name.
    EXPECT_EQ(t.quads()[3].texture, tex);
}

}  // namespace
}  // namespace guitest
