#pragma once
// On the main menu: F9 takes the player straight to the free-flight sandbox.
#include "game/Prelude.h"

class SandboxKey : public GameScript {
    CORVANE_COMPONENT(SandboxKey)

  public:
    static constexpr const char* kScene = "Sandbox";

    void onUpdate() override;
};
