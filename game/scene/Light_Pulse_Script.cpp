/*
 * Computes the intensity afresh from game time, keeping no state; one period lasts about 1.26
 * seconds.
 */
#include "game/scene/Light_Pulse_Script.h"

#include <cmath>

#include "platform/render/Light.h"

using platform::Light;

void Light_Pulse_Script::onUpdate() {
    if (Light* light = object().getComponent<Light>())
        light->setIntensity(static_cast<float>(std::sin(world().gameTime() * 5.0) * 5.0));
}
