#pragma once
// The rocket soldiers' rocket: hunts the player helicopter for 2 s and steers to the end.
#include "game/weapons/SteeredProjectile.h"

class RocketPrefab_Script : public SteeredProjectile {
    CORVANE_COMPONENT(RocketPrefab_Script)

    void describe(platform::Fields& f) override;
    void onContactBegin(const platform::Collision& c) override;

protected:
    platform::Ref<platform::Object> PickTarget() override { return FirstWithTargetTag(); }
    const char* DefaultTargetTag() const override { return "Player"; }
    float Lifetime() const override { return 2.f; }
};
