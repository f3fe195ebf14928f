// Removal is deferred to the end of the phase that asked for it (or to a delay of game
// time); afterwards every handle to the object, its children and components tests false.
#include <gtest/gtest.h>

#include "WorldTestKit.h"

using namespace platform;
using kit::entries;
using kit::journal;

namespace {
using Words = std::vector<std::string>;
}

TEST(Removal, IsDeferredToTheEndOfThePhaseAndHandlesTurnFalse) {
    // The same check from every phase a script can remove from.
    enum class Phase { Fixed, Update, Late };
    // victimSteps lists the steps up to and including the phase of the removal. The last of them
    // is dropped later, because the killer runs first and the victim then misses its turn in that
    // phase.
    struct Case {
        const char* name;
        Phase phase;
        Words victimSteps;  // what the victim still gets in that frame
    } cases[] = {
        {"from a physics step", Phase::Fixed, {"V.fixed"}},
        {"from a frame step", Phase::Update, {"V.fixed", "V.update"}},
        {"from a late step", Phase::Late, {"V.fixed", "V.update", "V.late"}},
    };
    for (const Case& c : cases) {
        kit::Fixture f;
        kit::Recorder& killer = f.add("K");
        kit::Recorder& victim = f.add("V");
        Object& child = f.world.createObject("VChild", &victim.object().transform());
        kit::Recorder& childScript = child.addComponent<kit::Recorder>();
        // Handles are taken to the object, its child and the child's script, since all three must
        // turn false when only the parent is removed.
        Ref<Object> victimRef = victim.object().ref();
        Ref<Object> childRef = child.ref();
        Ref<kit::Recorder> scriptRef(&childScript);
        f.world.runCreationSteps();
        // One plain frame gets the start steps out of the way, so that the journal below holds
        // nothing but the frame of the removal.
        f.world.frame(0.02f);
        journal().clear();

        bool stillThereInPhase = false;
        auto kill = [&](kit::Recorder&) {
            f.world.remove(victim.object());
            // Read in the middle of the phase: the handle must still be true while the object
            // already reports itself removed.
            stillThereInPhase = static_cast<bool>(victimRef) && victimRef->isRemoved();
        };
        if (c.phase == Phase::Fixed) killer.onFixedDo = kill;
        if (c.phase == Phase::Update) killer.onUpdateDo = kill;
        if (c.phase == Phase::Late) killer.onLateDo = kill;
        // The victim comes after the killer in creation order: once removal is asked for,
        // the rest of the phase skips it, but the object is still there to read.
        f.world.frame(0.02f);
        EXPECT_TRUE(stillThereInPhase) << c.name;
        Words expect = c.victimSteps;
        // For the frame step {V.fixed, V.update} becomes {V.fixed, V.disable, V.destroy}: no
        // update, because the removal came earlier in that same phase.
        expect.pop_back();
        expect.push_back("V.disable");
        expect.push_back("V.destroy");
        EXPECT_EQ(entries("V."), expect) << c.name;
        Words expectChild;
        // Cutting the leading V turns V.fixed into VChild.fixed, so the child is held to the same
        // steps as its parent.
        for (const auto& w : expect) expectChild.push_back("VChild" + w.substr(1));
        EXPECT_EQ(entries("VChild."), expectChild) << c.name << ": children go with their parent";
        EXPECT_FALSE(victimRef) << c.name;
        EXPECT_FALSE(childRef) << c.name;
        EXPECT_FALSE(scriptRef) << c.name;
        EXPECT_EQ(victimRef.get(), nullptr) << c.name;
        EXPECT_EQ(f.world.find("V"), nullptr) << c.name;
        // The killer's object is the only one left.
        EXPECT_EQ(f.world.objects().size(), 1u) << c.name;
    }
}

// After the removal the list of children closes up: B moves to index 0 and is still found by its
// path under Root.
TEST(Removal, OnlyTheRemovedSubtreeGoesAndTheParentKeepsItsOtherChildren) {
    kit::Fixture f;
    Object& root = f.world.createObject("Root");
    Object& a = f.world.createObject("A", &root.transform());
    Object& b = f.world.createObject("B", &root.transform());
    f.world.runCreationSteps();
    Ref<Object> ra = a.ref();
    f.world.remove(a);
    f.world.remove(a);  // twice is once
    f.world.frame(0.02f);
    EXPECT_FALSE(ra);
    ASSERT_EQ(root.transform().childCount(), 1u);
    EXPECT_EQ(&root.transform().child(0), &b.transform());
    EXPECT_EQ(f.world.find("Root/B"), &b);
}

