// Particle emitters advance on game time: bursts, rates, lifetimes, on/off, pause.
#include <gtest/gtest.h>

#include "platform/app/App.h"
#include "platform/audio/AudioDevice.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/world/World.h"

using namespace platform;

namespace {
// A world with the engine systems the app gives every world (the particle system among
// them), not one added by hand.
struct Fixture {
    std::unique_ptr<AudioDevice> audio;
    World world;
    std::vector<std::unique_ptr<EngineSystem>> systems = createEngineSystems(world, true, audio);
    ParticleEmitter* e;
    Fixture() {
        Object& o = world.createObject("fx");
        e = &o.addComponent<ParticleEmitter>();
        e->rate = 10.f;
        e->lifetime = 1.f;
        e->speed = 4.f;
        e->spread = 0.f;
        world.runCreationSteps();
    }
    ~Fixture() {
        world.clear();
        systems.clear();
    }
    void run(int frames, float dt = 0.05f) {
        for (int i = 0; i < frames; ++i) {
            world.input().beginFrame();
            world.frame(dt);
        }
    }
};
}  // namespace

TEST(Particles, RateLifetimeAndMotion) {
    Fixture f;
    f.run(10);  // 0.5 s at 10 per second
    EXPECT_EQ(f.e->particleCount(), 5);
    f.run(30);  // steady state: lifetime 1 s at 10 per second
    EXPECT_NEAR(f.e->particleCount(), 10, 1);
    // Spread 0: every particle flies straight along the emitter's forward axis.
    for (const Particle& p : f.e->particles()) {
        EXPECT_NEAR(p.position.x, 0.f, 1e-4f);
        EXPECT_NEAR(p.position.z, p.age * 4.f, 0.25f);
    }
    f.e->setEmitting(false);
    f.run(21);
    EXPECT_EQ(f.e->particleCount(), 0);
}

TEST(Particles, BurstAtStartEmitOnDemandAndACap) {
    Fixture f;
    f.e->rate = 0.f;
    f.e->burst = 30;
    f.e->maxParticles = 40;
    f.run(1);
    EXPECT_EQ(f.e->particleCount(), 30);
    f.e->emit(25);
    EXPECT_EQ(f.e->particleCount(), 40);
    f.run(1);  // the burst is once
    EXPECT_EQ(f.e->particleCount(), 40);
}

TEST(Particles, StandStillWhileTheGameIsPaused) {
    Fixture f;
    f.run(6);
    const int n = f.e->particleCount();
    const Vec3 first = f.e->particles().front().position;
    f.world.setTimeScale(0.f);
    f.run(20);
    EXPECT_EQ(f.e->particleCount(), n);
    EXPECT_EQ(f.e->particles().front().position, first);
}

TEST(Particles, SizeColourOverLifeAndDisabledEmittersRest) {
    Fixture f;
    f.e->startSize = 1.f;
    f.e->endSize = 3.f;
    f.e->startColor = {1, 1, 0, 1};
    f.e->endColor = {1, 0, 0, 0};
    Particle p;
    p.lifetime = 2.f;
    p.age = 1.f;
    EXPECT_FLOAT_EQ(f.e->sizeAt(p), 2.f);
    EXPECT_EQ(f.e->colorAt(p), Color(1, 0.5f, 0, 0.5f));
    f.e->setEnabled(false);
    f.run(10);
    EXPECT_EQ(f.e->particleCount(), 0);
}
