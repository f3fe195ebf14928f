// The per-frame input snapshot built from raw device events.
#include <gtest/gtest.h>

#include "platform/input/Input.h"

using namespace platform;

namespace {
// Sends raw finger, key, pointer and axis events to an Input and checks the snapshot it then
// reports. The cases share one rhythm: feed events, call beginFrame, read. Several events for one
// finger between two beginFrame calls merge into a single phase, and edges such as keyDown last
// until the next call. The helper reduces the touches to pairs of finger id and phase in reported
// order, so one comparison covers which fingers are there, their order and their phases.
std::vector<std::pair<int, TouchPhase>> phases(const Input& in) {
    std::vector<std::pair<int, TouchPhase>> out;
    for (const Touch& t : in.touches()) out.emplace_back(t.fingerId, t.phase);
    return out;
}
using P = std::vector<std::pair<int, TouchPhase>>;
}  // namespace

TEST(InputState, FingersAreReportedInOrderOfFirstContactWithOnePhaseEachFrame) {
    Input in;
    in.fingerDown(7, {10, 10});
    in.fingerDown(2, {20, 20});
    in.beginFrame();
    // Finger 7 comes before finger 2 because it touched first; the ids play no part in the order.
    EXPECT_EQ(phases(in), (P{{7, TouchPhase::Began}, {2, TouchPhase::Began}}));
    in.fingerMove(2, {20, 20});  // no change of position is no move
    in.beginFrame();
    EXPECT_EQ(phases(in), (P{{7, TouchPhase::Stationary}, {2, TouchPhase::Stationary}}));
    in.fingerMove(7, {11, 10});
    in.fingerCancel(2);
    in.beginFrame();
    EXPECT_EQ(phases(in), (P{{7, TouchPhase::Moved}, {2, TouchPhase::Canceled}}));
    in.beginFrame();
    EXPECT_EQ(phases(in), (P{{7, TouchPhase::Stationary}}));
    in.fingerUp(7);
    in.fingerMove(7, {50, 50});  // a lifted finger no longer moves
    in.beginFrame();
    ASSERT_EQ(phases(in), (P{{7, TouchPhase::Ended}}));
    // The lift came before the move to (50, 50), so the touch ends where the finger was last held,
    // at (11, 10).
    EXPECT_EQ(in.touches()[0].position, Vec2(11, 10));
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputState, ATapInsideOneFrameIsReportedOnceAsEnded) {
    Input in;
    in.fingerDown(1, {5, 5});
    in.fingerMove(1, {6, 5});
    in.fingerUp(1);
    in.beginFrame();
    // Ended wins over Began and Moved, yet the move still counts: the position is (6, 5), not the
    // (5, 5) of the first contact.
    EXPECT_EQ(phases(in), (P{{1, TouchPhase::Ended}}));
    EXPECT_EQ(in.touches()[0].position, Vec2(6, 5));
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    // Up and down again inside one frame: the finger is down, as a fresh touch.
    in.fingerDown(1, {1, 1});
    in.beginFrame();
    in.fingerUp(1);
    in.fingerDown(1, {9, 9});
    in.beginFrame();
    // The end of the old touch is not reported, so a reader sees Began for an id that was already
    // down in the frame before.
    EXPECT_EQ(phases(in), (P{{1, TouchPhase::Began}}));
    EXPECT_TRUE(in.fingerHeld(1));
}

TEST(InputState, KeysAndPointerEdgesLastOneFrameAndResetLetsEverythingGo) {
    Input in;
    in.keyEvent(Key::V, true);
    in.keyEvent(Key::V, false);
    in.keyEvent(Key::V, true);  // key repeat or a bounce: still one press
    in.pointerEvent(true, {3, 4});
    in.fingerDown(0, {3, 4});
    in.setAxis("Vertical", 3.f);
    in.beginFrame();
    // Both edges are set although the key ends up down: key gives the last state, while keyDown
    // and keyUp tell that a press and a release happened since the last frame.
    EXPECT_TRUE(in.key(Key::V));
    EXPECT_TRUE(in.keyDown(Key::V));
    EXPECT_TRUE(in.keyUp(Key::V));
    EXPECT_TRUE(in.pointerDown());
    EXPECT_FLOAT_EQ(in.axis("Vertical"), 1.f) << "axes are clamped";
    EXPECT_EQ(in.axis("Horizontal"), 0.f);
    in.beginFrame();
    EXPECT_TRUE(in.key(Key::V));
    EXPECT_FALSE(in.keyDown(Key::V));
    EXPECT_FALSE(in.pointerDown());
    EXPECT_TRUE(in.pointerHeld());

    // Held things are let go through the usual edges and do not just vanish: the next frame shows
    // a key up, a pointer up and a canceled finger.
    in.reset();  // the window lost focus
    in.beginFrame();
    EXPECT_FALSE(in.key(Key::V));
    EXPECT_TRUE(in.keyUp(Key::V));
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_TRUE(in.pointerUp());
    EXPECT_EQ(phases(in), (P{{0, TouchPhase::Canceled}}));
    EXPECT_EQ(in.axis("Vertical"), 0.f);
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputState, KeyNamesRoundTrip) {
    for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
        Key k{};
        ASSERT_TRUE(keyFromName(keyName(static_cast<Key>(i)), k)) << keyName(static_cast<Key>(i));
        // Each key needs a name of its own; if two shared one, the lookup would return the wrong
        // value for one of them.
        EXPECT_EQ(static_cast<int>(k), i);
    }
    Key k{};
    EXPECT_FALSE(keyFromName("f2", k)) << "names are case-sensitive";
    EXPECT_FALSE(keyFromName("", k));
}

TEST(InputState, PastSixtyFourHeldFingersANewOneIsIgnoredUntilOneLifts) {
    Input in;
    // Ids 0 to 63 fill the 64 places, and the downs of the rest are dropped.
    for (int id = 0; id < 4000; ++id) in.fingerDown(id, {1, 1});
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 64);
    EXPECT_EQ(in.touches().back().fingerId, 63);
    in.fingerMove(100, {5, 5});  // ignored with its down
    in.fingerUp(100);
    in.fingerUp(0);
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 64) << "finger 0 reported ended, the others held";
    // Finger 0 leaves the list here, which makes room: 63 fingers remain, and 5000 becomes the
    // 64th and last.
    in.beginFrame();
    in.fingerDown(5000, {2, 2});
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 64);
    EXPECT_EQ(in.touches().back().fingerId, 5000) << "a place came free";
}
