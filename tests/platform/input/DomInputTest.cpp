// What the browser page's key codes, motion readings and gamepads mean to the game.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "game/GameScripts.h"
#include "platform/input/DomInput.h"
#include "platform/input/VirtualControls.h"
#include "platform/input/VirtualPad.h"
#include "platform/input/VirtualTilt.h"

using namespace platform;

namespace {
// Sensor readings here are in m/s² and the expected results in g, so a reading of g along an axis
// has to come out as exactly one unit.
constexpr double g = 9.80665;
}  // namespace

TEST(DomInput, KeyCodesNameThePhysicalKeys) {
    // The rows with known false pin down how strict the match is: the letter case counts, a prefix
    // such as "Digit" is not enough, trailing characters spoil a code, and the F numbers stop at
    // both ends (F0 and F13 fail). Their key column is a filler that is not compared.
    const struct {
        const char* code;
        bool known;
        Key key;
    } cases[] = {
        {"KeyA", true, Key::A},        {"KeyW", true, Key::W},
        {"KeyZ", true, Key::Z},        {"Digit0", true, Key::Num0},
        {"Digit9", true, Key::Num9},   {"F1", true, Key::F1},
        {"F10", true, Key::F10},       {"F12", true, Key::F12},
        {"ArrowUp", true, Key::Up},    {"ArrowLeft", true, Key::Left},
        {"Space", true, Key::Space},   {"Enter", true, Key::Return},
        {"Escape", true, Key::Escape}, {"ShiftLeft", true, Key::LeftShift},
        {"F13", false, Key::A},        {"F0", false, Key::A},
        {"Keya", false, Key::A},       {"KeyAB", false, Key::A},
        {"Digit", false, Key::A},      {"", false, Key::A},
        {"ShiftRight", false, Key::A}, {"F1x", false, Key::A},
    };
    for (const auto& c : cases) {
        // Key::Count is no row's expected key, so a code that is accepted without k being written
        // fails the comparison below.
        Key k = Key::Count;
        EXPECT_EQ(dom::keyFromCode(c.code, k), c.known) << c.code;
        if (c.known) {
            EXPECT_EQ(k, c.key) << c.code;
        }
    }
}

// Keys are bound by their place; the label is what the player's layout prints there.
TEST(DomInput, KeyLabelsAreWhatTheLayoutPrintsOnLettersAndDigits) {
    // A printed text is taken when it is one visible character of one or two bytes and the key is
    // a letter or a digit; otherwise the label falls back to the key's own name. ASCII letters are
    // raised to capitals ("a" gives "A"), while the two-byte é is passed on unchanged.
    const struct {
        Key key;
        const char* printed;
        const char* label;
    } cases[] = {
        {Key::Q, "a", "A"},  // AZERTY: the place of Q prints a
        {Key::W, "z", "Z"},
        {Key::Z, "y", "Y"},                   // QWERTZ
        {Key::Num1, "&", "&"},                // AZERTY's digit row unshifted
        {Key::Num2, "\xc3\xa9", "\xc3\xa9"},  // é, one letter of two bytes
        {Key::A, "A", "A"},
        {Key::A, "", "A"},  // nothing printed: our name
        {Key::A, "Dead", "A"},
        {Key::A, "ab", "A"},
        {Key::A, " ", "A"},
        {Key::Num2, "\xe2\x82\xac", "2"},  // three bytes: not taken
        {Key::Space, "x", "Space"},
        {Key::F11, "a", "F11"},
        {Key::Up, "q", "Up"},  // no layout's
    };
    for (const auto& c : cases)
        EXPECT_EQ(dom::labelFromPrinted(c.key, c.printed), c.label)
            << keyName(c.key) << " printing " << c.printed;
    // This is the way back from key to browser code, for letters and digits. Escape gives an empty
    // string although keyFromCode accepts "Escape", so the two functions are not inverses over the
    // whole key set and a caller has to expect an empty code.
    EXPECT_EQ(dom::codeOf(Key::Q), "KeyQ");
    EXPECT_EQ(dom::codeOf(Key::Num0), "Digit0");
    EXPECT_EQ(dom::codeOf(Key::Escape), "");
}

