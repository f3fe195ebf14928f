// Delayed calls and waiting routines: game time, frame boundaries, and dying with their
// script.
#include <gtest/gtest.h>

#include <memory>

#include "WorldTestKit.h"

using namespace platform;
using kit::entries;
using kit::journal;

namespace {
using Words = std::vector<std::string>;

// Sets a flag when the coroutine frame that holds it is destroyed.
struct FrameGuard {
    // The flag belongs to the test and is written through when the frame dies, so it has to
    // outlive the coroutine that holds this guard.
    bool* gone;
    ~FrameGuard() { *gone = true; }
};

// Each note marks one resume: r0 inside startRoutine, r1 a frame later, r2 after 0.1 s of game
// time, r3 one frame after that. The frame keeps only a reference to the recorder across the
// waits, so the recorder must live as long as the routine.
Routine steps(kit::Recorder& s) {
    s.note("r0");
    co_await nextFrame();
    s.note("r1");
    co_await seconds(0.1f);
    s.note("r2");
    co_await nextFrame();
    s.note("r3");
}

Routine forever(bool* gone) {
    // The loop never ends, so g can only be destroyed when someone destroys the suspended frame
    // from outside; that is what the flag proves.
    FrameGuard g{gone};
    for (;;) co_await nextFrame();
}
}  // namespace

TEST(Routines, RunToTheFirstWaitAtOnceThenResumeAfterFrameSteps) {
    kit::Fixture f;
    kit::Recorder& r = f.add("R");
    bool returned = false;
    r.onStartDo = [&](kit::Recorder& s) {
        s.startRoutine(steps(s));
        // Noted after startRoutine has returned, so finding r0 before "started" in the journal
        // shows that the routine ran to its first wait inside the call. A second start step would
        // note "?" instead.
        s.note(returned ? "?" : "started");
        returned = true;
    };
    f.world.runCreationSteps();
    journal().clear();
    f.world.frame(0.02f);
    EXPECT_EQ(entries("R."),
              (Words{"R.start", "R.r0", "R.started", "R.fixed", "R.update", "R.late", "R.gui"}));
    journal().clear();
    f.world.frame(0.02f);
    EXPECT_EQ(entries("R."), (Words{"R.fixed", "R.update", "R.r1", "R.late", "R.gui"}))
        << "nextFrame resumes in the next frame, between frame and late steps";
    // 0.1 s of game time from frame 2 at 0.02 s a frame: resumes in frame 7.
    int frame = 2;
    // The cap turns a wait that never ends into a failed expectation instead of a hung test.
    while (kit::count("R.r2") == 0 && frame < 50) {
        f.world.frame(0.02f);
        ++frame;
    }
    EXPECT_EQ(frame, 7);
    // After r2 the routine is suspended in its last nextFrame and still counts; the frame below
    // resumes it, it runs off its end and leaves the list.
    EXPECT_EQ(r.routineCount(), 1u);
    f.world.frame(0.02f);
    EXPECT_EQ(kit::count("R.r3"), 1);
    EXPECT_EQ(r.routineCount(), 0u) << "a finished routine is dropped";
}

TEST(Routines, SecondsAreGameTime) {
    kit::Fixture f;
    kit::Recorder& r = f.add("R");
    f.world.runCreationSteps();
    f.world.frame(0.02f);
    r.startRoutine(steps(r));
    f.world.frame(0.02f);  // r1
    // The wait for 0.1 s began in the frame that noted r1, so the new scale has to reach a wait
    // already under way. Each frame now adds 0.02 * 0.25 = 0.005 s of game time, and 0.1 / 0.005
    // gives 20 frames.
    f.world.setTimeScale(0.25f);
    int frames = 0;
    while (kit::count("R.r2") == 0 && frames < 100) {
        f.world.frame(0.02f);
        ++frames;
    }
    EXPECT_EQ(frames, 20) << "0.1 s at a quarter speed take 0.4 s of frame time";
}

