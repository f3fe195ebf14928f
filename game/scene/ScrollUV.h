#pragma once
// Scrolls the main texture of its object's own material (water, clouds, belts).
#include "game/Prelude.h"

class ScrollUV : public GameScript {
    CORVANE_COMPONENT(ScrollUV)

  public:
    float scrollSpeed_X = 0.5f;  ///< texture offset per second along u
    float scrollSpeed_Y = 0.5f;  ///< texture offset per second along v

    CORVANE_FIELDS(scrollSpeed_X, scrollSpeed_Y)

    void onUpdate() override;
};