TEST(Removal, AComponentAloneGoesAtTheEndOfThePhase) {
    kit::Fixture f;
    kit::Recorder& r = f.add("R");
    Object& obj = r.object();
    kit::Holder& h = obj.addComponent<kit::Holder>();
    Ref<kit::Holder> href(&h);
    Ref<kit::Recorder> rref(&r);
    f.world.runCreationSteps();
    f.world.frame(0.02f);
    journal().clear();
    r.onUpdateDo = [&](kit::Recorder& self) {
        f.world.remove(self);
        self.note(self.object().getComponent<kit::Recorder>() ? "stillFound" : "notFound");
    };
    f.world.frame(0.02f);
    EXPECT_EQ(entries("R."),
              (Words{"R.fixed", "R.update", "R.notFound", "R.disable", "R.destroy"}));
    EXPECT_FALSE(rref);
    EXPECT_TRUE(href) << "the other component stays";
    EXPECT_EQ(f.world.find("R"), &obj);
    EXPECT_EQ(obj.components().size(), 1u);
}

TEST(Removal, DelayedRemovalWaitsGameTime) {
    kit::Fixture f;
    kit::Recorder& r = f.add("R");
    Ref<Object> ref = r.object().ref();
    f.world.runCreationSteps();
    f.world.remove(r.object(), 0.1f);
    int frames = 0;
    // Until the delay is over the object is an ordinary one that lookups still find, unlike one
    // removed without a delay. Five frames of 0.02 s reach 0.1 s, and the limit of 100 ends the
    // loop if the removal never comes.
    while (ref && frames < 100) {
        EXPECT_EQ(f.world.find("R"), &r.object()) << "found until it goes";
        f.world.frame(0.02f);
        ++frames;
    }
    EXPECT_EQ(frames, 5) << "gone in the frame whose game time reaches the delay";
    EXPECT_EQ(kit::count("R.destroy"), 1);

    // A component with a delay.
    kit::Recorder& s = f.add("S");
    Ref<kit::Recorder> sref(&s);
    // Game time from here is 0.04 s after two frames and 0.06 s after three, so the 0.05 s delay
    // ends in the third. Only the component goes and its object stays.
    f.world.remove(s, 0.05f);
    f.world.frame(0.02f);
    f.world.frame(0.02f);
    EXPECT_TRUE(sref);
    f.world.frame(0.02f);
    EXPECT_FALSE(sref);
    EXPECT_NE(f.world.find("S"), nullptr);
}

TEST(Removal, FromInsideARoutineOrADelayedCall) {
    for (bool fromRoutine : {true, false}) {
        kit::Fixture f;
        kit::Recorder& r = f.add("R");
        Ref<Object> ref = r.object().ref();
        bool sawRemovedButAlive = false;
        struct Body {
            static Routine run(kit::Recorder& s, World& w, bool& saw) {
                co_await seconds(0.02f);
                w.remove(s.object());
                saw = s.object().isRemoved();
                co_await nextFrame();
                s.note("resumedAfterRemoval");
            }
        };
        r.onStartDo = [&](kit::Recorder& s) {
            if (fromRoutine) {
                s.startRoutine(Body::run(s, f.world, sawRemovedButAlive));
            } else {
                s.invoke(
                    "die",
                    [&] {
                        f.world.remove(s.object());
                        sawRemovedButAlive = s.object().isRemoved();
                    },
                    0.02f);
            }
        };
        f.world.runCreationSteps();
        f.world.frame(0.02f);
        EXPECT_TRUE(ref);
        f.world.frame(0.02f);  // the wait is over in this frame, after its frame steps
        EXPECT_TRUE(sawRemovedButAlive);
        EXPECT_FALSE(ref) << (fromRoutine ? "routine" : "delayed call");
        EXPECT_EQ(kit::count("R.late"), 1) << "no late step after the removal";
        EXPECT_EQ(kit::count("R.resumedAfterRemoval"), 0);
        f.world.frame(0.02f);  // nothing left to resume
    }
}

TEST(Removal, HandlesToAClearedWorldTurnFalse) {
    kit::Fixture f;
    kit::Recorder& r = f.add("R");
    Ref<Object> o = r.object().ref();
    Ref<Component> c(&r);
    f.world.runCreationSteps();
    // Clearing takes effect at once, with no frame needed, and the script still gets its destroy
    // step exactly once.
    f.world.clear();
    EXPECT_FALSE(o);
    EXPECT_FALSE(c);
    EXPECT_EQ(kit::count("R.destroy"), 1);
    EXPECT_TRUE(f.world.objects().empty());
}
