#pragma once
// The player helicopter's flight model and its touch/tilt input. Speed is set outright
// while a finger holds the forward or backward zone; the height changes only by tilt while
// moving and inside the height band; rotor forces and torques turn and level the body.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/input/Input.h"
#include "platform/world/Script.h"

namespace platform {
class Camera;
class RigidBody;
}  // namespace platform

class SmoothFollow;
class TouchTracker;

class Helicopter_Script : public platform::Script {
    CORVANE_COMPONENT(Helicopter_Script)

    platform::Ref<platform::Object> main_Rotor_GameObject;
    platform::Ref<platform::Object> tail_Rotor_GameObject;
    float max_Rotor_Force = 22241.107f;
    inline static float max_Rotor_Velocity = 7200.f;
    float rotor_Velocity = 0.f;
    float rotor_Rotation = 0.f;
    float max_tail_Rotor_Force = 15000.f;
    float max_Tail_Rotor_Velocity = 2200.f;
    float tail_Rotor_Velocity = 0.f;
    float tail_Rotor_Rotation = 0.f;
    float forward_Rotor_Torque_Multiplier = 0.5f;
    float sideways_Rotor_Torque_Multiplier = 0.5f;
    inline static bool main_Rotor_Active = true;
    inline static bool tail_Rotor_Active = true;
    platform::Ref<platform::Camera> mCamera;
    platform::Ref<platform::Object> mTransform;
    platform::Ref<SmoothFollow> cameraScript;
    float AcceleromterStartValue = 0.f;
    float SliderInput = 0.f;
    platform::Ref<platform::Object> CenterPosition;
    int range = 600;
    platform::Ref<platform::Object> BlockingFence;
    bool ForwardBlock = false;
    bool BackwardBlock = false;
    std::vector<std::shared_ptr<TouchTracker>> trackers;
    std::unordered_map<int, std::shared_ptr<TouchTracker>> trackerLookup;
    inline static bool moveForward = false;
    inline static bool moveBackward = false;
    float VerticalTorqueMultiplier = 0.f;
    float HorizontalTorqueMultiplier = 0.6f;
    float Vertical_Input = 0.f;
    float Horizontal_Input = 0.f;
    float MinimumHeight = 20.f;
    float MaximumHeight = 60.f;
    float MouseInputHorizontal = 0.f;

    void describe(platform::Fields& f) override;
    static void describeStatics(platform::Fields& f);

    void onCreate() override;
    void onStart() override;
    void onFixedUpdate() override;
    void onUpdate() override;

    std::shared_ptr<TouchTracker> BeginTracking(const platform::Touch& touch);
    void EndTracking(std::shared_ptr<TouchTracker> tracker);

private:
    void setFenceVisible(bool on);
};
