// Keyboard and gamepad as a phone: virtual fingers in the game's zones as the game's
// bindings say, taps, the tilt and the axis "Vertical". No SDL needed.
#include <gtest/gtest.h>

#include "game/GameScripts.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualControls.h"
#include "platform/input/VirtualPad.h"
#include "platform/input/VirtualTilt.h"

using namespace platform;

namespace {

// Feeds key, button, trigger and stick events to a VirtualPad and reads the results from Input:
// fingers, tilt, axis values and menu presses. Events only change the pad's state; pad.apply turns
// that state into input, and input.beginFrame then makes it the current frame's, so the two calls
// must come in that order. Where a finger lands depends on two things: the bindings, which tie a
// control to a zone name, and VirtualControls, which gives that zone's rectangle for a screen
// size. The pad and the input remember earlier frames, so independent cases use their own Rig.
constexpr int W = 1000, H = 500;

// Zones as the game registers them: layout functions of the screen size.
VirtualControls gameZones() {
    // Zones are x and y from the top-left, then width and height. Both sides scale with the width,
    // so a square stays square: on the 1000 x 500 test screen "forward" is 50, 390, 130, 130.
    VirtualControls c;
    c.setZone("forward",
              [](int w, int h) { return Vec4(0.05f * w, 0.78f * h, 0.13f * w, 0.13f * w); });
    c.setZone("backward",
              [](int w, int h) { return Vec4(0.2f * w, 0.82f * h, 0.1f * w, 0.1f * w); });
    // The four weapon zones stand in a row 0.13 of the width apart: their left edges are at 870,
    // 740, 610 and 480, and their tops at 500 - 110 = 390.
    c.setZone("gun",
              [](int w, int h) { return Vec4(0.87f * w, h - 0.11f * w, 0.1f * w, 0.1f * w); });
    c.setZone("rockets",
              [](int w, int h) { return Vec4(0.74f * w, h - 0.11f * w, 0.1f * w, 0.1f * w); });
    c.setZone("missile",
              [](int w, int h) { return Vec4(0.61f * w, h - 0.11f * w, 0.1f * w, 0.1f * w); });
    c.setZone("airstrike",
              [](int w, int h) { return Vec4(0.48f * w, h - 0.11f * w, 0.1f * w, 0.1f * w); });
    c.setZone("pause",
              [](int w, int h) { return Vec4(0.94f * w, 0.01f * h, 0.05f * w, 0.039f * w); });
    return c;
}

// A pad with the game's bindings: the keys of the README's controls table.
VirtualPad gamePad() {
    VirtualPad p;
    p.setBindings(gamePadBindings());
    return p;
}

// The zone's centre, from the bottom-left, straight from the layout numbers.
Vec2 centre(const VirtualControls& c, const char* zone) {
    // Touch positions count from the bottom, so y is flipped: "forward" has its centre at x = 50 +
    // 65 = 115 and y = 500 - (390 + 65) = 45.
    Vec4 r;
    EXPECT_TRUE(c.zone(zone, W, H, r));
    return {r.x + r.z / 2, H - (r.y + r.w / 2)};
}

// Keeps one input, one set of zones and one pad together over several frames. Tests that need
// another screen size or no zones call apply and beginFrame themselves instead of frame().
struct Rig {
    Input input;
    VirtualControls zones = gameZones();
    VirtualPad pad = gamePad();
    void frame(float dt = 1.f / 60.f) {
        pad.apply(input, &zones, W, H, dt);
        input.beginFrame();
    }
};

}  // namespace

