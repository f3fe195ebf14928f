#pragma once
// A state machine over the clips of a model: each state plays one clip (or none), and
// transitions switch state when a boolean parameter takes a value. Transitions are
// checked once per animation step, before the clips move on, in the order listed; the
// first that applies fires, at most one per step.
//
// Scene fields:
//   "model": "Tank",
//   "states": ["Idle=", "Moving=Tank_Move:loop", "Destroyed=Tank_Destroy"],
//       // State=clip; an empty clip shows the model's rest pose; ":loop" loops the clip,
//       // ":once" plays it once and stops, otherwise it holds its last frame
//   "defaultState": "Idle",             // empty: the first state
//   "transitions": ["* -> Destroyed : Destroy = true", "Idle -> Moving : Go"],
//       // From -> To : Parameter [= true|false]; "*" is any state; "= true" may be left out
//   "transitionDuration": 0.25          // cross-fade of a transition, seconds
#include <map>
#include <string>
#include <vector>

#include "platform/anim/AnimatedComponent.h"

namespace platform {

class Animator final : public AnimatedComponent {
    CORVANE_COMPONENT(Animator)
  public:
    std::vector<std::string> states;
    std::string defaultState;
    std::vector<std::string> transitions;
    float transitionDuration = 0.f;

    void describe(Fields& f) override;

    /// Switches to a state at once (its clip from the start). False for an unknown state.
    bool play(const std::string& state);
    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    /// False for parameters never set.
    bool getBool(const std::string& name) const;
    /// The state now; empty before the first step and when the machine has no states.
    const std::string& currentState() const { return current_; }
    bool hasState(const std::string& state);
    bool isPlaying(const std::string& clip) const { return mixer_.isPlaying(clip); }

    void animate(float dt) override;

  private:
    struct State {
        std::string name;
        std::string clip;
        WrapMode wrap = WrapMode::Clamp;
    };
    struct Transition {
        std::string from;  // "*": any
        std::string to;
        std::string parameter;
        bool value = true;
    };
    void parse();
    const State* state(const std::string& name) const;
    void enter(const State& s, float fade);

    bool parsed_ = false;
    std::vector<State> parsedStates_;
    std::vector<Transition> parsedTransitions_;
    std::map<std::string, bool> bools_;
    std::string current_;
};

}  // namespace platform
