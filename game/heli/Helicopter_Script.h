/*
 * Declares the state that the frame update and the physics step hand to each other through fields,
 * such as the rotor speeds. The move flags and rotor switches are static, so all instances share
 * them, while the trackers and their lookup belong to one instance. The class's own methods only
 * read the move flags; the tracker zones are registered in onStart.
 */
#pragma once
// The player helicopter's flight model and its touch/tilt input. Speed is set outright
// while a finger holds the forward or backward zone; the height changes only by tilt while
// moving and inside the height band; rotor forces and torques turn and level the body.
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/Prelude.h"
#include "game/heli/SmoothFollow.h"

// A forward declaration is enough, since only shared_ptr to it appears here.
class TouchTracker;

class Helicopter_Script : public GameScript {
    CORVANE_COMPONENT(Helicopter_Script)

    Ref<Object> main_Rotor_GameObject;
    Ref<Object> tail_Rotor_GameObject;
    float max_Rotor_Force = 22241.107f;
    inline static float max_Rotor_Velocity = 7200.f;
    // 0 until the first onUpdate, which sets it to 0.5 for good.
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
    Ref<Camera> mCamera;
    Ref<Object> mTransform;
    Ref<SmoothFollow> cameraScript;
    float AcceleromterStartValue = 0.f;
    // Forward/backward tilt relative to AcceleromterStartValue.
    float SliderInput = 0.f;
    Ref<Object> CenterPosition;
    // Radius around CenterPosition, measured in three dimensions, so height counts too.
    int range = 600;
    Ref<Object> BlockingFence;
    // Set when the range was exceeded flying forward; it then lets backward flight pass without
    // drag.
    bool ForwardBlock = false;
    bool BackwardBlock = false;
    std::vector<std::shared_ptr<TouchTracker>> trackers;
    // By finger id. An ended finger keeps its key with a null pointer, so test the value as well
    // as the key.
    std::unordered_map<int, std::shared_ptr<TouchTracker>> trackerLookup;
    inline static bool moveForward = false;
    inline static bool moveBackward = false;
    float VerticalTorqueMultiplier = 0.f;
    // onStart replaces this with 7.5.
    float HorizontalTorqueMultiplier = 0.6f;
    // 0 until the first forward or backward step, then 1.
    float Vertical_Input = 0.f;
    float Horizontal_Input = 0.f;
    // Lower end of the world height band, both ends included, in which tilt may change the height.
    float MinimumHeight = 20.f;
    float MaximumHeight = 60.f;
    float MouseInputHorizontal = 0.f;

    CORVANE_FIELDS(main_Rotor_GameObject, tail_Rotor_GameObject, max_Rotor_Force, rotor_Velocity,
                   rotor_Rotation, max_tail_Rotor_Force, max_Tail_Rotor_Velocity,
                   tail_Rotor_Velocity, tail_Rotor_Rotation, forward_Rotor_Torque_Multiplier,
                   sideways_Rotor_Torque_Multiplier, mCamera, mTransform, cameraScript,
                   AcceleromterStartValue, SliderInput, CenterPosition, range, BlockingFence,
                   ForwardBlock, BackwardBlock, VerticalTorqueMultiplier,
                   HorizontalTorqueMultiplier, Vertical_Input, Horizontal_Input, MinimumHeight,
                   MaximumHeight, MouseInputHorizontal)
    CORVANE_STATICS(Helicopter_Script, max_Rotor_Velocity, main_Rotor_Active, tail_Rotor_Active,
                    moveForward, moveBackward)

    void onCreate() override;
    void onStart() override;
    void onFixedUpdate() override;
    void onUpdate() override;

    std::shared_ptr<TouchTracker> BeginTracking(const Touch& touch);
    void EndTracking(std::shared_ptr<TouchTracker> tracker);

  private:
    void setFenceVisible(bool on);
};
