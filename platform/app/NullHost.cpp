#include "platform/app/NullHost.h"

#include "platform/core/Log.h"
#include "platform/input/VirtualControls.h"
#include "platform/world/World.h"

namespace platform {

bool NullHost::pumpEvents(World& world) {
    // No clock of our own: the tilt leans by the last frame's duration.
    pad_.apply(world.input(), world.service<VirtualControls>(), world.screen().width,
               world.screen().height, world.time().unscaledDeltaTime);
    return true;
}

void NullHost::keyEvent(World& world, Key key, bool down) {
    world.input().keyEvent(key, down);
    pad_.keyEvent(key, down);
}

void NullHost::focusEvent(World& world, bool focused) {
    // Keys an input script holds are let go, as a real keyboard's would be.
    if (!focused) pad_.releaseAll();
    Host::focusEvent(world, focused);
}

bool NullHost::screenshot(const std::string& file) {
    logError("no screenshot in a headless run (" + file +
             "): run with a window, under xvfb-run if need be");
    return false;
}

void NullHost::openLink(const std::string& url) {
    logInfo("headless: would open " + quoteLink(url));
}

}  // namespace platform
