#pragma once
// The tube tanks' guided missile: hunts the player helicopter for 2 s and stops steering
// within 10 m of its aim point.
#include "game/weapons/SteeredProjectile.h"

class GuidedMissile_Script : public SteeredProjectile {
    CORVANE_COMPONENT(GuidedMissile_Script)

    void describe(platform::Fields& f) override;
    void onContactBegin(const platform::Collision& c) override;

protected:
    platform::Ref<platform::Object> PickTarget() override { return FirstWithTargetTag(); }
    const char* DefaultTargetTag() const override { return "Player"; }
    float Lifetime() const override { return 2.f; }
    float CutoffSquared() const override { return 100.f; }
};
