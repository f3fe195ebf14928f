#pragma once
// On a camera: that camera draws everything as edges; the others are left alone.
#include "platform/world/Script.h"

class Wireframe : public platform::Script {
    CORVANE_COMPONENT(Wireframe)

public:
    void onBeforeRender(platform::Component& camera) override;
    void onAfterRender(platform::Component& camera) override;
};
