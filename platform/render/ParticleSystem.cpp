/*
 * Ties particle simulation to the world's step: the constructor registers the system and service,
 * afterLateUpdate() steps the live emitters, and the destructor undoes both, clearing the service
 * only if it still points here.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/render/ParticleEmitter.h"
#include "platform/world/World.h"

namespace platform {

ParticleSystem::ParticleSystem(World& world) : world_(world) {
    world_.addSystem(this);
    world_.setService<ParticleSystem>(this);
}

ParticleSystem::~ParticleSystem() {
    world_.removeSystem(this);
    if (world_.service<ParticleSystem>() == this) world_.setService<ParticleSystem>(nullptr);
}

void ParticleSystem::afterLateUpdate(float dt) {
    simulateAll(world_, dt);
}

void ParticleSystem::simulateAll(World& world, float dt) {
    if (dt <= 0.f) return;
    for (ParticleEmitter* e : world.components<ParticleEmitter>())
        if (e->isLive()) e->simulate(dt);
}

}  // namespace platform
