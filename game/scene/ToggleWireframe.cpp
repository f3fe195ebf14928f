/*
 * Applies isOn to the referenced camera once at the start; afterwards F2 flips that camera's
 * current state and leaves isOn unchanged.
 */
#include "game/scene/ToggleWireframe.h"

void ToggleWireframe::onStart() {
    if (!wireframeCamera) return;
    if (Camera* cam = wireframeCamera->getComponent<Camera>()) cam->setEnabled(isOn);
}

void ToggleWireframe::onUpdate() {
    if (!wireframeCamera) return;
    Camera* cam = wireframeCamera->getComponent<Camera>();
    if (!cam) return;
    const bool on = cam->enabled();
    if (input().keyDown(Key::F2)) cam->setEnabled(!on);
}
