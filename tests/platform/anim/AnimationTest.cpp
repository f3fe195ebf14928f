/*
 * Drives the animation code with a tiny model that is written to a temporary asset tree on first
 * use. Two tests load the model's clips directly and sample them. The others use a fixture world
 * in which a ClipPlayer or Animator on Tank moves the Turret below it: each test steps world.frame
 * and compares the Turret's local position with a value worked out from the clip's keys. The
 * Turret starts at (0, 0, 7), a position no clip ever gives, so an untouched pose can be told from
 * an animated one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "TinyModel.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/world/World.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

// The asset tree of these tests: models/Tiny.glb, written once per run.
const fs::path& assetRoot() {
    static const fs::path root = [] {
        // The process id keeps test processes that run side by side out of each other's tree.
        fs::path r = fs::temp_directory_path() / ("corvane_anim_" + std::to_string(getpid()));
        fs::create_directories(r / "models");
        EXPECT_TRUE(tiny_model::write((r / "models/Tiny.glb").string()));
        return r;
    }();
    // Built after root, so it is destroyed before it: the path is still alive when the tree is
    // deleted at exit.
    static const struct Cleanup {
        ~Cleanup() { fs::remove_all(root); }
    } cleanup;
    return root;
}

struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        setLogSink([this](LogLevel, std::string_view t) { lines.emplace_back(t); });
    }
    // The sink holds this, so it has to be replaced before the capture goes away.
    ~LogCapture() { setLogSink({}); }
};

// A tank-like object with the model expanded under it: Tank/Body/Turret.
struct AnimWorld : ::testing::Test {
    // The order of these members matters: anim refers to world and world is handed a pointer to
    // resources, and destruction runs from the last member to the first.
    Resources resources{assetRoot().string()};
    World world;
    AnimationSystem anim{world};
    Object* tank = nullptr;
    Object* turret = nullptr;

    void SetUp() override {
        world.setService<Resources>(&resources);
        tank = &world.createObject("Tank");
        Object& body = world.createObject("Body", &tank->transform());
        turret = &world.createObject("Turret", &body.transform());
        turret->transform().setLocalPosition(Vec3(0, 0, 7));  // the rest pose
    }
    template <class T>
    T& add() {
        // T can be any component with a model field. It sits on Tank because the clips name their
        // node as Body/Turret, a path that starts below the component's object.
        T& c = tank->addComponent<T>();
        c.model = AssetRef(AssetKind::Model, "Tiny");
        return c;
    }
    void run(float seconds, float dt = 0.05f) {
        // The small margin absorbs rounding in the summed t, so 0.5 s at 0.05 s is ten frames and
        // not eleven.
        for (float t = 0; t < seconds - 1e-4f; t += dt) world.frame(dt);
    }
    Vec3 at() const { return turret->transform().localPosition(); }
};

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(ClipLibraryLoad, ReadsClipsWithNodePathsAndRejectsBrokenFiles) {
    std::string error;
    auto set = ClipLibrary::load((assetRoot() / "models/Tiny.glb").string(), error);
    ASSERT_TRUE(set) << error;
    ASSERT_EQ(set->clips.size(), 4u);
    const AnimationClip* lift = set->find("Lift");
    ASSERT_TRUE(lift);
    EXPECT_FLOAT_EQ(lift->length, 2.f);
    ASSERT_EQ(lift->channels.size(), 1u);
    // The path begins with the model's own root node and joins the names with a slash.
    EXPECT_EQ(lift->channels[0].nodePath, "Body/Turret");

    const fs::path junk = assetRoot() / "models/Junk.glb";
    // The text starts with the real GLB magic, so a loader that looked only at the first four
    // bytes would let it through.
    std::ofstream(junk) << "glTF but not really";
    EXPECT_FALSE(ClipLibrary::load(junk.string(), error));
    EXPECT_NE(error.find("Junk.glb"), std::string::npos) << error;
    EXPECT_FALSE(ClipLibrary::load((assetRoot() / "models/None.glb").string(), error));
}

TEST(ClipSampling, InterpolatesBetweenKeysAndClampsOutside) {
    std::string error;
    auto set = ClipLibrary::load((assetRoot() / "models/Tiny.glb").string(), error);
    ASSERT_TRUE(set) << error;
    struct Case {
        const char* clip;
        float t;
        Vec3 expected;
    };
    const Case cases[] = {
        {"Move", 0.5f, {1, 0, 0}},                                   // half a key interval: halfway
        {"Move", 0.25f, {0.5f, 0, 0}}, {"Move", -1.f, {0, 0, 0}},    // before the first key
        {"Move", 5.f, {2, 0, 0}},                                    // after the last
        {"Lift", 1.f, {0, 2, 0}},      {"Click", 0.99f, {0, 0, 0}},  // step holds the earlier key
        {"Click", 1.5f, {0, 0, 1}},    {"Click", 2.f, {0, 0, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clip << " at " << c.t);
        const Vec4 v = AnimationClip::sample(set->find(c.clip)->channels[0], c.t);
        expectNear(Vec3(v), c.expected);
    }
    // Turn goes from no rotation to 90 degrees in one second, so at 0.5 s it is 45 degrees away
    // from identity.
    const Vec4 q = AnimationClip::sample(set->find("Turn")->channels[0], 0.5f);
    EXPECT_NEAR(angleBetween(makeQuat(q.x, q.y, q.z, q.w), identityQuat()), 45.f, 1e-3f);
}

TEST_F(AnimWorld, WrapModesLoopOnceAndClamp) {
    struct Case {
        const char* mode;
        float after;
        Vec3 position;
        bool playing;
    };
    // Move lasts 1 s. After 1.25 s a loop has wrapped to 0.25 s, which gives x = 0.5. Once and
    // clamp both stand on the last key, x = 2, and differ only in whether the clip still counts as
    // playing.
    const Case cases[] = {
        {"loop", 1.25f, {0.5f, 0, 0}, true},
        {"once", 1.25f, {2, 0, 0}, false},
        {"clamp", 1.25f, {2, 0, 0}, true},
        {"once", 0.5f, {1, 0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " after " << c.after);
        auto& p = add<ClipPlayer>();
        p.wrapModes = {std::string("Move=") + c.mode};
        p.play("Move");
        run(c.after);
        expectNear(at(), c.position);
        EXPECT_EQ(p.isPlaying("Move"), c.playing);
        world.remove(p);
        // A frame of no length follows the removal without advancing any clip, before the next
        // case puts a new player on the same Tank.
        world.frame(0.f);
    }
}

TEST_F(AnimWorld, DefaultClipStartsByItselfPlayDoesNotRestartTimeScaleZeroFreezes) {
    auto& p = add<ClipPlayer>();
    // No call to play follows: the name alone must start the clip. Lift climbs 4 m in 2 s, so 0.5
    // s gives y = 1.
    p.defaultClip = "Lift";
    run(0.5f);
    EXPECT_TRUE(p.isPlaying("Lift"));
    expectNear(at(), {0, 1, 0});
    p.play("Lift");  // a soldier asks for its clip every frame: it must go on
    // A restart would show y = 1 again; carrying on gives y = 2.
    run(0.5f);
    expectNear(at(), {0, 2, 0});
    world.setTimeScale(0.f);
    run(1.f);
    expectNear(at(), {0, 2, 0});
    world.setTimeScale(1.f);
    p.stop();
    run(0.5f);
    expectNear(at(), {0, 2, 0});  // a stopped clip leaves the pose where it was
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(AnimWorld, CrossFadeMovesWeightsAndBlendsThePose) {
    auto& p = add<ClipPlayer>();
    p.wrapModes = {"Move=clamp", "Lift=clamp"};
    p.play("Move");
    run(1.f);  // Move holds (2, 0, 0)
    p.crossFade("Lift", 1.f);
    world.frame(0.25f);
    EXPECT_FLOAT_EQ(p.weight("Move"), 0.75f);
    EXPECT_FLOAT_EQ(p.weight("Lift"), 0.25f);
    // 0.75 × (2, 0, 0) + 0.25 × Lift at 0.25 s (0, 0.5, 0)
    expectNear(at(), {1.5f, 0.125f, 0});
    // The rest of the one-second fade. Move is dropped at the end of it, and Lift, now 1 s in,
    // gives y = 2 at full weight.
    run(0.75f);
    EXPECT_FALSE(p.isPlaying("Move"));
    EXPECT_TRUE(p.isPlaying("Lift"));
    expectNear(at(), {0, 2, 0});
}

TEST_F(AnimWorld, FadingInFromNothingBlendsWithTheRestPose) {
    auto& p = add<ClipPlayer>();
    p.wrapModes = {"Move=clamp"};
    // A frame of no time while the Turret still stands in the rest pose that the fade has to start
    // from.
    world.frame(0.f);
    p.crossFade("Move", 1.f);
    run(0.5f);
    // Half weight: halfway between the rest pose (0, 0, 7) and Move at 0.5 s (1, 0, 0).
    expectNear(at(), {0.5f, 0, 3.5f});
}

TEST_F(AnimWorld, AnimatorSwitchesStateOnABoolAndHoldsTheLastFrame) {
    auto& a = add<Animator>();
    // Idle names no clip, so the Turret keeps its rest pose in that state.
    a.states = {"Idle=", "Destroyed=Lift"};
    a.transitions = {"* -> Destroyed : Destroy = true"};
    world.frame(0.1f);
    EXPECT_EQ(a.currentState(), "Idle");
    expectNear(at(), {0, 0, 7});
    a.setBool("Destroy", false);
    world.frame(0.1f);
    EXPECT_EQ(a.currentState(), "Idle");
    a.setBool("Destroy", true);
    EXPECT_TRUE(a.getBool("Destroy"));
    // Ten frames must give a full y = 1, so the first of them both takes the transition and
    // advances Lift; a frame lost to the switch would leave y at 0.9.
    run(0.5f);
    EXPECT_EQ(a.currentState(), "Destroyed");
    expectNear(at(), {0, 1, 0});
    // Destroy is still true and the star matches from any state. Entering Destroyed again would
    // restart Lift, and y would not stay at 4, its last key.
    run(5.f);
    EXPECT_EQ(a.currentState(), "Destroyed") << "no transition back into the state it is in";
    expectNear(at(), {0, 4, 0});
    EXPECT_TRUE(a.play("Idle"));
    EXPECT_EQ(a.currentState(), "Idle");
}

TEST_F(AnimWorld, BadContentIsReportedOnceAndChangesNothing) {
    LogCapture log;
    auto& a = add<Animator>();
    // Nope is a clip the model lacks and Broken has no equals sign. Below, one transition has no
    // arrow and the other leads to a state that is not declared.
    a.states = {"Idle=Nope:loop", "Broken"};
    a.transitions = {"Idle Destroyed", "Idle -> Ghost : X"};
    auto& p = world.createObject("Soldier").addComponent<ClipPlayer>();
    p.model = AssetRef(AssetKind::Model, "Missing");
    p.defaultClip = "Walk";
    run(0.5f);
    EXPECT_FALSE(a.play("Ghost"));
    EXPECT_FALSE(p.play("Fire_standing"));
    EXPECT_FALSE(p.crossFade("Die_knocked_backward", 0.2f));
    run(0.5f);
    // Counts the log lines that contain the text. Exactly one is expected although frames run both
    // before and after the failed calls, so a message repeated per frame would fail.
    const auto has = [&](const std::string& part) {
        size_t n = 0;
        for (auto& l : log.lines) n += l.find(part) != std::string::npos;
        return n;
    };
    EXPECT_EQ(has("Nope"), 1u);
    EXPECT_EQ(has("\"Broken\""), 1u);
    EXPECT_EQ(has("Idle Destroyed"), 1u);
    // The whole transition text is looked for, so a line about the failed play of Ghost is not
    // counted with it.
    EXPECT_EQ(has("Ghost : X"), 1u);
    EXPECT_EQ(has("Missing.glb"), 1u);
    expectNear(at(), {0, 0, 7});
}

TEST_F(AnimWorld, RemovedNodesAndPlayersAreSafe) {
    auto& p = add<ClipPlayer>();
    p.play("Move");
    world.frame(0.1f);
    world.remove(*turret);  // a rotor shot off mid-clip
    // The player is still in the middle of a clip whose only target is gone.
    run(0.3f);
    world.remove(*tank);
    run(0.1f);
    EXPECT_EQ(anim.playerCount(), 0u);
}
