/*
 * Hands one PadBindings to the world's service, then the host, then the input's menu keys; the
 * first two steps are skipped when the world has no such service.
 */
#include "platform/app/LiveBindings.h"

#include "platform/app/Host.h"
#include "platform/world/World.h"

namespace platform {

void LiveBindings::navKeys(Input& input, const PadBindings& b) {
    input.setNavKeys(NavAction::Up, b.keysOf("menuUp"));
    input.setNavKeys(NavAction::Down, b.keysOf("menuDown"));
    input.setNavKeys(NavAction::Left, b.keysOf("menuLeft"));
    input.setNavKeys(NavAction::Right, b.keysOf("menuRight"));
    input.setNavKeys(NavAction::Submit, b.keysOf("press"));
    input.setNavKeys(NavAction::Back, b.keysOf("back"));
}

void LiveBindings::install(World& world, const PadBindings& b) {
    // A caller may pass the service's own object after editing it in place; the address check then
    // leaves out a pointless self-assignment.
    if (PadBindings* live = world.service<PadBindings>(); live && live != &b) *live = b;
    if (Host* host = world.service<Host>()) host->setPadBindings(b);
    navKeys(world.input(), b);
}

}  // namespace platform
