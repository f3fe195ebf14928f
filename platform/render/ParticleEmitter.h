#pragma once
// Small camera-facing sprites for muzzle flashes, smoke trails and explosions. The
// emitter simulates on scaled game time (a paused game freezes its smoke) and keeps its
// own random stream, so effects never shift the game's random numbers.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/world/Component.h"

namespace platform {

struct Particle {
    Vec3 position{0.f};  ///< world space, or the emitter's space when !worldSpace
    Vec3 velocity{0.f};
    float age = 0.f;
    float lifetime = 1.f;
};

class ParticleEmitter : public Component {
    CORVANE_COMPONENT(ParticleEmitter)

  public:
    bool emitting = true;
    float rate = 10.f;       ///< particles per second while emitting
    int burst = 0;           ///< particles released at once when the emitter starts
    float lifetime = 1.f;    ///< seconds
    float speed = 5.f;       ///< m/s along the emitter's forward axis, within `spread`
    float spread = 30.f;     ///< full cone angle in degrees (360: every direction)
    float startSize = 0.5f;  ///< metres
    float endSize = 1.f;
    Color startColor{1.f};
    Color endColor{1.f, 1.f, 1.f, 0.f};
    bool additive = false;   ///< adds light (flashes, fire) instead of covering (smoke)
    float gravity = 0.f;     ///< downward acceleration, m/s²
    bool worldSpace = true;  ///< particles stay where they were born when the emitter moves
    int maxParticles = 500;

    void describe(Fields& f) override;
    void onCreate() override;

    void setEmitting(bool on) { emitting = on; }
    bool isEmitting() const { return emitting; }
    void setRate(float r) { rate = r < 0.f ? 0.f : r; }
    /// Releases n particles now (also while not emitting).
    void emit(int n);
    /// Advances the particles by dt seconds of game time (0 does nothing).
    void simulate(float dt);
    /// Removes every particle.
    void clear() { particles_.clear(); }

    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Size and colour of a particle at its age.
    float sizeAt(const Particle& p) const;
    Color colorAt(const Particle& p) const;
    /// Position of a particle in the world.
    Vec3 worldPosition(const Particle& p) const;

  private:
    float random01();
    void spawnOne();
    std::vector<Particle> particles_;
    float accumulator_ = 0.f;
    uint64_t rng_ = 0x9E3779B97F4A7C15ull;
    bool burstDone_ = false;
};

}  // namespace platform
