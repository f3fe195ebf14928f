#include "game/heli/HelicopterControlScript.h"

#include <limits>

#include "platform/gui/ScreenLayout.h"

void HelicopterControlScript::onStart() {
    w = world().screen().width;
    h = world().screen().height;
}

void HelicopterControlScript::onGui() {
    // Laid out from the screen as it is now: a resize puts the sliders right at once.
    w = world().screen().width;
    h = world().screen().height;
    const platform::ScreenLayout L(world().screen());
    const float W = L.W(), H = L.H();
    HSliderValue = Gui::horizontalSlider(L.place({0.1f * W, 0.9f * H, 0.8f * W, 0.1f * H}),
                                         HSliderValue, -1.f, 1.f);
    VSliderValue = Gui::verticalSlider(L.place({0.9f * W, 0.1f * H, 0.1f * W, 0.8f * H}),
                                       VSliderValue, -1.f, 1.f);
}

void HelicopterControlScript::onFixedUpdate() {
    Transform& t = transform();
    const float dt = time().deltaTime;
    Vec3 p = t.position();

    // Near ground, or none at all below: climb at 5 m/s.
    bool low = true;
    RaycastHit hit;
    if (physics().raycast(p - kUp, -kUp, hit, std::numeric_limits<float>::infinity(), &object()))
        low = hit.distance <= 30.f;
    if (low) p = lerp(p, p + kUp * 5.f, dt);

    const float vertical = input().axis("Vertical");
    if (vertical != 0.f) {
        logDebug("vertical");
        p = slerp(p, p + kForward * vertical * 15.f, dt);
    }
    p = lerp(p, p + kForward * VSliderValue * -10.f, dt);
    t.setPosition(p);

    // The quaternion's raw parts stand in for angles here: near the world-aligned pose they
    // are close to 0, so with the sliders centred the helicopter eases back to facing +z.
    const Quat q = t.rotation();
    to =
        fromEuler(q.x - VSliderValue * 15.f, q.y - HSliderValue * 350.f, q.z - HSliderValue * 15.f);
    t.setRotation(slerp(q, to, dt * 0.5f));
}
