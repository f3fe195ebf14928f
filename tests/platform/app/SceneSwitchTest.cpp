// Scene management as scripts use it: a switch happens at the end of the frame that asks
// for it, a background load keeps the old scene running until the new one is ready, the
// build index follows the loaded scene, quit ends the run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>

#include "platform/app/App.h"
#include "platform/gui/GuiNotice.h"
#include "platform/prefs/Prefs.h"
#include "tests/support/GameHarness.h"  // Mission 1, the build-list scene used here, names game scripts

using namespace platform;

namespace {

AppOptions headless(const std::string& scene) {
    AppOptions o;
    o.headless = true;
    o.scene = scene;
    o.assetDir = CORVANE_ASSET_DIR;
    o.dataDir =
        (std::filesystem::temp_directory_path() / ("corvane-switch-" + std::to_string(::getpid())))
            .string();
    o.seedSet = true;
    return o;
}

// Asks for a scene in its frame step and counts its steps.
class Switcher : public Script {
    CORVANE_COMPONENT(Switcher)
  public:
    std::string next;
    int updates = 0, lates = 0;
    void onUpdate() override {
        ++updates;
        if (!next.empty()) world().service<SceneManager>()->loadScene(next);
    }
    void onLateUpdate() override { ++lates; }
};

}  // namespace

TEST(SceneSwitch, HappensAtTheEndOfTheFrameThatAsksForIt) {
    App app(headless("EngineFixture"));
    ASSERT_EQ(app.start(), 0) << app.error();
    EXPECT_EQ(app.scenes().sceneName(), "EngineFixture");
    EXPECT_EQ(app.scenes().buildIndex(), -1);  // a fixture, outside the build list
    app.frame();
    Object& o = app.world().createObject("Switcher");
    auto& s = o.addComponent<Switcher>();
    const Ref<Switcher> handle(&s);
    s.next = "PhysicsBoxes";
    ASSERT_TRUE(app.frame());  // starts the script: its first frame step asks
    EXPECT_FALSE(handle);      // and the old scene went at the end of that frame
    EXPECT_EQ(app.scenes().sceneName(), "PhysicsBoxes");
    EXPECT_EQ(app.world().find("Root"), nullptr);
    EXPECT_NE(app.world().find("Terrain"), nullptr);
    std::filesystem::remove_all(headless("").dataDir);
}

TEST(SceneSwitch, ByBuildIndexGivesThatIndexBack) {
    GameHarness h("EngineFixture");
    ASSERT_EQ(h.startStatus(), 0);
    App& app = h.app();
    app.scenes().loadScene(1);
    app.frame();
    EXPECT_EQ(app.scenes().sceneName(), "Mission1");
    EXPECT_EQ(app.scenes().buildIndex(), 1);
    app.scenes().loadScene(99);  // no such index: logged, nothing happens
    EXPECT_TRUE(app.frame()) << app.error();
    EXPECT_EQ(app.scenes().buildIndex(), 1);
}

TEST(SceneSwitch, ABackgroundLoadKeepsTheOldSceneRunningUntilItIsReady) {
    GameHarness h("EngineFixture");
    ASSERT_EQ(h.startStatus(), 0);
    App& app = h.app();
    app.frame();
    auto load = app.scenes().loadSceneAsync("Mission1");
    EXPECT_FALSE(load->isDone());
    int framesInOldScene = 0;
    // Headless frames of this tiny scene are far quicker than reading Mission 1: wait on
    // the clock, not on a number of frames.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!load->isDone() && std::chrono::steady_clock::now() < until) {
        ASSERT_TRUE(app.frame());
        if (!load->isDone()) {
            ++framesInOldScene;
            EXPECT_EQ(app.scenes().sceneName(), "EngineFixture");
            EXPECT_LT(load->progress(), 1.f);
        }
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.f);
    EXPECT_GE(framesInOldScene, 1);  // the frame that asked ran on in the old scene
    EXPECT_EQ(app.scenes().sceneName(), "Mission1");
    EXPECT_NE(app.world().find("main_Camera"), nullptr);
}

TEST(SceneSwitch, ABackgroundLoadOfAMissingSceneEndsTheRunWithAContentError) {
    App app(headless("EngineFixture"));
    ASSERT_EQ(app.start(), 0) << app.error();
    auto load = app.scenes().loadSceneAsync("NoSuchScene");
    bool running = true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (running && std::chrono::steady_clock::now() < until) running = app.frame();
    EXPECT_FALSE(running);
    EXPECT_EQ(app.exitStatus(), App::kContentError);
    EXPECT_NE(app.error().find("NoSuchScene"), std::string::npos);
    std::filesystem::remove_all(headless("").dataDir);
}

// A second game on the same data directory runs read-only: it says so on the screen at
// each scene, not only in the log, so that a win it cannot keep is no surprise.
TEST(SceneSwitch, ASecondGameOnTheDataDirectorySaysOnScreenThatItSavesNothing) {
    AppOptions o = headless("EngineFixture");
    std::filesystem::create_directories(o.dataDir);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        // The first game: holds the directory until it is told to end.
        Prefs holder(o.dataDir);
        char c = 1;
        (void)!::write(ready[1], &c, 1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    {
        App app(o);
        ASSERT_EQ(app.start(), 0) << app.error();
        EXPECT_TRUE(app.prefs().readOnly());
        app.frame();
        auto* note = app.world().service<GuiNotice>();
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text(app.world().time().unscaledTime), App::kReadOnlyNotice);
        for (int i = 0; i < 600; ++i) app.frame();  // ten seconds: the first note has gone
        EXPECT_EQ(note->text(app.world().time().unscaledTime), "");
        app.scenes().loadSceneAsync("EngineFixture");
        for (int i = 0; i < 3; ++i) app.frame();
        EXPECT_EQ(note->text(app.world().time().unscaledTime), App::kReadOnlyNotice)
            << "said again at the next scene";
    }
    ::kill(first, SIGTERM);
    ::waitpid(first, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    {
        App alone(o);  // the first game has gone: this one saves, and says nothing
        ASSERT_EQ(alone.start(), 0) << alone.error();
        alone.frame();
        auto* note = alone.world().service<GuiNotice>();
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text(alone.world().time().unscaledTime), "");
    }
    std::filesystem::remove_all(o.dataDir);
}

TEST(SceneSwitch, QuitEndsTheRunAfterTheFrame) {
    App app(headless("EngineFixture"));
    ASSERT_EQ(app.start(), 0) << app.error();
    EXPECT_TRUE(app.frame());
    app.scenes().quit();
    EXPECT_FALSE(app.frame());
    EXPECT_FALSE(app.frame());
    EXPECT_EQ(app.exitStatus(), App::kOk);
    std::filesystem::remove_all(headless("").dataDir);
}
