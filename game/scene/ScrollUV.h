#pragma once
// Scrolls the main texture of its object's own material (water, clouds, belts).
#include "platform/world/Script.h"

class ScrollUV : public platform::Script {
    CORVANE_COMPONENT(ScrollUV)

public:
    float scrollSpeed_X = 0.5f;  ///< texture offset per second along u
    float scrollSpeed_Y = 0.5f;  ///< texture offset per second along v

    void describe(platform::Fields& f) override;
    void onUpdate() override;
};
