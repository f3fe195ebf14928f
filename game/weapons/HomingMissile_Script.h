#pragma once
// The player's guided missile, fired from the launch tubes: after its fuse it takes the
// target the crosshair has locked and steers at a point 2 m above it for up to 10 s. It
// bursts on anything but terrain (buildings, untagged scenery, the helicopter itself);
// terrain only deflects it.
#include "game/weapons/SteeredProjectile.h"

class HomingMissile_Script : public SteeredProjectile {
    CORVANE_COMPONENT(HomingMissile_Script)

    void describe(Fields& f) override;
    void onContactBegin(const Collision& c) override;
    /// Plays the missile's own sound source once (no step starts it).
    Routine PlayAudio();

  protected:
    Ref<Object> PickTarget() override;
    const char* DefaultTargetTag() const override { return "target"; }
    float Lifetime() const override { return 10.f; }
};
