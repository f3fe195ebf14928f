/*
 * Loads clips lazily and keeps the component listed with the AnimationSystem while it is enabled.
 * The world's service is looked up at each use, so a component can exist before the system does or
 * after it has gone.
 */
#include "platform/anim/AnimatedComponent.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/world/World.h"

namespace platform {

void AnimatedComponent::setClips(ClipSetHandle clips) {
    mixer_.setClips(std::move(clips));
    // Marks the clips as settled, so clips() will not replace them with the model's.
    loaded_ = true;
}

const ClipSet* AnimatedComponent::clips() {
    // Without an AnimationSystem the flag stays false and the next call tries again. Once the
    // system has been asked, the answer stands, even a null one.
    if (!loaded_) {
        if (model.empty()) {
            loaded_ = true;
            reportMissing(std::string(typeName()) + " names no model");
        } else if (AnimationSystem* s = world().service<AnimationSystem>()) {
            loaded_ = true;
            mixer_.setClips(s->clipsOf(model.path));
        }
    }
    return mixer_.clips();
}

void AnimatedComponent::reportMissing(const std::string& what) {
    // The whole message is the key, so different problems on one component are each logged.
    if (!reported_.insert(what).second) return;
    logWarning("animation: " + object().path() + ": " + what);
}

void AnimatedComponent::onEnable() {
    if (AnimationSystem* s = world().service<AnimationSystem>()) s->add(*this);
}

void AnimatedComponent::onDisable() {
    if (AnimationSystem* s = world().service<AnimationSystem>()) s->removePlayer(*this);
}

}  // namespace platform
