/*
 * Polls one key in every update and loads kScene when pressed.
 */
#include "game/scene/SandboxKey.h"

void SandboxKey::onUpdate() {
    if (input().keyDown(Key::F9)) scenes().loadScene(kScene);
}
