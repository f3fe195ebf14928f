// The order of one frame, time scale 0, the frame-time cap and the fixed physics steps.
#include <gtest/gtest.h>

#include "WorldTestKit.h"

using namespace platform;
using kit::entries;
using kit::journal;

namespace {
using Words = std::vector<std::string>;
}

TEST(Frame, PhasesRunInOrderAndScriptsInCreationOrder) {
    kit::Fixture f;
    kit::RecordingSystem sys;
    f.world.addSystem(&sys);
    kit::Recorder& a = f.add("A");
    f.add("B");
    a.onStartDo = [](kit::Recorder& r) {
        r.invoke(
            "later", [&r] { r.note("invoke"); }, 0.f);
    };
    f.world.runCreationSteps();
    EXPECT_EQ(journal(), (Words{"A.create", "A.enable", "B.create", "B.enable"}));

    journal().clear();
    f.world.frame(0.02f);  // exactly one physics step
    EXPECT_EQ(journal(), (Words{"A.start", "B.start", "A.fixed", "B.fixed", "sys.physics",
                                "A.update", "B.update", "A.invoke", "A.late", "B.late", "sys.after",
                                "sys.render", "A.gui", "B.gui"}));

    journal().clear();
    f.world.frame(0.01f);  // not enough for a physics step; the first-frame step is once only
    EXPECT_EQ(journal(), (Words{"A.update", "B.update", "A.late", "B.late", "sys.after",
                                "sys.render", "A.gui", "B.gui"}));
    f.world.removeSystem(&sys);
}

// Expected steps are the capped frame time times the scale, summed over the frames and divided by
// 0.02. Ten frames of 0.05 s give 0.5 s and 25 steps, so a frame there runs two or three. Three
// frames of 5 s count as 1/3 s each, 1 s in all, hence 50 steps and not 750.
TEST(Frame, FixedStepsComeFromAnAccumulatorOfScaledTime) {
    struct Case {
        const char* name;
        float dt;
        int frames;
        float timeScale;
        int steps;
    } cases[] = {
        {"60 fps for a second", 1.f / 60.f, 60, 1.f, 50},
        {"20 fps", 0.05f, 10, 1.f, 25},
        {"exact steps", 0.02f, 10, 1.f, 10},
        {"half speed", 0.02f, 10, 0.5f, 5},
        {"double speed", 0.02f, 10, 2.f, 20},
        {"frame time is capped at a third of a second", 5.f, 3, 1.f, 50},
        {"a frozen world", 0.02f, 10, 0.f, 0},
    };
    for (const Case& c : cases) {
        kit::Fixture f;
        kit::Recorder& r = f.add("R");
        // A starting value no real step can have, so a physics step that never ran cannot pass the
        // check below.
        float stepDt = -1.f;
        bool inFixed = false;
        r.onFixedDo = [&](kit::Recorder& s) {
            // Inside a physics step deltaTime is the fixed step length, whatever the frame time or
            // time scale; the scale changes how many steps run, not how long each one is.
            stepDt = s.time().deltaTime;
            inFixed = s.time().inFixedStep;
        };
        f.world.setTimeScale(c.timeScale);
        f.world.runCreationSteps();
        for (int i = 0; i < c.frames; ++i) f.world.frame(c.dt);
        EXPECT_EQ(kit::count("R.fixed"), c.steps) << c.name;
        if (c.steps > 0) {
            EXPECT_FLOAT_EQ(stepDt, 0.02f) << c.name;
            EXPECT_TRUE(inFixed) << c.name;
        }
        // The flag must be down again after the frame, also in the frozen case where no step ran.
        EXPECT_FALSE(f.world.time().inFixedStep) << c.name;
    }
}