TEST(VirtualPad, HeldKeysAndButtonsHoldAFingerAtTheirZoneCentre) {
    struct Case {
        const char* what;
        std::function<void(VirtualPad&, bool)> press;
        const char* zone;
    };
    const Case cases[] = {
        {"W", [](VirtualPad& p, bool d) { p.keyEvent(Key::W, d); }, "forward"},
        {"S", [](VirtualPad& p, bool d) { p.keyEvent(Key::S, d); }, "backward"},
        {"V", [](VirtualPad& p, bool d) { p.keyEvent(Key::V, d); }, "gun"},
        {"B", [](VirtualPad& p, bool d) { p.keyEvent(Key::B, d); }, "rockets"},
        {"pad A", [](VirtualPad& p, bool d) { p.buttonEvent(PadButton::A, d); }, "forward"},
        {"pad B", [](VirtualPad& p, bool d) { p.buttonEvent(PadButton::B, d); }, "backward"},
        {"right trigger", [](VirtualPad& p, bool d) { p.triggerEvent(0, d ? 1.f : 0.f); }, "gun"},
        {"left trigger", [](VirtualPad& p, bool d) { p.triggerEvent(d ? 0.9f : 0.f, 0); },
         "rockets"},
    };
    // The four frames of a case walk through a finger's life: Began, Stationary, Ended, then gone.
    // A lifted finger is still listed for one frame, so the game can see it end.
    for (const Case& c : cases) {
        Rig rig;
        c.press(rig.pad, true);
        rig.frame();
        ASSERT_EQ(rig.input.touchCount(), 1) << c.what;
        const Touch t = rig.input.touches()[0];
        EXPECT_GE(t.fingerId, VirtualPad::kFingerBase) << c.what;
        EXPECT_EQ(t.phase, TouchPhase::Began) << c.what;
        const Vec2 want = centre(rig.zones, c.zone);
        EXPECT_NEAR(t.position.x, want.x, 1e-3f) << c.what;
        EXPECT_NEAR(t.position.y, want.y, 1e-3f) << c.what;
        rig.frame();
        ASSERT_EQ(rig.input.touchCount(), 1) << c.what;
        EXPECT_EQ(rig.input.touches()[0].phase, TouchPhase::Stationary) << c.what;
        c.press(rig.pad, false);
        rig.frame();
        ASSERT_EQ(rig.input.touchCount(), 1) << c.what;
        EXPECT_EQ(rig.input.touches()[0].phase, TouchPhase::Ended) << c.what;
        rig.frame();
        EXPECT_EQ(rig.input.touchCount(), 0) << c.what;
    }
}

TEST(VirtualPad, TapsAreDownAndUpInOneFrame) {
    struct Case {
        const char* what;
        std::function<void(VirtualPad&)> press;
        const char* zone;
    };
    const Case cases[] = {
        {"G", [](VirtualPad& p) { p.keyEvent(Key::G, true); }, "airstrike"},
        {"P", [](VirtualPad& p) { p.keyEvent(Key::P, true); }, "pause"},
        {"pad X", [](VirtualPad& p) { p.buttonEvent(PadButton::X, true); }, "missile"},
        {"pad Y", [](VirtualPad& p) { p.buttonEvent(PadButton::Y, true); }, "airstrike"},
        {"pad Start", [](VirtualPad& p) { p.buttonEvent(PadButton::Start, true); }, "pause"},
    };
    for (const Case& c : cases) {
        Rig rig;
        c.press(rig.pad);
        rig.frame();
        ASSERT_EQ(rig.input.touchCount(), 1) << c.what;
        // Down and up both reach the input before the same beginFrame, so the tap shows as a
        // single touch in its last phase.
        const Touch t = rig.input.touches()[0];
        EXPECT_EQ(t.phase, TouchPhase::Ended) << c.what << ": began and ended in this frame";
        EXPECT_NEAR(t.position.x, centre(rig.zones, c.zone).x, 1e-3f) << c.what;
        rig.frame();  // holding the key does not tap again
        EXPECT_EQ(rig.input.touchCount(), 0) << c.what;
    }
}

