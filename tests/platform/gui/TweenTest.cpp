// Rectangles that glide to a point: the easing curves, the move run by the world's frames,
// and what happens without a tween system.
#include <gtest/gtest.h>

#include "platform/gui/AnimatedRect.h"
#include "platform/gui/Tweens.h"
#include "platform/world/World.h"

using namespace platform;

// Checks the easing curves and the rectangles that glide along them. The curves are tested as
// plain numbers; the moves are started on an AnimatedRect and advanced by world.frame when a
// Tweens was built on that world. An AnimatedRect is a handle to shared state, so copies move
// together.
TEST(Tween, EasingCurvesStartAtZeroEndAtOneAndOutQuadSlowsToAStop) {
    struct Case {
        Ease ease;
        float t, value;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::OutQuad, 0.f, 0.f},
        {Ease::OutQuad, 0.5f, 0.75f},     {Ease::OutQuad, 0.7f, 0.91f},
        {Ease::OutQuad, 1.f, 1.f},        {Ease::OutQuad, 1.5f, 1.f},
        {Ease::OutQuad, -1.f, 0.f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
    };
    // Times outside 0 to 1 are clamped: 1.5 gives 1 and -1 gives 0.
    for (const Case& c : cases) EXPECT_NEAR(easeValue(c.ease, c.t), c.value, 1e-5f) << c.t;
    // The speed falls to zero at the target: the last step is far shorter than the first.
    const float first = easeValue(Ease::OutQuad, 0.1f) - easeValue(Ease::OutQuad, 0.f);
    // The first tenth covers 1 - 0.81 = 0.19 and the last only 0.01, which is below 0.019.
    const float last = easeValue(Ease::OutQuad, 1.f) - easeValue(Ease::OutQuad, 0.9f);
    EXPECT_LT(last, first / 10.f);
}

TEST(Tween, AMoveRunsByItselfWithTheFramesAndKeepsTheSize) {
    World world;
    Tweens tweens(world);
    AnimatedRect r(world, {100.f, 50.f, 20.f, 10.f});
    r.moveTo({0.f, 250.f}, 1.f, Ease::OutQuad);
    EXPECT_TRUE(r.moving());
    for (int i = 0; i < 50; ++i) world.frame(0.01f);  // half way in time
    EXPECT_NEAR(r.x(), 100.f - 100.f * 0.75f, 0.01f);
    EXPECT_NEAR(r.y(), 50.f + 200.f * 0.75f, 0.01f);
    EXPECT_EQ(r.rect().width, 20.f);
    EXPECT_EQ(r.rect().height, 10.f);
    // Together 1.1 seconds, past the end even if the summed steps round short.
    for (int i = 0; i < 60; ++i) world.frame(0.01f);
    EXPECT_FALSE(r.moving());
    EXPECT_EQ(r.rect(), Rect(0.f, 250.f, 20.f, 10.f)) << "it ends exactly on the target";
    AnimatedRect copy = r;
    // A duration of zero arrives without waiting for a frame.
    copy.moveTo({5.f, 5.f}, 0.f, Ease::Linear);
    EXPECT_EQ(r.x(), 5.f) << "copies share one rectangle";
}

TEST(Tween, WithoutATweenSystemAMoveArrivesAtOnceAndDroppedRectanglesAreForgotten) {
    World bare;
    AnimatedRect r(bare, {0.f, 0.f, 1.f, 1.f});
    r.moveTo({30.f, 40.f}, 1.f, Ease::OutQuad);
    EXPECT_EQ(r.x(), 30.f);
    EXPECT_EQ(r.y(), 40.f);

    World world;
    Tweens tweens(world);
    {
        AnimatedRect gone(world, {0.f, 0.f, 1.f, 1.f});
        gone.moveTo({10.f, 0.f}, 1.f, Ease::Linear);
        EXPECT_EQ(tweens.count(), 1u);
    }
    // The handle is already gone; its tween is dropped when the next frame runs.
    world.frame(0.1f);
    EXPECT_EQ(tweens.count(), 0u);
}