TEST(Frame, FrameTimeIsCappedAndScaled) {
    kit::Fixture f;
    kit::Recorder& r = f.add("R");
    float seen = -1.f, seenUnscaled = -1.f;
    r.onUpdateDo = [&](kit::Recorder& s) {
        seen = s.time().deltaTime;
        seenUnscaled = s.time().unscaledDeltaTime;
    };
    f.world.runCreationSteps();
    // Two seconds are cut to a third before scaling, so the unscaled time shows the cap as well
    // and game time advances by the same third.
    f.world.frame(2.f);
    EXPECT_FLOAT_EQ(seen, 1.f / 3.f);
    EXPECT_FLOAT_EQ(seenUnscaled, 1.f / 3.f);
    EXPECT_NEAR(f.world.gameTime(), 1.0 / 3.0, 1e-6);
    f.world.setTimeScale(0.5f);
    // At half speed 0.1 s of frame time moves the world by 0.05 s; the unscaled value keeps the
    // full 0.1.
    f.world.frame(0.1f);
    EXPECT_FLOAT_EQ(seen, 0.05f);
    EXPECT_FLOAT_EQ(seenUnscaled, 0.1f);
    f.world.frame(-1.f);  // a clock that went backwards is no time at all
    EXPECT_FLOAT_EQ(seen, 0.f);
    // The sum is 1/3 from the capped frame plus 0.05 from the half-speed one; the negative frame
    // took nothing away.
    EXPECT_NEAR(f.world.gameTime(), 1.0 / 3.0 + 0.05, 1e-6);
    // A negative scale is stored as 0, so time can be stopped but not reversed.
    f.world.setTimeScale(-3.f);
    EXPECT_EQ(f.world.time().timeScale, 0.f);
}

TEST(Frame, TimeScaleZeroStopsPhysicsCallsAndTimedWaitsButNotFramesLateOrGui) {
    kit::Fixture f;
    kit::Recorder& r = f.add("R");
    float updateDt = -1.f, lateDt = -1.f;
    r.onUpdateDo = [&](kit::Recorder& s) { updateDt = s.time().deltaTime; };
    r.onLateDo = [&](kit::Recorder& s) { lateDt = s.time().deltaTime; };
    f.world.runCreationSteps();
    f.world.frame(0.02f);  // starts the script at normal speed
    f.world.setTimeScale(0.f);
    // Everything game-timed is asked for while time stands still, even with no delay.
    r.invoke(
        "zero", [&] { r.note("invoke0"); }, 0.f);
    r.invoke(
        "later", [&] { r.note("invoke1"); }, 0.1f);
    struct Waits {
        static Routine timed(kit::Recorder& s, float secs) {
            co_await seconds(secs);
            s.note("timed" + std::to_string(static_cast<int>(secs * 10)));
        }
        static Routine frames(kit::Recorder& s) {
            for (;;) {
                co_await nextFrame();
                s.note("nextFrame");
            }
        }
    };
    r.startRoutine(Waits::timed(r, 0.f));
    r.startRoutine(Waits::timed(r, 0.1f));
    r.startRoutine(Waits::frames(r));
    f.world.remove(f.world.createObject("Doomed"), 0.05f);
    journal().clear();
    for (int i = 0; i < 10; ++i) f.world.frame(0.02f);
    EXPECT_EQ(kit::count("R.fixed"), 0);
    EXPECT_EQ(kit::count("R.update"), 10);
    EXPECT_EQ(kit::count("R.late"), 10);
    EXPECT_EQ(kit::count("R.gui"), 10);
    EXPECT_EQ(kit::count("R.nextFrame"), 10) << "frame-counted waits go on";
    EXPECT_EQ(kit::count("R.invoke0"), 0) << "no delayed call while time stands still";
    EXPECT_EQ(kit::count("R.invoke1"), 0);
    EXPECT_EQ(kit::count("R.timed0"), 0) << "no timed wait while time stands still";
    EXPECT_EQ(kit::count("R.timed1"), 0);
    EXPECT_NE(f.world.find("Doomed"), nullptr) << "no delayed removal either";
    EXPECT_EQ(updateDt, 0.f);
    EXPECT_EQ(lateDt, 0.f);
    EXPECT_NEAR(f.world.gameTime(), 0.02, 1e-6);

    f.world.setTimeScale(1.f);
    journal().clear();
    for (int i = 0; i < 6; ++i) f.world.frame(0.02f);
    EXPECT_EQ(kit::count("R.invoke0"), 1);
    EXPECT_EQ(kit::count("R.invoke1"), 1);
    EXPECT_EQ(kit::count("R.timed0"), 1);
    EXPECT_EQ(kit::count("R.timed1"), 1);
    EXPECT_EQ(kit::count("R.fixed"), 6);
    EXPECT_EQ(f.world.find("Doomed"), nullptr);
}