TEST(DomInput, TheFullscreenKeyOrAltEnterSwitchFullscreen) {
    // F11 toggles with or without Alt because it comes from the bindings; both Enter keys toggle
    // only together with Alt.
    const struct {
        const char* code;
        bool alt;
        bool toggles;
    } cases[] = {
        {"F11", false, true},        {"F11", true, true},     {"Enter", true, true},
        {"NumpadEnter", true, true}, {"Enter", false, false}, {"NumpadEnter", false, false},
        {"KeyF", true, false},       {"F10", false, false},
    };
    const PadBindings defaults;
    for (const auto& c : cases)
        EXPECT_EQ(dom::togglesFullscreen(c.code, c.alt, defaults), c.toggles)
            << c.code << " alt " << c.alt;
    // The player's choice: F10 switches, F11 is a key like any other.
    PadBindings chosen;
    // Assigning the list replaces the default key instead of adding to it, which is why F11 stops
    // switching below. The returned pointer is used unchecked, so the action has to exist under
    // this name in default bindings.
    chosen.keyAction("fullscreen")->keys = {Key::F10};
    EXPECT_TRUE(dom::togglesFullscreen("F10", false, chosen));
    EXPECT_FALSE(dom::togglesFullscreen("F11", false, chosen));
    EXPECT_TRUE(dom::togglesFullscreen("Enter", true, chosen)) << "Alt+Enter stays";
}

