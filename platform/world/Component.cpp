/*
 * Reaches the transform and world through owner_, which must be set first; only a real enabled
 * change calls refreshLive().
 */
#include "platform/world/Component.h"

#include "platform/world/Object.h"
#include "platform/world/World.h"

namespace platform {

Transform& Component::transform() const {
    return owner_->transform();
}
World& Component::world() const {
    return owner_->world();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    owner_->world().refreshLive(*this);
}

}  // namespace platform
