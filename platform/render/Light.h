#pragma once
// A light: the sun ("Directional": shines along its object's forward axis, may cast
// shadows) or a lamp ("Point": lights what lies within `range`). Intensities below zero
// light like zero, so a script may drive intensity with a plain sine.
#include <string>

#include "platform/core/Math.h"
#include "platform/world/Component.h"

namespace platform {

class Light : public Component {
    CORVANE_COMPONENT(Light)

  public:
    /// "Directional" or "Point". Scene files call it "lightType": "type" names the component.
    std::string type = "Directional";
    Color color{1.f, 0.96f, 0.88f, 1.f};
    float intensity = 1.f;
    float range = 10.f;  ///< metres, point lights
    bool shadows = false;

    void describe(Fields& f) override;

    bool isDirectional() const { return type != "Point"; }
    /// What the renderer uses: max(0, intensity).
    float effectiveIntensity() const { return intensity > 0.f ? intensity : 0.f; }
    void setIntensity(float i) { intensity = i; }
};

}  // namespace platform
