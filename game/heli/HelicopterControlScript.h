#pragma once
// The slider helicopter: a horizontal slider along the bottom of the screen turns and banks
// it, a vertical one at the right edge flies it forward (up) and backward (down) and
// pitches it, and it climbs whenever the ground below is near. It moves its transform
// directly, with no forces; the rotor fields are kept for scenes that set them.
#include "game/Prelude.h"

class HelicopterControlScript : public GameScript {
    CORVANE_COMPONENT(HelicopterControlScript)

  public:
    Ref<Object> main_Rotor_GameObject;
    Ref<Object> tail_Rotor_GameObject;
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
    // This controller's own flags, not the flight model's.
    inline static bool main_Rotor_Active = true;
    inline static bool tail_Rotor_Active = true;
    int w = 0;                    ///< screen width, pixels (first frame)
    int h = 0;                    ///< screen height, pixels (first frame)
    float HSliderValue = 0.f;     ///< -1 (left) .. 1 (right)
    float VSliderValue = 0.f;     ///< -1 (top) .. 1 (bottom)
    Quat to{1.f, 0.f, 0.f, 0.f};  ///< target rotation of the current physics step

    CORVANE_FIELDS(main_Rotor_GameObject, tail_Rotor_GameObject, max_Rotor_Force, rotor_Velocity,
                   rotor_Rotation, max_tail_Rotor_Force, max_Tail_Rotor_Velocity,
                   tail_Rotor_Velocity, tail_Rotor_Rotation, forward_Rotor_Torque_Multiplier,
                   sideways_Rotor_Torque_Multiplier, w, h, HSliderValue, VSliderValue, to)
    CORVANE_STATICS(HelicopterControlScript, max_Rotor_Velocity, main_Rotor_Active,
                    tail_Rotor_Active)

    void onStart() override;
    void onGui() override;
    void onFixedUpdate() override;
};
