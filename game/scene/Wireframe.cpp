#include "game/scene/Wireframe.h"

#include "platform/render/Renderer.h"
#include "platform/world/World.h"

using namespace platform;

// Headless runs have no renderer: then there is nothing to draw either way.
void Wireframe::onBeforeRender(Component&) {
    if (auto* r = world().service<Renderer>()) r->setWireframe(true);
}

void Wireframe::onAfterRender(Component&) {
    if (auto* r = world().service<Renderer>()) r->setWireframe(false);
}