TEST(Frame, ObjectsInactiveInTheSceneAreCreatedWhenFirstActivated) {
    kit::Fixture f;
    kit::Recorder& a = f.add("A");
    Object& parent = f.world.createObject("Parent");
    kit::Recorder& child = f.add("Child", &parent);
    parent.setActive(false);
    f.world.runCreationSteps();
    f.world.frame(0.02f);
    EXPECT_TRUE(entries("Child.").empty()) << "no step at all while inactive";
    EXPECT_EQ(f.world.find("Child"), nullptr);
    EXPECT_EQ(f.world.find("Parent/Child"), nullptr);
    EXPECT_FALSE(child.isLive());

    journal().clear();
    a.onUpdateDo = [&](kit::Recorder&) { parent.setActive(true); };
    f.world.frame(0.02f);
    a.onUpdateDo = nullptr;
    f.world.frame(0.02f);
    EXPECT_EQ(entries("Child."), (Words{"Child.create", "Child.enable", "Child.start",
                                        "Child.fixed", "Child.update", "Child.late", "Child.gui"}))
        << "created at once, first frame step at the next frame; late and GUI steps wait for it";
    EXPECT_EQ(f.world.find("Parent/Child"), &child.object());

    journal().clear();
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(entries("Child."), (Words{"Child.disable", "Child.enable"})) << "created only once";
}

TEST(Frame, AnObjectThatDeactivatesItselfInItsCreationStepGetsNoFurtherSteps) {
    kit::Fixture f;
    kit::Recorder& other = f.add("Other");
    other.label = "O";
    kit::Recorder& self = f.add("Quitter");
    Object& q = self.object();
    q.setTag("Player");
    kit::Recorder& second = q.addComponent<kit::Recorder>();
    second.label = "Q2";
    self.onCreateDo = [](kit::Recorder& r) { r.object().setActive(false); };
    f.add("After", &q);
    f.world.runCreationSteps();
    for (int i = 0; i < 3; ++i) f.world.frame(0.02f);
    EXPECT_EQ(entries("Quitter."), (Words{"Quitter.create"}));
    EXPECT_TRUE(entries("Q2.").empty())
        << "components after the one that deactivated are not created";
    EXPECT_TRUE(entries("After.").empty()) << "nor are its children";
    EXPECT_EQ(kit::count("O.update"), 3);
    EXPECT_EQ(f.world.find("Quitter"), nullptr);
    EXPECT_EQ(f.world.findWithTag("Player"), nullptr);
    EXPECT_TRUE(f.world.findAllWithTag("Player").empty());
    bool listed = false;
    for (Object* o : f.world.objects()) listed |= o == &q;
    EXPECT_TRUE(listed) << "the object list (and the dump) still has it";
}

TEST(Frame, ScriptsAddedWhileRunningStartInTheNextFrame) {
    kit::Fixture f;
    kit::Recorder& a = f.add("A");
    f.world.runCreationSteps();
    f.world.frame(0.02f);
    journal().clear();
    a.onUpdateDo = [&](kit::Recorder&) {
        f.add("New");
        a.onUpdateDo = nullptr;
    };
    f.world.frame(0.02f);
    EXPECT_EQ(entries("New."), (Words{"New.create", "New.enable"}));
    journal().clear();
    f.world.frame(0.02f);
    EXPECT_EQ(entries("New."),
              (Words{"New.start", "New.fixed", "New.update", "New.late", "New.gui"}));
}

TEST(Frame, LookupsByNameAndTagFindActiveObjectsInSceneOrder) {
    kit::Fixture f;
    Object& a = f.world.createObject("Enemy");
    Object& b = f.world.createObject("Enemy");
    Object& c = f.world.createObject("Other");
    for (Object* o : {&a, &b, &c}) o->setTag("target");
    f.world.runCreationSteps();
    EXPECT_EQ(f.world.find("Enemy"), &a);
    EXPECT_EQ(f.world.findWithTag("target"), &a);
    EXPECT_EQ(f.world.findAllWithTag("target"), (std::vector<Object*>{&a, &b, &c}));
    a.setTag("Finish");
    EXPECT_EQ(f.world.findAllWithTag("target"), (std::vector<Object*>{&b, &c}));
    a.setTag("target");  // back in its scene place, not at the end
    EXPECT_EQ(f.world.findAllWithTag("target"), (std::vector<Object*>{&a, &b, &c}));
    b.setActive(false);
    EXPECT_EQ(f.world.findAllWithTag("target"), (std::vector<Object*>{&a, &c}));
    f.world.remove(a);
    EXPECT_EQ(f.world.find("Enemy"), nullptr)
        << "a removed object is not found even before it goes";
    EXPECT_EQ(f.world.findWithTag("target"), &c);
    EXPECT_EQ(f.world.findWithTag("nobody"), nullptr);
}
