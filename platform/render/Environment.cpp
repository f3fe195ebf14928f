/*
 * Hands each of the environment's look settings, paired with its key, to the Fields visitor passed
 * in.
 */
#include "platform/render/Environment.h"

namespace platform {

void Environment::describe(Fields& f) {
    f("ambientColor", ambientColor);
    f("skyTopColor", skyTopColor);
    f("skyHorizonColor", skyHorizonColor);
    f("fogColor", fogColor);
    f("fogStart", fogStart);
    f("fogEnd", fogEnd);
    f("fogEnabled", fogEnabled);
}

}  // namespace platform
