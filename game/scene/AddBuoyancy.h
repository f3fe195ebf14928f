#pragma once
// Floats its object on the sea of the object "Ocean": after all frame steps it samples the
// water at four points around itself, sits at their mean height plus an offset and tilts
// with the slope between them.
#include "game/Prelude.h"
#include "platform/render/OceanSurface.h"

class AddBuoyancy : public GameScript {
    CORVANE_COMPONENT(AddBuoyancy)

  public:
    Ref<platform::OceanSurface> m_ocean;  ///< found on the first frame
    float m_spread = 1.f;                 ///< metres from the object to each sample point
    float m_offset = 0.f;                 ///< height above the mean water height, metres
    float m_tilt = 20.f;                  ///< degrees of tilt per metre of height difference

    CORVANE_FIELDS(m_ocean, m_spread, m_offset, m_tilt)

    void onStart() override;
    void onLateUpdate() override;
};