TEST(Routines, DieWithTheirScriptOrObject) {
    for (bool removeObject : {false, true}) {
        kit::Fixture f;
        kit::Recorder& r = f.add("R");
        bool gone = false;
        f.world.runCreationSteps();
        r.startRoutine(forever(&gone));
        // Due at 0.05 s, while the removal below comes after only 0.02 s, so the call is still
        // pending when its script goes.
        r.invoke(
            "never", [&] { r.note("called"); }, 0.05f);
        f.world.frame(0.02f);
        EXPECT_FALSE(gone);
        if (removeObject)
            f.world.remove(r.object());
        else
            f.world.remove(r);
        f.world.frame(0.02f);
        EXPECT_TRUE(gone) << "the routine's frame is destroyed with its script";
        // Together with the frames above this makes 0.14 s, well past the due time, so a call that
        // outlived its script would have shown up by now.
        for (int i = 0; i < 5; ++i) f.world.frame(0.02f);
        EXPECT_EQ(kit::count("R.called"), 0) << "a delayed call dies with its script";
    }
}

TEST(Routines, StoppingEveryRoutineFromInsideOneIsSafe) {
    kit::Fixture f;
    kit::Recorder& r = f.add("R");
    bool otherGone = false;
    struct Body {
        // A static function gets the recorder as a parameter, which is stored in the coroutine
        // frame. A lambda's captures would stay in the closure object, which may be gone when the
        // routine resumes.
        static Routine stopper(kit::Recorder& s) {
            co_await nextFrame();
            s.stopAllRoutines();
            s.note("afterStop");  // the frame we run in must still be alive here
        }
    };
    f.world.runCreationSteps();
    r.startRoutine(Body::stopper(r));
    // Started second, so the stopper also has to end a routine that comes after it in the same
    // script.
    r.startRoutine(forever(&otherGone));
    f.world.frame(0.02f);
    f.world.frame(0.02f);
    EXPECT_EQ(kit::count("R.afterStop"), 1);
    EXPECT_TRUE(otherGone);
    EXPECT_EQ(r.routineCount(), 0u);
    // One more frame with nothing left to run: a stopped routine still queued somewhere would be
    // resumed here.
    f.world.frame(0.02f);
}

TEST(Routines, ARoutineMayStartAnother) {
    kit::Fixture f;
    kit::Recorder& r = f.add("R");
    struct Body {
        static Routine outer(kit::Recorder& s) {
            co_await nextFrame();
            // The script gains a routine while one of its routines is being resumed. The new one's
            // nextFrame must count from this frame, so r1 may not appear until the following one.
            s.startRoutine(steps(s));  // r0 runs at once
            s.note("outerDone");
        }
    };
    f.world.runCreationSteps();
    r.startRoutine(Body::outer(r));
    f.world.frame(0.02f);
    EXPECT_EQ(entries("R.r"), (Words{"R.r0"}));
    EXPECT_EQ(kit::count("R.outerDone"), 1);
    f.world.frame(0.02f);
    EXPECT_EQ(entries("R.r"), (Words{"R.r0", "R.r1"}));
}

