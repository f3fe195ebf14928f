/*
 * Keeps the short-lived particles of one emitter: simulate() ages, moves and drops them, then adds
 * new ones at a steady rate, and the query methods turn a particle's age into size, colour and
 * world position. New particles come from spawnOne(), which draws its direction from the emitter's
 * own random stream, seeded in onCreate().
 */
#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/world/Object.h"

namespace platform {

void ParticleEmitter::describe(Fields& f) {
    f("emitting", emitting);
    f("rate", rate);
    f("burst", burst);
    f("lifetime", lifetime);
    f("speed", speed);
    f("spread", spread);
    f("startSize", startSize);
    f("endSize", endSize);
    f("startColor", startColor);
    f("endColor", endColor);
    f("additive", additive);
    f("gravity", gravity);
    f("worldSpace", worldSpace);
    f("maxParticles", maxParticles);
}

void ParticleEmitter::onCreate() {
    // Each emitter its own stream, fixed by its place in the scene: runs repeat exactly.
    rng_ ^= object().order() * 0xBF58476D1CE4E5B9ull;
    // Zero is a fixed point of the xorshift in random01(): the stream would return 0 for ever.
    if (rng_ == 0) rng_ = 1;
}

float ParticleEmitter::random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 7;
    rng_ ^= rng_ << 17;
    // The top 24 bits over 2^24 fit a float exactly, so the result lies in [0, 1) and never rounds
    // up to 1.
    return static_cast<float>((rng_ >> 40) & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void ParticleEmitter::spawnOne() {
    if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
    // A direction inside the cone around +z: uniform over the cap's area.
    const float half = glm::radians(std::clamp(spread, 0.f, 360.f) * 0.5f);
    const float cosMin = std::cos(std::min(half, glm::pi<float>()));
    // cz runs from 1 down to cosMin: spread 360 gives cosMin = -1 and the whole sphere, spread 0
    // gives 1 and a straight line.
    const float cz = 1.f - random01() * (1.f - cosMin);
    const float sz = std::sqrt(std::max(0.f, 1.f - cz * cz));
    const float phi = random01() * glm::two_pi<float>();
    const Vec3 local(sz * std::cos(phi), sz * std::sin(phi), cz);
    Particle p;
    p.lifetime = std::max(1e-3f, lifetime);
    if (worldSpace) {
        p.position = transform().position();
        p.velocity = transform().rotation() * local * speed;
    } else {
        p.velocity = local * speed;
    }
    particles_.push_back(p);
}

void ParticleEmitter::emit(int n) {
    for (int i = 0; i < n; ++i) spawnOne();
}

void ParticleEmitter::simulate(float dt) {
    if (dt <= 0.f) return;
    if (!burstDone_) {
        burstDone_ = true;
        emit(burst);
    }
    const Vec3 g(0.f, -gravity, 0.f);
    Vec3 gLocal = g;
    if (!worldSpace) gLocal = glm::inverse(transform().rotation()) * g;
    size_t out = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += gLocal * dt;
        p.position += p.velocity * dt;
        // Survivors slide down over the dead in place; out never passes i, so no unread particle
        // is overwritten.
        particles_[out++] = p;
    }
    particles_.resize(out);
    if (emitting && rate > 0.f) {
        accumulator_ += rate * dt;
        const int n = static_cast<int>(accumulator_);
        // The fraction carries over: rate 10 at dt 0.25 gives 2.5, so 2 now and 3 in the next
        // step.
        accumulator_ -= static_cast<float>(n);
        emit(n);
    } else {
        accumulator_ = 0.f;
    }
}

float ParticleEmitter::sizeAt(const Particle& p) const {
    return lerp(startSize, endSize, p.age / p.lifetime);
}

Color ParticleEmitter::colorAt(const Particle& p) const {
    const float t = clamp01(p.age / p.lifetime);
    return startColor + (endColor - startColor) * t;
}

Vec3 ParticleEmitter::worldPosition(const Particle& p) const {
    return worldSpace ? p.position : transform().transformPoint(p.position);
}

}  // namespace platform
