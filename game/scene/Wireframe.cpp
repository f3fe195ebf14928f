#include "game/scene/Wireframe.h"

// The camera's own wireframe switch, on for exactly the time this camera draws: the
// renderer reads it after the before-render step, so the other cameras are left alone.
void Wireframe::onBeforeRender(Component& camera) {
    if (auto* cam = dynamic_cast<Camera*>(&camera)) cam->wireframe = true;
}

void Wireframe::onAfterRender(Component& camera) {
    if (auto* cam = dynamic_cast<Camera*>(&camera)) cam->wireframe = false;
}
