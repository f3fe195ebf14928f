/*
 * Switches the renderer alone, so hiding the fence leaves its collider untouched.
 */
#include "game/heli/BlockingFenceScript.h"

void BlockingFenceScript::show(bool on) {
    if (auto* r = object().getComponent<MeshRenderer>()) r->setEnabled(on);
}
