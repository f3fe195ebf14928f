#pragma once
// A seeker that picks for itself the nearest object tagged "target" when it ignites and
// steers at its origin at 300 m/s. It bursts only on such a target and takes its separate
// part `missileMod` with it. No weapon of the game fires it; it has no lifetime limit.
#include "game/weapons/SteeredProjectile.h"

class HomingMissile : public SteeredProjectile {
    CORVANE_COMPONENT(HomingMissile)

    platform::Ref<platform::Object> missileMod;
    int missileForce = 0;

    HomingMissile() { missileVelocity = 300.f; }
    void describe(platform::Fields& f) override;
    void onContactBegin(const platform::Collision& c) override;

protected:
    platform::Ref<platform::Object> PickTarget() override;
    platform::Vec3 AimPointOf(const platform::Object& t) const override;
    const char* DefaultTargetTag() const override { return "target"; }
    float Lifetime() const override { return 0.f; }
};
