/*
 * Registers with the world as a system and a service, then each late update advances the rectangle
 * states that still have an owner.
 */
#include "platform/gui/Tweens.h"

#include <algorithm>

#include "platform/world/World.h"

namespace platform {

Tweens::Tweens(World& world) : world_(world) {
    world_.addSystem(this);
    world_.setService<Tweens>(this);
}

Tweens::~Tweens() {
    world_.removeSystem(this);
    if (world_.service<Tweens>() == this) world_.setService<Tweens>(nullptr);
}

size_t Tweens::count() const {
    return static_cast<size_t>(
        std::count_if(states_.begin(), states_.end(), [](const auto& w) { return !w.expired(); }));
}

void Tweens::afterLateUpdate(float dt) {
    size_t kept = 0;
    for (auto& w : states_) {
        auto s = w.lock();
        if (!s) continue;
        s->advance(dt);
        // Live entries move down over expired ones, keeping their order, and resize() cuts the
        // leftover tail.
        states_[kept++] = w;
    }
    states_.resize(kept);
}

}  // namespace platform
