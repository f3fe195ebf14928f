#pragma once
// On a camera: that camera draws everything as edges; the others are left alone.
#include "game/Prelude.h"

class Wireframe : public GameScript {
    CORVANE_COMPONENT(Wireframe)

  public:
    void onBeforeRender(Component& camera) override;
    void onAfterRender(Component& camera) override;
};