TEST(VirtualPad, MissingZoneMeansTheKeyDoesNothingAndZonesFollowTheScreen) {
    Rig rig;
    // One zone goes before its key is pressed and the other after. Neither may give a finger,
    // because zones are looked up when the pad is applied, not when the key event arrives.
    rig.zones.removeZone("gun");
    rig.pad.keyEvent(Key::V, true);
    rig.pad.keyEvent(Key::G, true);
    rig.zones.removeZone("airstrike");
    rig.frame();
    EXPECT_EQ(rig.input.touchCount(), 0);
    // No zones service at all: still no crash, no fingers.
    rig.pad.keyEvent(Key::W, true);
    // The "forward" zone still exists in the rig, so the null pointer alone is what keeps W from
    // giving a finger.
    rig.pad.apply(rig.input, nullptr, W, H, 0.016f);
    rig.input.beginFrame();
    EXPECT_EQ(rig.input.touchCount(), 0);

    // A held finger moves with its zone when the screen changes size.
    Rig r2;
    r2.pad.keyEvent(Key::W, true);
    r2.frame();
    // The centre of "forward" is at 0.115 of the width, so doubling the screen moves the finger
    // from x = 115 to 230. It must be reported as Moved, not lifted and put down again.
    r2.pad.apply(r2.input, &r2.zones, 2 * W, 2 * H, 0.016f);
    r2.input.beginFrame();
    ASSERT_EQ(r2.input.touchCount(), 1);
    EXPECT_EQ(r2.input.touches()[0].phase, TouchPhase::Moved);
    EXPECT_NEAR(r2.input.touches()[0].position.x, 2 * centre(r2.zones, "forward").x, 1e-2f);
}

TEST(VirtualPad, MissileKeyFiresThroughTheKeyAloneAndKeysHaveDistinctFingers) {
    Rig rig;
    rig.pad.keyEvent(Key::F, true);
    rig.frame();
    EXPECT_EQ(rig.input.touchCount(), 0);  // the game reads F; a finger would fire twice
    rig.pad.keyEvent(Key::W, true);
    rig.pad.keyEvent(Key::V, true);
    rig.pad.keyEvent(Key::B, true);
    rig.frame();
    // F is still held as well, so a count of three also shows that it adds no finger later on.
    ASSERT_EQ(rig.input.touchCount(), 3);
    EXPECT_NE(rig.input.touches()[0].fingerId, rig.input.touches()[1].fingerId);
    EXPECT_NE(rig.input.touches()[1].fingerId, rig.input.touches()[2].fingerId);
    // Focus loss lets go of all of them.
    rig.pad.releaseAll();
    rig.frame();
    // No key was reported up, so these endings come from releaseAll alone.
    for (const Touch& t : rig.input.touches()) EXPECT_EQ(t.phase, TouchPhase::Ended);
    rig.frame();
    EXPECT_EQ(rig.input.touchCount(), 0);
}

TEST(VirtualTilt, RestsLikeALandscapePhoneAndLeansSmoothly) {
    Rig rig;
    rig.frame();
    // The rest reading is taken after one frame because the pad writes the acceleration only when
    // it is applied.
    const Vec3 rest = rig.input.acceleration();
    EXPECT_NEAR(rest.y, -0.5f, 1e-6f);
    EXPECT_NE(rest.y, 0.f);
    EXPECT_NEAR(rest.x, 0.f, 1e-6f);

    struct Case {
        const char* what;
        Key key;
        int axis;    // 0 = x, 1 = y
        float sign;  // direction of the lean
    };
    const Case cases[] = {{"Right turns right", Key::Right, 0, +1},
                          {"Left turns left", Key::Left, 0, -1},
                          {"Up climbs", Key::Up, 1, +1},
                          {"Down descends", Key::Down, 1, -1}};
    for (const Case& c : cases) {
        Rig r;
        r.frame();
        r.pad.keyEvent(c.key, true);
        r.frame();
        // Multiplying by the sign makes a lean in the wanted direction positive, so left and down
        // can share the bounds of right and up.
        const float first = (r.input.acceleration()[c.axis] - rest[c.axis]) * c.sign;
        EXPECT_GT(first, 0.f) << c.what;
        // The limit is half the full lean, 0.175, which an immediate jump to 0.35 would exceed.
        EXPECT_LT(first, 0.35f * 0.5f) << c.what << ": one frame is a nudge, not the full lean";
        // 120 frames are two seconds, long enough for the lean to build up to within 0.001 of its
        // full size.
        for (int i = 0; i < 120; ++i) r.frame();
        EXPECT_NEAR((r.input.acceleration()[c.axis] - rest[c.axis]) * c.sign, 0.35f, 1e-3f)
            << c.what;
        EXPECT_NE(r.input.acceleration().y, 0.f) << c.what;
        r.pad.keyEvent(c.key, false);
        for (int i = 0; i < 120; ++i) r.frame();
        // The comparison is exact, so the way back must land on the rest reading, not merely creep
        // towards it.
        EXPECT_EQ(r.input.acceleration(), rest) << c.what << ": back to the exact rest reading";
    }
}

