// The scripted input device: its error messages, and when each event takes effect.
#include <gtest/gtest.h>

#include "platform/input/InputScript.h"

using namespace platform;

TEST(InputScriptParser, NamesFileLineAndReasonOfTheFirstBadLine) {
    struct Case {
        const char* text;
        int line;
        const char* reason;  // a part of the message
    } cases[] = {
        {"0 touch 1 down 0.5 0.5\nsoon touch 1 up\n", 2, "bad time \"soon\""},
        {"-1 quit\n", 1, "bad time"},
        {"nan quit\n", 1, "bad time"},
        {"fx quit\n", 1, "bad frame number \"fx\""},
        {"f-3 quit\n", 1, "bad frame number"},
        {"# a comment\n\n   \n1.0\n", 4, "missing command"},
        {"1 jump\n", 1, "unknown command \"jump\""},
        {"1 touch\n", 1, "touch needs an id"},
        {"1 touch x down 0 0\n", 1, "bad touch id \"x\""},
        {"1 touch 1 down 0.5\n", 1, "touch down needs X Y"},
        {"1 touch 1 move 0.5 0.5 0.5\n", 1, "touch move needs X Y"},
        {"1 touch 1 down 1.5 0.5\n", 1, "within 0..1"},
        {"1 touch 1 up 0.5 0.5\n", 1, "touch up takes no position"},
        {"1 touch 1 press\n", 1, "unknown touch action \"press\""},
        {"1 accel 0 0\n", 1, "accel needs X Y Z"},
        {"1 accel 0 zero 1\n", 1, "accel needs X Y Z"},
        {"1 key Q\n", 1, "key needs NAME down|up"},
        {"1 key Hyper down\n", 1, "unknown key \"Hyper\""},
        {"1 key W hold\n", 1, "down or up"},
        {"1 mouse down 0.5\n", 1, "mouse needs"},
        {"1 mouse click 0.5 0.5\n", 1, "down or up"},
        {"1 mouse up 0.5 -0.1\n", 1, "within 0..1"},
        {"1 axis Vertical\n", 1, "axis needs NAME VALUE"},
        {"1 axis Vertical 2\n", 1, "within -1..1"},
        {"1 dump\n", 1, "dump needs one argument"},
        {"1 scene A B\n", 1, "scene needs one argument"},
        {"1 quit now\n", 1, "quit takes no arguments"},
        {"1 focus away\n", 1, "focus needs lost or gained"},
        {"1 focus\n", 1, "focus needs lost or gained"},
        {"0 quit\n0 quit\n0 quit # fine\n0 qiut\n", 4, "unknown command \"qiut\""},
        // Numbers a double holds but a float does not would arrive as infinity.
        {"f0 accel 0 1e39 0\n", 1, "accel needs X Y Z"},
        {"1 touch 1 down 1e39 0.5\n", 1, "touch down needs X Y"},
        {"1 axis Vertical -1e39\n", 1, "axis needs NAME VALUE"},
    };
    for (const Case& c : cases) {
        InputScript s;
        std::string error;
        EXPECT_FALSE(s.parse(c.text, "play.txt", error)) << c.text;
        const std::string prefix = "play.txt:" + std::to_string(c.line) + ": ";
        // With a start position of 0, rfind can match only at the very beginning, so this tests
        // for a prefix.
        EXPECT_EQ(error.rfind(prefix, 0), 0u) << c.text << " gave: " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

TEST(InputScriptParser, AcceptsEveryCommandCommentsAndBlankLines) {
    // Sixteen lines, of which the opening comment and the blank one make no event, leave fourteen.
    // Positions of exactly 0 and 1 and an axis value of -1 are included because the limits
    // themselves are allowed.
    const char* text =
        "# warm-up\n"
        "0     touch 3 down 0.25 0.75   # left zone\n"
        "0.5   touch 3 move 0.3 0.75\n"
        "f30   touch 3 up\n"
        "1     touch 4 down 0 1\n"
        "1     touch 4 cancel\n"
        "\n"
        "1.25  accel 0.1 -0.2 -0.97\n"
        "1.5   key F down\n"
        "1.5   key Escape up\n"
        "2     mouse down 0.5 0.5\n"
        "2     mouse up 1 0\n"
        "2     axis Vertical -1\n"
        "3     dump out.json\n"
        "3     scene 9\n"
        "4     quit\n";
    InputScript s;
    std::string error;
    ASSERT_TRUE(s.parse(text, "ok.txt", error)) << error;
    ASSERT_EQ(s.events().size(), 14u);
    // The third event is "f30", whose number is kept as a frame and not as seconds.
    EXPECT_TRUE(s.events()[2].byFrame);
    EXPECT_EQ(s.events()[2].frame, 30);
    EXPECT_EQ(s.events()[0].line, 2);
    EXPECT_EQ(s.events()[13].command, "quit");
}

TEST(InputScriptParser, AMissingFileIsNamed) {
    InputScript s;
    std::string error;
    // A failed load reports through the same error string as a failed parse, and the path must be
    // in it.
    EXPECT_FALSE(s.load("/nonexistent/dir/script.txt", error));
    EXPECT_NE(error.find("/nonexistent/dir/script.txt"), std::string::npos) << error;
}

namespace {
// Runs frames of a fixed length through the script and the input snapshot, as the app
// does, and reports the touches each frame saw.
struct Player {
    InputScript script;
    Input input;
    // Both frame and start describe the step about to run; they move on only after the script has
    // been applied, so a recorded "@" number is the frame in which the action fired.
    long frame = 0;
    double start = 0.0;
    std::vector<std::string> actions;

    explicit Player(const std::string& text) {
        // A constructor cannot use the ASSERT macros, which return from the function, so a bad
        // script is recorded as a failure and the test goes on.
        std::string error;
        EXPECT_TRUE(script.parse(text, "t.txt", error)) << error;
    }
    std::vector<Touch> step(double dt) {
        InputScript::Actions a;
        a.dump = [this](const std::string& f) {
            actions.push_back("dump " + f + " @" + std::to_string(frame));
        };
        a.scene = [this](const std::string& s) {
            actions.push_back("scene " + s + " @" + std::to_string(frame));
        };
        a.quit = [this] { actions.push_back("quit @" + std::to_string(frame)); };
        // Events that are due go into the input before beginFrame takes the snapshot; the other
        // way round, each would show up one frame late. The 1000 x 500 size turns the script's
        // fractions into pixels.
        script.apply(frame, start, 1000, 500, input, a);
        input.beginFrame();
        ++frame;
        // Adding dt again and again keeps the rounding of a real clock: three steps of 0.1 give
        // slightly more than 0.3, so an event at 0.3 is due in frame 3.
        start += dt;
        return input.touches();
    }
};
}  // namespace

TEST(InputScriptTiming, AnEventActsInTheFirstFrameThatStartsAtOrAfterItsTime) {
    // Frame 2 starts at 0.2, too early for an event at 0.25, which therefore waits for frame 3. In
    // the same way 0.1000001 just misses frame 1 and acts in frame 2.
    struct Case {
        const char* at;
        long expectFrame;  // frames of 0.1 s start at 0, 0.1, 0.2, ...
    } cases[] = {
        {"0", 0},  {"0.05", 1}, {"0.1", 1}, {"0.1000001", 2}, {"0.25", 3},
        {"f0", 0}, {"f4", 4},   {"0.3", 3},  // 3 * 0.1 in floating point is 0.30000000000000004
    };
    for (const Case& c : cases) {
        Player p(std::string(c.at) + " quit\n");
        // Eight frames run well past the latest expected one, so an event that fired a second time
        // would make the count below wrong.
        for (int i = 0; i < 8; ++i) p.step(0.1);
        ASSERT_EQ(p.actions.size(), 1u) << c.at;
        EXPECT_EQ(p.actions[0], "quit @" + std::to_string(c.expectFrame)) << c.at;
        EXPECT_TRUE(p.script.finished());
    }
}

TEST(InputScriptTiming, TouchPhasesFollowTheFingerAcrossFrames) {
    // With frames of 0.1 s the events of finger 1 fall in frames 0, 2 and 4. Both events of finger
    // 2 come after frame 4 has started at 0.4, so they arrive together in frame 5.
    Player p(
        "0   touch 1 down 0.1 0.2\n"
        "0.2 touch 1 move 0.5 0.2\n"
        "0.4 touch 1 up\n"
        "0.41 touch 2 down 0.9 0.9\n"  // a tap that begins and ends inside one frame
        "0.45 touch 2 up\n");
    std::vector<std::vector<Touch>> frames;
    for (int i = 0; i < 7; ++i) frames.push_back(p.step(0.1));
    // The phase is returned as a number so that -1 can stand for a finger missing from the frame.
    auto phaseOf = [](const std::vector<Touch>& t, int id) {
        for (const Touch& x : t)
            if (x.fingerId == id) return static_cast<int>(x.phase);
        return -1;
    };
    // These numbers have to match the order of the TouchPhase enum, since phaseOf casts it to int.
    const int Began = 0, Moved = 1, Stationary = 2, Ended = 3, None = -1;
    const int expect1[] = {Began, Stationary, Moved, Stationary, Ended, None, None};
    // The tap shows up in a single frame as Ended, with no Began before it, so game code that
    // waits for Began would miss it.
    const int expect2[] = {None, None, None, None, None, Ended, None};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(phaseOf(frames[i], 1), expect1[i]) << "finger 1, frame " << i;
        EXPECT_EQ(phaseOf(frames[i], 2), expect2[i]) << "finger 2, frame " << i;
    }
    // Fractions from the top-left become pixels from the bottom-left.
    ASSERT_EQ(frames[0].size(), 1u);
    // The script's 0.1 of 1000 is 100 from the left, and 0.2 down from the top leaves 0.8 of 500,
    // which is 400 from the bottom.
    EXPECT_FLOAT_EQ(frames[0][0].position.x, 100.f);
    EXPECT_FLOAT_EQ(frames[0][0].position.y, 400.f);
    // The move from 0.1 to 0.5 covers 0.4 of the width. A frame later the finger rests, and its
    // delta must drop to zero and not repeat.
    EXPECT_FLOAT_EQ(frames[2][0].deltaPosition.x, 400.f);
    EXPECT_FLOAT_EQ(frames[3][0].deltaPosition.x, 0.f);
    EXPECT_FLOAT_EQ(frames[5][0].position.x, 900.f);
    EXPECT_FLOAT_EQ(frames[5][0].position.y, 50.f);
}

TEST(InputScriptTiming, KeysMousePointerAndAxesArriveWithTheirFrame) {
    Player p(
        "0.1 key F down\n"
        "0.3 key F up\n"
        "0.1 mouse down 0.5 0.5\n"
        "0.2 mouse up 0.25 0.5\n"
        "0.1 axis Vertical -0.5\n"
        "0.1 accel 0 0 -1\n");
    // Frame 0 starts before the earliest event at 0.1, so nothing may be pressed yet.
    p.step(0.1);
    EXPECT_FALSE(p.input.key(Key::F));
    p.step(0.1);
    EXPECT_TRUE(p.input.key(Key::F));
    EXPECT_TRUE(p.input.keyDown(Key::F));
    EXPECT_TRUE(p.input.pointerDown());
    EXPECT_TRUE(p.input.pointerHeld());
    EXPECT_EQ(p.input.touchCount(), 1) << "the mouse is finger 0";
    EXPECT_FLOAT_EQ(p.input.axis("Vertical"), -0.5f);
    EXPECT_FLOAT_EQ(p.input.acceleration().z, -1.f);
    p.step(0.1);
    EXPECT_TRUE(p.input.key(Key::F));
    EXPECT_FALSE(p.input.keyDown(Key::F)) << "pressed in one frame only";
    // The mouse goes up in frame 2, one frame before the key. Its finger stays listed as Ended for
    // that frame, at the position the release gave, and is gone in the next.
    EXPECT_TRUE(p.input.pointerUp());
    EXPECT_FALSE(p.input.pointerHeld());
    EXPECT_FLOAT_EQ(p.input.pointerPosition().x, 250.f);
    ASSERT_EQ(p.input.touchCount(), 1);
    EXPECT_EQ(p.input.touches()[0].phase, TouchPhase::Ended);
    p.step(0.1);
    EXPECT_FALSE(p.input.key(Key::F));
    EXPECT_TRUE(p.input.keyUp(Key::F));
    EXPECT_EQ(p.input.touchCount(), 0);
}

TEST(InputScriptParser, AScriptOfTooManyEventsIsRefused) {
    std::string text;
    // The inclusive bound writes 200001 lines, one over the limit, so the error must name the last
    // line and not an earlier one.
    for (int i = 0; i <= 200000; ++i) text += "f0 accel 0 0 0\n";
    InputScript s;
    std::string error;
    EXPECT_FALSE(s.parse(text, "play.txt", error));
    EXPECT_EQ(error, "play.txt:200001: more than 200000 events");
}

TEST(InputScriptTiming, EventsOutOfFileOrderActWhenDueAndInFileOrderWithinAFrame) {
    // Frame 0 takes c and f, frame 1 takes b, d and e, and frame 3 takes a, though a comes first
    // in the text. Within a frame, events given by time and by frame number share one file order.
    Player p("0.3 dump a\nf1 dump b\n0 dump c\nf1 dump d\n0.1 dump e\nf0 dump f\n");
    for (int i = 0; i < 5; ++i) p.step(0.1);
    EXPECT_EQ(p.actions, (std::vector<std::string>{"dump c @0", "dump f @0", "dump b @1",
                                                   "dump d @1", "dump e @1", "dump a @3"}));
    EXPECT_TRUE(p.script.finished());
}
