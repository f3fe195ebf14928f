// Every engine system the app gives a world does its work in the app's own frames: one
// check per system that a frame changes what it owns. The worlds come from the app's
// wiring (installGame, createEngineSystems), never from systems added by hand.
#include <gtest/gtest.h>

#include <functional>

#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/GuiDrawList.h"
#include "platform/render/ParticleEmitter.h"
#include "tests/support/GameHarness.h"

using namespace platform;

TEST(EngineSystems, EachChangesWhatItOwnsInAFrameOfTheApp) {
    struct Case {
        const char* system;
        const char* scene;
        // What the system owns, read before and after the frames.
        std::function<double(GameHarness&)> read;
    } cases[] = {
        {"physics: a dropped box falls", "PhysicsBoxes",
         [](GameHarness& h) { return h.object("Box0").transform().position().y; }},
        {"animation: the enemy helicopter's clip runs", "Mission1",
         [](GameHarness& h) { return h.component<ClipPlayer>("EnemyHeli1").time("Fly"); }},
        {"particles: the smoke emits", "Showcase",
         [](GameHarness& h) { return h.component<ParticleEmitter>("Smoke").particleCount(); }},
        {"audio: the listener is put on the main camera", "Showcase",
         [](GameHarness& h) {
             AudioSystem* a = h.world().service<AudioSystem>();
             return a && a->listenerObject() == h.world().find("main_Camera") ? 1.0 : 0.0;
         }},
        {"gui: the panel's buttons are in the frame's draw list", "Showcase",
         [](GameHarness& h) {
             GuiDrawList* l = h.world().service<GuiDrawList>();
             return l ? static_cast<double>(l->quads.size()) : -1.0;
         }},
    };
    for (const Case& c : cases) {
        GameHarness h(c.scene);
        ASSERT_EQ(h.startStatus(), 0) << c.system;
        const double before = c.read(h);
        h.frames(10);
        EXPECT_NE(c.read(h), before) << c.system;
    }
}

// A clip played at a world point belongs to no object: it ends with the scene.
TEST(EngineSystems, ClipsAtAPointEndWithTheScene) {
    GameHarness h("EngineFixture");
    ASSERT_EQ(h.startStatus(), 0);
    AudioSystem* audio = h.world().service<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    std::vector<int16_t> samples(44100, 1000);  // ten seconds at 4410 Hz
    auto clip = std::make_shared<AudioClip>("hum", 1, 4410, std::move(samples));
    audio->playClipAtPoint(clip, {0, 0, 5});
    h.frame();
    EXPECT_EQ(audio->voiceCount(), 1u);
    h.app().scenes().loadScene("EngineFixture");
    h.frame();
    EXPECT_EQ(h.world().service<AudioSystem>(), audio) << "one audio system for the app's world";
    EXPECT_EQ(audio->voiceCount(), 0u) << "the point clip outlived its scene";
}
