#pragma once
// Advances every live particle emitter of a world after the late steps, on scaled game
// time. Exists with or without a window: headless runs keep emitters in the same state
// as windowed ones. Adds itself to the world's systems and registers itself as the
// world's service ParticleSystem, so the renderer knows not to simulate a second time.
#include "platform/world/EngineSystem.h"

namespace platform {

class World;

class ParticleSystem final : public EngineSystem {
  public:
    explicit ParticleSystem(World& world);
    ~ParticleSystem() override;
    void afterLateUpdate(float dt) override;
    /// One simulation step of every live emitter of `world`.
    static void simulateAll(World& world, float dt);

  private:
    World& world_;
};

}  // namespace platform