TEST(DelayedCalls, RunInDueOrderOnGameTimeAndCanBeCancelled) {
    kit::Fixture f;
    kit::Recorder& r = f.add("R");
    f.world.runCreationSteps();
    f.world.frame(0.02f);
    journal().clear();
    // Asked for in the order b, a, c but due after 0.05, 0.03 and 0.04 s, so the journal has to
    // follow the due times and not the order of the requests.
    r.invoke(
        "b", [&] { r.note("b"); }, 0.05f);
    r.invoke(
        "a", [&] { r.note("a"); }, 0.03f);
    r.invoke(
        "c", [&] { r.note("c"); }, 0.04f);
    r.invoke(
        "x", [&] { r.note("x"); }, 0.01f);
    EXPECT_TRUE(r.isInvoking("x"));
    r.cancelInvoke("x");
    EXPECT_FALSE(r.isInvoking("x"));
    for (int i = 0; i < 3; ++i) f.world.frame(0.02f);  // 0.06 s: all due, two in one frame
    EXPECT_EQ(entries("R.a"), Words{"R.a"});
    Words order;
    // R.x is let through on purpose: it had the shortest delay, so a failed cancel would put it at
    // the front of the list.
    for (const auto& e : journal())
        if (e == "R.a" || e == "R.b" || e == "R.c" || e == "R.x") order.push_back(e);
    EXPECT_EQ(order, (Words{"R.a", "R.c", "R.b"}));

    // A delayed call may schedule itself again: it runs next time, not in a loop now.
    int repeats = 0;
    std::function<void()> again = [&] {
        ++repeats;
        // With no delay the new call is due at once; running it in the same pass would never end.
        // Two frames must therefore give exactly two repeats.
        r.invoke("again", again, 0.f);
    };
    r.invoke("again", again, 0.f);
    f.world.frame(0.02f);
    f.world.frame(0.02f);
    EXPECT_EQ(repeats, 2);
    // The second run has left another call waiting, and dropping it keeps the count at 2 in the
    // next frame.
    r.cancelAllInvokes();
    f.world.frame(0.02f);
    EXPECT_EQ(repeats, 2);
}

TEST(DelayedCalls, WaitExactlyTheirDelayDespiteFloatFrameTimes) {
    // 0.1 s at 50 frames a second is five frames, even though 5 * 0.02f != 0.1f.
    kit::Fixture f;
    kit::Recorder& r = f.add("R");
    f.world.runCreationSteps();
    r.invoke(
        "t", [&] { r.note("t"); }, 0.1f);
    int frames = 0;
    // Five frames bring game time to 0.02, 0.04, 0.06, 0.08 and 0.1 s. A rounded sum a hair off
    // 0.1 must cost neither a frame more nor a frame less.
    while (kit::count("R.t") == 0 && frames < 20) {
        f.world.frame(0.02f);
        ++frames;
    }
    EXPECT_EQ(frames, 5);
}

TEST(DelayedCalls, CallsOfDifferentScriptsRunInCreationOrderAndMayScheduleOthers) {
    kit::Fixture f;
    kit::Recorder& a = f.add("A");
    kit::Recorder& b = f.add("B");
    kit::Recorder& c = f.add("C");
    f.world.runCreationSteps();
    for (int round = 0; round < 2; ++round) {  // the second round after every list ran dry
        journal().clear();
        // Requested in the order c, b, a, the reverse of creation, so the expected A, B, C can't
        // come from the order of the requests.
        c.invoke(
            "c",
            [&] {
                c.note("call");
                a.invoke(
                    "a2", [&] { a.note("again"); }, 0.f);  // an earlier script: next frame
            },
            0.f);
        b.invoke(
            "b", [&] { b.note("call"); }, 0.f);
        a.invoke(
            "a",
            [&] {
                a.note("call");
                c.startRoutine(steps(c));  // a later script's routine: runs to its first wait now
            },
            0.f);
        f.world.frame(0.02f);
        Words calls;
        for (const auto& e : journal())
            if (e.find(".call") != std::string::npos || e.find(".again") != std::string::npos ||
                e.find(".r") != std::string::npos)
                calls.push_back(e);
        EXPECT_EQ(calls, (Words{"A.call", "C.r0", "B.call", "C.call"})) << "round " << round;
        // The routine needs one frame for r1, five for the 0.1 s and one for r3; ten frames let it
        // finish before the next round starts.
        for (int i = 0; i < 10; ++i) f.world.frame(0.02f);
        EXPECT_EQ(kit::count("A.again"), 1) << "round " << round;
        EXPECT_EQ(kit::count("C.r3"), 1) << "round " << round;
    }
}
