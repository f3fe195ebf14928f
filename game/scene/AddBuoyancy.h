#pragma once
// Floats its object on the sea of the object "Ocean": after all frame steps it samples the
// water at four points around itself, sits at their mean height plus an offset and tilts
// with the slope between them.
#include "platform/world/Script.h"

namespace platform {
class OceanSurface;
}

class AddBuoyancy : public platform::Script {
    CORVANE_COMPONENT(AddBuoyancy)

public:
    platform::Ref<platform::OceanSurface> m_ocean;  ///< found on the first frame
    float m_spread = 1.f;  ///< metres from the object to each sample point
    float m_offset = 0.f;  ///< height above the mean water height, metres
    float m_tilt = 20.f;   ///< degrees of tilt per metre of height difference

    void describe(platform::Fields& f) override;
    void onStart() override;
    void onLateUpdate() override;
};