TEST(DomInput, MotionReadsGravityAlongTheScreenAsItIsTurned) {
    // x, y and z are in device axes and push upwards at rest, while the expected vector points the
    // way gravity pulls, hence the flipped signs. At angle 90 the screen's x is y/g and its y is
    // -x/g: (g, 0, 0) gives (0, -1, 0), and (0, -g, 0) gives (-1, 0, 0). Angles 270 and -90 mean
    // the same turn.
    const struct {
        const char* what;
        float x, y, z;
        int angle;
        Vec3 expected;
    } cases[] = {
        {"flat, face up", 0, 0, g, 0, {0, 0, -1}},
        {"portrait, upright", 0, g, 0, 0, {0, -1, 0}},
        {"landscape turned left, upright", g, 0, 0, 90, {0, -1, 0}},
        {"landscape turned right, upright", -g, 0, 0, 270, {0, -1, 0}},
        {"landscape turned right, as -90", -g, 0, 0, -90, {0, -1, 0}},
        {"landscape turned left, left side down", 0, -g, 0, 90, {-1, 0, 0}},
        {"upside down portrait", 0, -g, 0, 180, {0, -1, 0}},
    };
    for (const auto& c : cases) {
        // The start value 7 occurs in no expected vector, so a component left unwritten shows up.
        Vec3 out(7.f);
        ASSERT_TRUE(dom::screenAcceleration(c.x, c.y, c.z, c.angle, out)) << c.what;
        EXPECT_NEAR(out.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(out.y, c.expected.y, 1e-5f) << c.what;
        EXPECT_NEAR(out.z, c.expected.z, 1e-5f) << c.what;
    }
}

TEST(DomInput, AMotionReadingWithoutAllAxesIsIgnored) {
    Vec3 out(7.f);
    EXPECT_FALSE(dom::screenAcceleration(std::nan(""), 0, 9.8, 0, out));
    EXPECT_FALSE(dom::screenAcceleration(0, INFINITY, 9.8, 0, out));
    // A refused reading leaves the output as it was, so the caller can go on using its last good
    // value.
    EXPECT_EQ(out, Vec3(7.f));
}

// Poses by their orientation angles and the reading the web's rule gives for them (the
// push that holds the device up, in device axes).
struct HeldPose {
    // The angles and the vector describe the same pose twice: beta 90 raises the device's y axis,
    // and gamma -90 raises its x axis. If one is edited the other has to follow, or the votes go
    // the wrong way.
    const char* what;
    double beta, gamma;
    Vec3 up;  // in g
};
// The web's gamma range excludes +90, so the right-hand landscape pose stops just short of it; its
// up vector is rounded to a whole axis.
const HeldPose kPoses[] = {
    {"flat, face up", 0, 0, {0, 0, 1}},
    {"portrait, upright", 90, 0, {0, 1, 0}},
    {"landscape turned left, upright", 0, -90, {1, 0, 0}},
    {"landscape turned right, upright", 0, 89.99, {-1, 0, 0}},
    {"upside down portrait", -90, 0, {0, -1, 0}},
};

TEST(DomMotionSign, ABrowserThatReportsGravityItselfIsFoundByItsAnglesAndTurnedOver) {
    for (const HeldPose& p : kPoses) {
        for (int reported : {1, -1}) {
            SCOPED_TRACE(std::string(p.what) +
                         (reported > 0 ? ", the web's rule" : ", turned over"));
            dom::MotionSign sign;
            // The angles have to arrive before the readings, because a reading without angles to
            // compare with casts no vote.
            sign.orientation(p.beta, p.gamma);
            const Vec3 r = p.up * static_cast<float>(g * reported);
            // Starting at 1 gives one reading fewer than kVotes. Until the decision each reading
            // must come back bit for bit, hence the exact comparison.
            for (int i = 1; i < dom::MotionSign::kVotes; ++i) {
                const Vec3 c = sign.correct(r.x, r.y, r.z);
                EXPECT_EQ(c, r) << "undecided after " << i << ": taken as it comes";
            }
            // The reading that completes the count decides the sign and is itself already
            // corrected by it, so no extra frame passes with the wrong tilt.
            const Vec3 c = sign.correct(r.x, r.y, r.z);
            EXPECT_EQ(sign.sign(), reported);
            EXPECT_NEAR(c.x, p.up.x * g, 1e-4);
            EXPECT_NEAR(c.y, p.up.y * g, 1e-4);
            EXPECT_NEAR(c.z, p.up.z * g, 1e-4);
            // The game sees the same tilt from either browser.
            Vec3 game, want;
            // The angle 90 is the same on both sides; what matters is that the corrected reading
            // and the ideal one give equal tilts after the whole conversion.
            ASSERT_TRUE(dom::screenAcceleration(c.x, c.y, c.z, 90, game));
            ASSERT_TRUE(dom::screenAcceleration(p.up.x * g, p.up.y * g, p.up.z * g, 90, want));
            EXPECT_NEAR(glm::length(game - want), 0.f, 1e-4f);
        }
    }
}

TEST(DomMotionSign, OnlyStillReadingsAlongTheAnglesVoteAndTheyMustAgreeInARow) {
    const Vec3 up(0, 1, 0);  // upright portrait
    // The sign object is taken by reference so that its running count carries over from one feed
    // to the next.
    auto feed = [](dom::MotionSign& s, Vec3 r, int n) {
        for (int i = 0; i < n; ++i) s.correct(r.x, r.y, r.z);
    };
    const int n = dom::MotionSign::kVotes;
    {
        dom::MotionSign s;  // no angles at all: the web's rule, whatever the readings
        feed(s, -up * float(g), 3 * n);
        EXPECT_EQ(s.sign(), 1);
    }
    {
        dom::MotionSign s;
        s.orientation(90, 0);
        // The direction alone would vote for -1, but twice g is too strong for a device held
        // still, so even three times the needed count decides nothing.
        feed(s, -up * float(2 * g), 3 * n);         // a shake
        feed(s, Vec3(0, 0, -1) * float(g), 3 * n);  // across the angles' up: says nothing
        EXPECT_EQ(s.sign(), 1);
        // Before the last feed there are 2n - 2 readings for -1 in all, yet the sign is still 1,
        // since the opposite reading split them into two runs of n - 1. One more completes a run
        // of n.
        feed(s, -up * float(g), n - 1);
        s.correct(0, g, 0);  // one reading the other way starts the count again
        feed(s, -up * float(g), n - 1);
        EXPECT_EQ(s.sign(), 1);
        feed(s, -up * float(g), 1);
        EXPECT_EQ(s.sign(), -1);
        // Contrary readings no longer count once the sign has settled, so the tilt cannot flip in
        // the middle of play.
        feed(s, up * float(g), 3 * n);  // decided for the page
        EXPECT_EQ(s.sign(), -1);
    }
    {
        dom::MotionSign s;
        s.orientation(NAN, 0);  // angles without a value are no angles
        feed(s, -up * float(g), 3 * n);
        EXPECT_EQ(s.sign(), 1);
    }
}

namespace {

// Zones of the game's bindings at made-up, distinct places: where a button's finger
// lands names the zone it pressed.
struct PadRig {
    Input input;
    VirtualControls zones;
    VirtualPad pad;
    dom::PadReader reader;
    static constexpr int W = 1000, H = 500;
    // The position in this list fixes the zone's place on the screen, and the loops below use its
    // length as a literal 7, so a new zone means changing them too.
    static constexpr const char* kZones[] = {"forward", "backward",  "gun",  "rockets",
                                             "missile", "airstrike", "pause"};
    PadRig() {
        // The index is captured by value, so each rectangle keeps its own i and does not refer to
        // the loop variable. Zone "gun", i = 2, starts at x = 200.
        for (int i = 0; i < 7; ++i)
            zones.setZone(kZones[i], [i](int, int) { return Vec4(100.f * i, 0.f, 50.f, 50.f); });
        pad.setBindings(gamePadBindings());
    }
    // The order matters: the reader passes the sample to the pad, the pad turns its state into
    // fingers and tilt, and beginFrame then publishes them. Checks made after a poll therefore see
    // that same sample.
    void poll(const dom::PadSample& s) {
        reader.apply(s, pad, input);
        pad.apply(input, &zones, W, H, 1.f / 60.f);
        input.beginFrame();
    }
    // The zone under this frame's virtual finger, if there is one.
    std::optional<std::string> zoneTouched() const {
        // Zones are measured from the top and touches from the bottom, so the centre of "gun" is
        // expected at (225, 475). The phase is not looked at, so a finger that has just ended
        // still names its zone.
        for (const Touch& t : input.touches())
            for (int i = 0; i < 7; ++i)
                if (std::abs(t.position.x - (100.f * i + 25.f)) < 0.5f &&
                    std::abs(t.position.y - (H - 25.f)) < 0.5f)
                    return std::string(kZones[i]);
        return std::nullopt;
    }
    std::optional<NavAction> nav() const {
        // If several actions fire in one frame, the one with the lowest enum value is returned.
        for (int a = 0; a < static_cast<int>(NavAction::Count); ++a)
            if (input.navPressed(static_cast<NavAction>(a))) return static_cast<NavAction>(a);
        return std::nullopt;
    }
};

// A default sample counts as an unplugged pad, so the flag has to be set for the buttons to
// matter.
dom::PadSample connected() {
    dom::PadSample s;
    s.connected = true;
    return s;
}

}  // namespace

TEST(DomGamepad, TheStandardButtonsPressTheZonesMoveThroughMenusAndGoBack) {
    // The indices follow the web's standard gamepad layout. Buttons 1 and 8 both go back in menus,
    // but only 8 also presses the phone's back key, while 1 works the "backward" zone.
    const struct {
        int button;
        std::optional<NavAction> nav;
        std::optional<std::string> zone;
        bool back;  // the phone's back key
    } cases[] = {
        {0, NavAction::Submit, "forward", false},   {1, NavAction::Back, "backward", false},
        {2, std::nullopt, "missile", false},        {3, std::nullopt, "airstrike", false},
        {9, std::nullopt, "pause", false},          {8, NavAction::Back, std::nullopt, true},
        {12, NavAction::Up, std::nullopt, false},   {13, NavAction::Down, std::nullopt, false},
        {14, NavAction::Left, std::nullopt, false}, {15, NavAction::Right, std::nullopt, false},
        {4, std::nullopt, std::nullopt, false},  // a shoulder button: nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button));
        PadRig rig;
        dom::PadSample s = connected();
        rig.poll(s);
        s.pressed[c.button] = true;
        s.value[c.button] = 1.f;
        rig.poll(s);
        EXPECT_EQ(rig.nav(), c.nav);
        EXPECT_EQ(rig.zoneTouched(), c.zone);
        EXPECT_EQ(rig.input.backPressed(), c.back);
        rig.poll(s);  // held: no second menu step, no second back press
        EXPECT_EQ(rig.nav(), std::nullopt);
        EXPECT_FALSE(rig.input.backPressed());
        EXPECT_EQ(rig.input.key(Key::PhoneBack), c.back);
        s.pressed[c.button] = false;
        s.value[c.button] = 0.f;
        // The second poll is needed because a lifted finger is still listed for one frame in its
        // Ended phase.
        rig.poll(s);
        rig.poll(s);
        EXPECT_EQ(rig.input.touchCount(), 0) << "let go";
        EXPECT_FALSE(rig.input.key(Key::PhoneBack));
    }
}

TEST(DomGamepad, TriggersFireAndTheStickTiltsAndStepsOnce) {
    for (int trigger : {6, 7}) {
        PadRig rig;
        dom::PadSample s = connected();
        s.value[trigger] = 0.9f;  // the pressure, not the digital flag, counts
        rig.poll(s);
        EXPECT_EQ(rig.zoneTouched(), trigger == 6 ? "rockets" : "gun") << trigger;
    }
    PadRig rig;
    dom::PadSample s = connected();
    s.stickX = 1.f;
    rig.poll(s);
    EXPECT_EQ(rig.nav(), NavAction::Right);
    // One second of frames lets the lean settle to within 0.01 of its full reach, while the held
    // stick makes no further menu step by the end.
    for (int i = 0; i < 60; ++i) rig.poll(s);
    EXPECT_NEAR(rig.input.acceleration().x, VirtualTilt::kReach, 0.01f)
        << "the stick leans the phone right";
    s.stickX = 0.5f;  // not back past the middle: no second step
    rig.poll(s);
    s.stickX = 0.9f;
    rig.poll(s);
    EXPECT_EQ(rig.nav(), std::nullopt);
    // Coming back to the centre arms the stick again; without this poll the push upwards would not
    // be a fresh step.
    s.stickX = 0.f;
    rig.poll(s);
    s.stickY = -0.8f;
    rig.poll(s);
    EXPECT_EQ(rig.nav(), NavAction::Up) << "the stick's y is down-positive";
}

TEST(DomGamepad, APadThatGoesAwayLetsGoOfEverything) {
    PadRig rig;
    dom::PadSample s = connected();
    s.pressed[0] = s.pressed[8] = true;
    s.value[7] = 1.f;
    s.stickX = 1.f;
    rig.poll(s);
    // The two fingers belong to button 0 and trigger 7. Button 8 arrives as a key and the stick as
    // tilt, so neither adds a touch.
    ASSERT_EQ(rig.input.touchCount(), 2);
    ASSERT_TRUE(rig.input.key(Key::PhoneBack));
    // The repeated polls give the lean time to return and the ended fingers time to leave the
    // list.
    for (int i = 0; i < 60; ++i) rig.poll(dom::PadSample{});  // unplugged
    EXPECT_EQ(rig.input.touchCount(), 0);
    EXPECT_FALSE(rig.input.key(Key::PhoneBack));
    EXPECT_NEAR(rig.input.acceleration().x, 0.f, 0.01f) << "the tilt is back at rest";
    s = connected();
    // The button was already down before the unplugging, so this step shows that the disconnect
    // cleared the remembered state.
    s.pressed[0] = true;
    rig.poll(s);  // plugged in again, A held: pressed anew
    EXPECT_EQ(rig.nav(), NavAction::Submit);
}
