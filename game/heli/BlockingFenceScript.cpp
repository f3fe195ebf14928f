#include "game/heli/BlockingFenceScript.h"

#include "platform/render/MeshRenderer.h"
#include "platform/world/Object.h"

void BlockingFenceScript::show(bool on) {
    if (auto* r = object().getComponent<platform::MeshRenderer>()) r->setEnabled(on);
}