TEST(VirtualTilt, StickLeansProportionallyWithADeadZone) {
    Rig rig;
    // Both values lie inside the dead zone, so the reading must equal the rest value exactly even
    // after a second.
    rig.pad.stickEvent(0.05f, -0.1f);  // resting stick noise
    for (int i = 0; i < 60; ++i) rig.frame();
    EXPECT_EQ(rig.input.acceleration(), VirtualTilt::kRest);
    // Pushing the stick forward gives a negative y, which raises the tilt's y from -0.5 to -0.15.
    rig.pad.stickEvent(1.f, -1.f);  // full right and pushed forward (up on the stick): climb
    for (int i = 0; i < 120; ++i) rig.frame();
    EXPECT_NEAR(rig.input.acceleration().x, 0.35f, 1e-3f);
    EXPECT_NEAR(rig.input.acceleration().y, -0.5f + 0.35f, 1e-3f);
    // Keys and stick together never lean further than the full 0.35 g.
    rig.pad.keyEvent(Key::Right, true);
    // The key and the stick both ask for the full lean to the right; simply adding them would give
    // 0.7.
    for (int i = 0; i < 60; ++i) rig.frame();
    EXPECT_NEAR(rig.input.acceleration().x, 0.35f, 1e-3f);
}

TEST(VirtualPad, PageKeysDriveTheVerticalAxisOnlyWhileHeld) {
    Rig rig;
    // The pad leaves the axis alone until a page key is held. Once it has driven the axis, letting
    // go sets it to 0 and does not bring this value back.
    rig.input.setAxis("Vertical", 0.25f);  // another device's value
    rig.frame();
    EXPECT_FLOAT_EQ(rig.input.axis("Vertical"), 0.25f);
    rig.pad.keyEvent(Key::PageUp, true);
    rig.frame();
    EXPECT_FLOAT_EQ(rig.input.axis("Vertical"), 1.f);
    rig.pad.keyEvent(Key::PageUp, false);
    rig.pad.keyEvent(Key::PageDown, true);
    rig.frame();
    EXPECT_FLOAT_EQ(rig.input.axis("Vertical"), -1.f);
    rig.pad.keyEvent(Key::PageDown, false);
    rig.frame();
    EXPECT_FLOAT_EQ(rig.input.axis("Vertical"), 0.f);
}

TEST(VirtualPad, KeysPressOnlyWhatTheBindingsSay) {
    Rig r;
    r.pad = VirtualPad();  // no bindings: the engine knows no key of its own
    r.pad.keyEvent(Key::W, true);
    r.frame();
    EXPECT_TRUE(r.input.touches().empty());

    PadBindings b;
    // The game's own bindings tie W to "forward", so a finger at "backward" can only come from
    // this binding.
    b.actions = {{"backward", {Key::W, Key::Q}, {}, PadTrigger::None, false}};
    r.pad.setBindings(b);
    r.pad.keyEvent(Key::W, true);
    r.frame();
    ASSERT_EQ(r.input.touches().size(), 1u);
    EXPECT_EQ(r.input.touches()[0].position, centre(r.zones, "backward"));
    // Q goes down before W comes up, so the action is held without a break and keeps its one
    // finger.
    r.pad.keyEvent(Key::Q, true);
    r.pad.keyEvent(Key::W, false);  // the other key still holds it
    r.frame();
    EXPECT_EQ(r.input.touches().size(), 1u);

    // Q is still down here. The finger must still pass through Ended before it disappears, so that
    // the game sees the release.
    r.pad.setBindings(PadBindings{});  // a held finger of a dropped binding is lifted
    r.frame();
    ASSERT_EQ(r.input.touches().size(), 1u);
    EXPECT_EQ(r.input.touches()[0].phase, TouchPhase::Ended);
    r.frame();
    EXPECT_TRUE(r.input.touches().empty());
}

