// The loading screen: the title typed one character and one blip per step, then one
// background load of the main menu while the cursor blinks.
#include <gtest/gtest.h>

#include <chrono>

#include "MenuHarness.h"
#include "game/menus/LoadingScreen.h"
#include "platform/app/SceneManager.h"
#include "platform/audio/AudioSystem.h"

using namespace platform;

TEST(LoadingScreen, TypesTheTitleWithABlipPerCharacterThenLoadsTheMainMenuOnce) {
    MenuHarness h("Loading");
    AudioSystem* audio = h.world().service<AudioSystem>();
    LoadingScreen* ls = &h.script<LoadingScreen>("LoadingScreen");
    int blips = 0;
    size_t voices = 0;
    std::vector<std::string> prompts;
    std::shared_ptr<AsyncLoad> load;
    int loadsSeen = 0;
    bool loadBeforeTitle = false;
    // The main menu is read on a thread: wait on the clock, not on a count of frames.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (h.scene() == "Loading" && std::chrono::steady_clock::now() < until) {
        h.frames(1);
        if (h.scene() != "Loading") break;
        const size_t v = audio->voiceCount();
        if (v > voices) blips += static_cast<int>(v - voices);
        voices = v;
        if (prompts.empty() || prompts.back() != ls->LoadingStr) prompts.push_back(ls->LoadingStr);
        if (ls->async && ls->async != load) {
            load = ls->async;
            ++loadsSeen;
            if (ls->counter < 16) loadBeforeTitle = true;
        }
    }
    EXPECT_EQ(blips, 16) << "one blip per character of \"corvane vektorun\", none while blinking";
    EXPECT_EQ(loadsSeen, 1);
    EXPECT_FALSE(loadBeforeTitle);
    ASSERT_GE(prompts.size(), 17u);
    EXPECT_EQ(prompts[0], ">>  _");
    EXPECT_EQ(prompts[1], ">> c _");
    EXPECT_EQ(prompts[2], ">> co _");
    EXPECT_EQ(prompts[16], ">> corvane vektorun _");
    EXPECT_EQ(h.scene(), "MainMenu") << "the main menu replaces the screen when it is ready";
}

TEST(LoadingScreen, EachGuiPassAddsTheFrameTimeAndTakesOneStepAtMost) {
    struct Case {
        const char* name;
        float dt;
        int frames;
        bool pointerMoves;  // a pointer event each frame: an event pass before the paint pass
        int typed;
    };
    const Case cases[] = {
        {"29 frames of 1/60 s: no step yet", 1.f / 60.f, 29, false, 0},
        {"31 frames of 1/60 s: one step", 1.f / 60.f, 31, false, 1},
        // 3 s of frames: the timer restarts at 0 and drops the excess, so a step takes two
        // frames of 0.3 s; keeping the excess would give six steps.
        {"ten frames of 0.3 s: five steps", 0.3f, 10, false, 5},
        {"two passes a frame: a step every 15 frames", 1.f / 60.f, 31, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuHarness h("Loading");
        auto& ls = h.script<LoadingScreen>("LoadingScreen");
        for (int i = 0; i < c.frames; ++i) {
            if (c.pointerMoves) h.input().pointerMove({100.f + static_cast<float>(i), 100.f});
            if (c.pointerMoves) h.input().fingerMove(0, {100.f + static_cast<float>(i), 100.f});
            if (c.pointerMoves && i == 0) h.input().fingerDown(0, {100.f, 100.f});
            h.input().beginFrame();
            h.world().frame(c.dt);
        }
        EXPECT_EQ(ls.counter, c.typed);
        EXPECT_FALSE(ls.LoadScene);
    }
}

// However long the main menu takes (here: forever, as nothing runs the loader), the screen
// asks for it once, in the step after the last character.
TEST(LoadingScreen, AMainMenuSlowToLoadIsAskedForOnce) {
    MenuHarness h("Loading");
    auto& ls = h.script<LoadingScreen>("LoadingScreen");
    std::shared_ptr<AsyncLoad> load;
    int loads = 0;
    for (int i = 0; i < 60; ++i) {  // frames of 0.3 s: a step every second frame, 30 steps
        h.input().beginFrame();
        h.world().frame(0.3f);
        if (ls.async && ls.async != load) {
            load = ls.async;
            ++loads;
            EXPECT_EQ(ls.counter, 16) << "after the last character";
        }
    }
    EXPECT_TRUE(ls.LoadScene);
    EXPECT_EQ(loads, 1) << "asked for once in 14 steps after the title";
}

TEST(LoadingScreen, TheCursorStaysTwoStepsThenBlinks) {
    MenuHarness h("Loading");
    auto& ls = h.script<LoadingScreen>("LoadingScreen");
    // Frames of 0.25 s: a step every second frame.
    for (int i = 0; i < 32; ++i) h.world().frame(0.25f);
    ASSERT_EQ(ls.counter, 16);
    ASSERT_EQ(ls.LoadingStr, ">> corvane vektorun _");
    ASSERT_FALSE(ls.LoadScene) << "the load starts in the step after the last character";
    const char* expected[] = {">> corvane vektorun _", ">> corvane vektorun ",
                              ">> corvane vektorun _", ">> corvane vektorun "};
    for (const char* e : expected) {
        h.world().frame(0.25f);
        h.world().frame(0.25f);
        EXPECT_TRUE(ls.LoadScene) << ls.counter << " " << ls.LoadingTimer;
        EXPECT_EQ(ls.LoadingStr, e);
        EXPECT_EQ(ls.counter, 16);
    }
}
