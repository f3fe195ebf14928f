#pragma once
// F2 switches the wireframe camera on and off. Its on/off state is the camera's own.
#include "game/Prelude.h"

class ToggleWireframe : public GameScript {
    CORVANE_COMPONENT(ToggleWireframe)

  public:
    Ref<Object> wireframeCamera;  ///< carries the wireframe camera
    bool isOn = false;            ///< whether it starts switched on

    CORVANE_FIELDS(wireframeCamera, isOn)

    void onStart() override;
    void onUpdate() override;
};
