// The view toggle, the pulsing lamp, the scrolling texture and the frame counter, run headless
// through the app with keys going in through the input state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/scene/FPS.h"
#include "game/scene/ToggleWireframe.h"
#include "platform/core/Log.h"
#include "platform/gui/GuiText.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/GameHarness.h"

using namespace platform;

namespace {

Camera& wireframeCamera(GameHarness& h) {
    return *h.object("main_Camera/WireframeCamera").getComponent<Camera>();
}

// Leaves the release unread until the next frame, so in two taps in a row the up and the second
// down both arrive between the same two frames, and that second press must still count.
void tapF2(GameHarness& h) {
    h.input().keyEvent(Key::F2, true);
    h.frames(1);
    h.input().keyEvent(Key::F2, false);
}

TEST(ToggleWireframe, OffFromTheFirstFrameThoughTheSceneHasItOn) {
    GameHarness h("SceneEffects");
    EXPECT_TRUE(wireframeCamera(h).enabled()) << "the fixture leaves the camera on";
    h.frames(1);
    EXPECT_FALSE(wireframeCamera(h).enabled()) << "isOn false switches it off";
    h.frames(5);
    EXPECT_FALSE(wireframeCamera(h).enabled());
}

TEST(ToggleWireframe, IsOnStartsItOn) {
    GameHarness h("SceneEffects");
    h.object("ViewToggles").getComponent<ToggleWireframe>()->isOn = true;
    // Switched off by hand, so that only the script's first frame can turn it on again.
    wireframeCamera(h).setEnabled(false);
    h.frames(1);
    EXPECT_TRUE(wireframeCamera(h).enabled());
}

TEST(ToggleWireframe, F2InSuccessiveFramesSwitchesOnThenOff) {
    GameHarness h("SceneEffects");
    h.frames(1);
    ASSERT_FALSE(wireframeCamera(h).enabled());
    tapF2(h);
    EXPECT_TRUE(wireframeCamera(h).enabled());
    tapF2(h);
    EXPECT_FALSE(wireframeCamera(h).enabled());
    // Held down, the key goes down only once.
    h.input().keyEvent(Key::F2, true);
    // Ten frames are an even number: a toggle repeated on each of them would end at off again, so
    // on means a single switch.
    h.frames(10);
    EXPECT_TRUE(wireframeCamera(h).enabled());
    h.input().keyEvent(Key::F2, false);
    h.frames(1);
    EXPECT_TRUE(wireframeCamera(h).enabled());
}

TEST(Light_Pulse_Script, IntensityIsFiveTimesTheSineOfFiveTimesGameTime) {
    GameHarness h("SceneEffects");
    Light* lamp = h.object("Lamp").getComponent<Light>();
    // The counts add up: 6, 18, 48 and 98 frames, at 60 a second t = 0.1, 0.3, 0.8 and 1.63. At
    // 0.8 the sine of 4 is negative, so the intensity must reach about -3.78 and not stop at zero.
    for (int frames : {6, 12, 30, 50}) {
        h.frames(frames);
        const double t = h.world().gameTime();
        EXPECT_NEAR(lamp->intensity, std::sin(t * 5.0) * 5.0, 1e-4) << "t = " << t;
    }
    // Paused, the pulse stands still.
    const float held = lamp->intensity;
    h.world().setTimeScale(0.f);
    h.frames(20);
    EXPECT_FLOAT_EQ(lamp->intensity, held);
}

TEST(ScrollUV, OffsetIsOneAndAHalfBothWaysAfterThreeSecondsAndOnlyItsOwn) {
    GameHarness h("SceneEffects");
    // 180 frames of 1/60 s make the three seconds, so 1.5 means half a texture a second, and the
    // offset is not wrapped back into 0 to 1.
    h.frames(180);
    ASSERT_NEAR(h.world().gameTime(), 3.0, 1e-6);
    const Vec2 offset = h.object("Belt").getComponent<MeshRenderer>()->textureOffset;
    EXPECT_NEAR(offset.x, 1.5f, 1e-4f);
    EXPECT_NEAR(offset.y, 1.5f, 1e-4f);
    const Vec2 still = h.object("StillBelt").getComponent<MeshRenderer>()->textureOffset;
    EXPECT_EQ(still, Vec2(0.f)) << "the same texture on another object stays put";
}

TEST(FPS, ASteadyThirtyFramesASecondReadsThirtyEveryHalfSecond) {
    GameHarness h("SceneEffects", 1.f / 30.f);
    GuiText* text = h.object("Counter").getComponent<GuiText>();
    h.frames(10);
    EXPECT_EQ(text->text, "") << "nothing before the first half second is over";
    // 17 frames are 0.57 s; the two beyond the exact half second leave room for rounding in the
    // summed steps.
    h.frames(7);
    EXPECT_EQ(text->text, "FPS - 30.00");
    // Emptied because the next reading is the same text: only a fresh write can bring it back.
    text->text = "";
    h.frames(15);
    EXPECT_EQ(text->text, "FPS - 30.00") << "refreshed again half a second later";
}

TEST(FPS, WithoutAScreenTextItSaysSoAndSwitchesItselfOff) {
    std::vector<std::string> lines;
    // Set before the harness exists, to catch messages from the scene's start. The sink holds a
    // reference to the local lines, so it must be taken out before they go.
    setLogSink([&](LogLevel, std::string_view t) { lines.emplace_back(t); });
    {
        GameHarness h("SceneEffects");
        h.frames(3);
        auto* counter = h.object("CounterWithoutText").getComponent<FPS>();
        EXPECT_FALSE(counter->enabled());
        EXPECT_EQ(counter->frames, 0);
        EXPECT_TRUE(h.object("Counter").getComponent<FPS>()->enabled());
    }
    setLogSink(nullptr);
    int said = 0;
    for (const auto& l : lines)
        said += l.find("CounterWithoutText") != std::string::npos &&
                l.find("GuiText") != std::string::npos;
    // Exactly one over three frames: the complaint is not repeated each frame.
    EXPECT_EQ(said, 1);
}

TEST(FPS, APausedGameKeepsTheLastReading) {
    GameHarness h("SceneEffects", 1.f / 30.f);
    GuiText* text = h.object("Counter").getComponent<GuiText>();
    h.frames(20);
    ASSERT_EQ(text->text, "FPS - 30.00");
    h.world().setTimeScale(0.f);
    h.frames(60);
    h.world().setTimeScale(1.f);
    // Another 0.67 s of game time takes the counter past a half-second mark, so the text checked
    // was written after the pause and would show what the 60 paused frames had spoilt.
    h.frames(20);
    EXPECT_EQ(text->text, "FPS - 30.00") << "frames of no game time have no rate (no NaN)";
}

}  // namespace
