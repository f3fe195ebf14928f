/*
 * Pairs each of a light's settings with its key for a Fields visitor.
 */
#include "platform/render/Light.h"

namespace platform {

void Light::describe(Fields& f) {
    f("lightType", type);
    f("color", color);
    f("intensity", intensity);
    f("range", range);
    f("shadows", shadows);
}

}  // namespace platform
