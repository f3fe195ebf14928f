#pragma once
// The frame-rate counter: the mean rate of the frames of each half second, written as
// "FPS - 59.94" into the screen text on its object.
#include "game/Prelude.h"

class FPS : public GameScript {
    CORVANE_COMPONENT(FPS)

  public:
    float updateInterval = 0.5f;  ///< seconds between two refreshes
    float accum = 0.f;            ///< sum of the rates of the frames since the last refresh
    int frames = 0;               ///< frames since the last refresh
    float timeleft = 0.f;         ///< seconds until the next refresh

    CORVANE_FIELDS(updateInterval, accum, frames, timeleft)

    void onStart() override;
    void onUpdate() override;
};
