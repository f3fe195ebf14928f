#pragma once
// The look of a scene's air: ambient light, the sky gradient and distance fog. One per
// scene; without one the renderer uses these defaults.
#include "platform/core/Math.h"
#include "platform/world/Component.h"

namespace platform {

class Environment : public Component {
    CORVANE_COMPONENT(Environment)

  public:
    Color ambientColor{0.35f, 0.38f, 0.45f, 1.f};
    Color skyTopColor{0.22f, 0.42f, 0.75f, 1.f};
    Color skyHorizonColor{0.72f, 0.8f, 0.88f, 1.f};
    Color fogColor{0.72f, 0.8f, 0.88f, 1.f};
    float fogStart = 150.f;
    float fogEnd = 900.f;
    bool fogEnabled = true;

    void describe(Fields& f) override;
};

}  // namespace platform
