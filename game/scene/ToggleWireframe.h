#pragma once
// F2 switches the wireframe camera on and off. Its on/off state is the camera's own.
#include "platform/world/Script.h"

class ToggleWireframe : public platform::Script {
    CORVANE_COMPONENT(ToggleWireframe)

public:
    platform::Ref<platform::Object> wireframeCamera;  ///< carries the wireframe camera
    bool isOn = false;                                ///< whether it starts switched on

    void describe(platform::Fields& f) override;
    void onStart() override;
    void onUpdate() override;
};
