#include "platform/app/Host.h"

#include "platform/world/World.h"

namespace platform {

void Host::focusEvent(World& world, bool focused) {
    if (!focused) world.input().reset();
    tellScripts(world, focused);
}

void Host::tellScripts(World& world, bool focused) {
    for (Object* o : world.objects())
        world.forEachLiveScript(*o, [focused](Script& s) { s.onFocusChanged(focused); });
}

}  // namespace platform