// A pad control the player chose for an action that is no touch zone does what that
// action's keys do: the tilt's leans, the menus' moves and press, back, the camera's
// axis, fullscreen; the pad's own controls (the stick, the d-pad, Back) act as before.
TEST(VirtualPad, AChosenPadControlDoesWhatTheActionsKeysDo) {
    // Returns the game's full bindings with one control changed. The action is either the name of
    // a key action or an axis name with a sign, such as "Vertical+". For an axis keyAction finds
    // nothing, hence the null check, and a plain action name matches no axis in the loop.
    auto chosen = [](const char* action, PadControl c) {
        PadBindings b = gamePadBindings();
        if (KeyAction* k = b.keyAction(action)) k->pad = c;
        for (PadAxis& x : b.axes) {
            if (std::string(action) == x.name + "+") x.padPositive = c;
            if (std::string(action) == x.name + "-") x.padNegative = c;
        }
        return b;
    };
    {
        Rig r;
        r.pad.setBindings(chosen("turnLeft", PadControl::LeftShoulder));
        r.frame();
        const float rest = r.input.acceleration().x;
        r.pad.buttonEvent(PadButton::LeftShoulder, true);
        for (int i = 0; i < 30; ++i) r.frame();
        const float held = r.input.acceleration().x;
        // The lean grows over time, so the key gets the same schedule as the shoulder button: one
        // idle frame, then 30 held ones.
        Rig keys;
        keys.frame();
        keys.pad.keyEvent(Key::Left, true);
        for (int i = 0; i < 30; ++i) keys.frame();
        EXPECT_NE(held, rest) << "the shoulder leans the tilt";
        EXPECT_FLOAT_EQ(held, keys.input.acceleration().x) << "as far as the turn-left key";
    }
    // These actions show up directly in the input after a frame, without a finger. Going back has
    // to appear in two places, as the back press and as a menu action.
    const struct {
        const char* action;
        std::function<bool(const Input&)> acted;
    } presses[] = {
        {"menuDown", [](const Input& in) { return in.navPressed(NavAction::Down); }},
        {"press", [](const Input& in) { return in.navPressed(NavAction::Submit); }},
        {"back",
         [](const Input& in) { return in.backPressed() && in.navPressed(NavAction::Back); }},
        {"Vertical+", [](const Input& in) { return in.axis("Vertical") == 1.f; }},
        {"Vertical-", [](const Input& in) { return in.axis("Vertical") == -1.f; }},
    };
    for (const auto& p : presses) {
        Rig r;
        r.pad.setBindings(chosen(p.action, PadControl::RightShoulder));
        // An idle frame first shows that the action comes from the press and not from the changed
        // bindings.
        r.frame();
        EXPECT_FALSE(p.acted(r.input)) << p.action << " before the press";
        r.pad.buttonEvent(PadButton::RightShoulder, true);
        r.frame();
        EXPECT_TRUE(p.acted(r.input)) << p.action;
        Rig other;  // the same press with nothing chosen does nothing of it
        other.frame();
        other.pad.buttonEvent(PadButton::RightShoulder, true);
        other.frame();
        EXPECT_FALSE(p.acted(other.input)) << p.action << " unchosen";
    }
    Rig r;
    r.pad.setBindings(chosen("fullscreen", PadControl::LeftTrigger));
    // The left trigger is the first argument and the right one the second.
    r.pad.triggerEvent(1.f, 0.f);
    r.frame();
    // The press is kept by the pad, not the input, and reading it uses it up, so the second call
    // finds nothing even though the trigger is still pulled.
    EXPECT_TRUE(r.pad.takeFullscreenPress()) << "the host switches the window";
    EXPECT_FALSE(r.pad.takeFullscreenPress()) << "once a press";
}
