#pragma once
// What a hit feels like: when the helicopter's health drops, the screen flashes red from
// its edges and the picture jolts (ViewJolt on "main_Camera", added there when the scene
// has none). Both are looks only: the health, the damage rule and the camera the game
// aims with are untouched.
#include "game/Prelude.h"
#include "platform/assets/Texture.h"

class ViewJolt;

class HitFeedback : public GameScript {
    CORVANE_COMPONENT(HitFeedback)

    /// Seconds the red flash takes to fade, and its opacity at the moment of the hit.
    float flashSeconds = 0.4f;
    float flashOpacity = 0.75f;
    /// Metres the picture jolts by at a hit.
    float joltMetres = 0.25f;
    /// 1 at a hit, fading to 0; hits seen since the mission began.
    float flash = 0.f;
    int hits = 0;
    CORVANE_FIELDS(flashSeconds, flashOpacity, joltMetres, flash, hits)

    void onStart() override;
    void onUpdate() override;
    void onGui() override;

  private:
    platform::TextureHandle flashTex_;
    Ref<ViewJolt> jolt_;
    float lastHealth_ = 0.f;
    bool seen_ = false;
};
