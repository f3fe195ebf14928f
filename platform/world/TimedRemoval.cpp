/*
 * Queues its object's removal on creation, treating negative delays as zero.
 */
#include "platform/world/TimedRemoval.h"

#include "platform/world/World.h"

namespace platform {

void TimedRemoval::onCreate() {
    world().remove(object(), seconds > 0.f ? seconds : 0.f);
}

}  // namespace platform
