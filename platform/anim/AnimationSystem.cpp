/*
 * Steps a world's animated components once per afterLateUpdate and resolves model paths to shared
 * clip sets. The constructor registers the system with the world and adopts players that are
 * already live; the destructor undoes the registration, so the world must still exist then.
 * Entries whose reference has become null are dropped at the next step or removal.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/AnimatedComponent.h"
#include "platform/assets/Resources.h"
#include "platform/world/World.h"

namespace platform {

AnimationSystem::AnimationSystem(World& world, ClipLibrary* shared)
    : world_(world),
      own_(shared ? nullptr : std::make_unique<ClipLibrary>()),
      library_(shared ? shared : own_.get()) {
    world_.addSystem(this);
    world_.setService<AnimationSystem>(this);
    // Players that went live before the system existed (a scene loaded first).
    for (AnimatedComponent* c : world_.findComponents<AnimatedComponent>())
        if (c->isLive()) add(*c);
}

AnimationSystem::~AnimationSystem() {
    // Another system may have taken over the service since, and its registration must stay.
    if (world_.service<AnimationSystem>() == this) world_.setService<AnimationSystem>(nullptr);
    world_.removeSystem(this);
}

ClipSetHandle AnimationSystem::clipsOf(const std::string& modelPath) {
    // An empty path means no model, so the library is not asked and logs nothing.
    if (modelPath.empty()) return nullptr;
    std::string file;
    if (const Resources* r = world_.service<Resources>())
        file = r->filePath(AssetKind::Model, modelPath);
    else
        file = Resources(Resources::defaultRoot()).filePath(AssetKind::Model, modelPath);
    return library_->clips(file);
}

void AnimationSystem::add(AnimatedComponent& c) {
    // Joining twice would animate the component twice per frame.
    for (auto& p : players_)
        if (p.get() == &c) return;
    players_.emplace_back(&c);
}

void AnimationSystem::removePlayer(AnimatedComponent& c) {
    std::erase_if(players_, [&](const Ref<AnimatedComponent>& p) { return !p || p.get() == &c; });
}

void AnimationSystem::afterLateUpdate(float dt) {
    std::erase_if(players_, [](const Ref<AnimatedComponent>& p) { return !p; });
    // By index: a player's step may make another one live (rare, but it must not
    // invalidate the loop).
    for (size_t i = 0; i < players_.size(); ++i)
        if (AnimatedComponent* c = players_[i].get(); c && c->isLive() && !c->isRemoved())
            c->animate(dt);
}

}  // namespace platform
