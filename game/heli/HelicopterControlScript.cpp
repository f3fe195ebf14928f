#include "game/heli/HelicopterControlScript.h"

#include <limits>

#include "platform/core/Log.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/world/World.h"

using namespace platform;

void HelicopterControlScript::describe(Fields& f) {
    f("main_Rotor_GameObject", main_Rotor_GameObject);
    f("tail_Rotor_GameObject", tail_Rotor_GameObject);
    f("max_Rotor_Force", max_Rotor_Force);
    f("rotor_Velocity", rotor_Velocity);
    f("rotor_Rotation", rotor_Rotation);
    f("max_tail_Rotor_Force", max_tail_Rotor_Force);
    f("max_Tail_Rotor_Velocity", max_Tail_Rotor_Velocity);
    f("tail_Rotor_Velocity", tail_Rotor_Velocity);
    f("tail_Rotor_Rotation", tail_Rotor_Rotation);
    f("forward_Rotor_Torque_Multiplier", forward_Rotor_Torque_Multiplier);
    f("sideways_Rotor_Torque_Multiplier", sideways_Rotor_Torque_Multiplier);
    f("w", w);
    f("h", h);
    f("HSliderValue", HSliderValue);
    f("VSliderValue", VSliderValue);
    f("to", to);
}

void HelicopterControlScript::describeStatics(Fields& f) {
    f("max_Rotor_Velocity", max_Rotor_Velocity);
    f("main_Rotor_Active", main_Rotor_Active);
    f("tail_Rotor_Active", tail_Rotor_Active);
}

void HelicopterControlScript::onStart() {
    w = world().screen().width;
    h = world().screen().height;
}

void HelicopterControlScript::onGui() {
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    HSliderValue = Gui::horizontalSlider({0.1f * W, 0.9f * H, 0.8f * W, 0.1f * H}, HSliderValue, -1.f, 1.f);
    VSliderValue = Gui::verticalSlider({0.9f * W, 0.1f * H, 0.1f * W, 0.8f * H}, VSliderValue, -1.f, 1.f);
}

void HelicopterControlScript::onFixedUpdate() {
    Transform& t = transform();
    const float dt = time().deltaTime;
    Vec3 p = t.position();

    // Near ground, or none at all below: climb at 5 m/s.
    bool low = true;
    if (auto* physics = world().service<PhysicsWorld>()) {
        RaycastHit hit;
        if (physics->raycast(p - kUp, -kUp, hit, std::numeric_limits<float>::infinity(), &object()))
            low = hit.distance <= 30.f;
    }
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
    to = fromEuler(q.x - VSliderValue * 15.f, q.y - HSliderValue * 350.f, q.z - HSliderValue * 15.f);
    t.setRotation(slerp(q, to, dt * 0.5f));
}
