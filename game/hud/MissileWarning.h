#pragma once
// The incoming-missile warning: while an enemy missile or rocket has ignited and steers
// at the helicopter, a warning tone loops (this object's audio source) and the edges of
// the screen pulse red under a "missile incoming" banner. It ends when the last one
// bursts, runs out of time or stops steering (a missile that has given up the chase
// within its last metres flies straight on and is no longer a threat to dodge).
//
// Quiet and hidden while the mission is paused, won or lost.
#include "game/Prelude.h"
#include "platform/assets/Texture.h"

class MissileWarning : public GameScript {
    CORVANE_COMPONENT(MissileWarning)

    /// Seconds of one pulse of the red edges.
    float pulsePeriod = 0.5f;
    /// The banner's width and height, fractions of the screen width, and its top, a
    /// fraction of the height (under the finish prompt's place).
    float bannerWidth = 0.3f;
    float bannerHeight = 0.03f;
    float bannerTop = 0.12f;
    /// True while the warning is given; `homing` counts the projectiles it is given for.
    bool active = false;
    int homing = 0;
    CORVANE_FIELDS(pulsePeriod, bannerWidth, bannerHeight, bannerTop, active, homing)

    /// The enemy projectiles steering at the helicopter now.
    static int HomingOnPlayer(World& world);

    void onStart() override;
    void onUpdate() override;
    void onGui() override;

  private:
    platform::TextureHandle edgeTex_, bannerTex_;
    float clock_ = 0.f;  // real seconds since the warning came on
};
