#pragma once
// A behaviour script: a component whose steps the world calls at fixed moments of the
// frame (see World.h for the order). Within a phase scripts run in creation order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/world/Collision.h"
#include "platform/world/Component.h"
#include "platform/world/Object.h"
#include "platform/world/Routine.h"

namespace platform {

class Input;
class Random;

class Script : public Component {
  public:
    bool isScript() const final { return true; }

    // Steps. onCreate (creation) is inherited from Component.
    virtual void onStart() {}        ///< first frame, before the physics steps
    virtual void onUpdate() {}       ///< every frame
    virtual void onFixedUpdate() {}  ///< every physics step, before the simulation
    virtual void onLateUpdate() {}   ///< every frame, after frame steps, delayed calls, routines
    virtual void onGui() {}          ///< every GUI pass (several per frame)
    virtual void onContactBegin(const Collision&) {}
    virtual void onContactEnd(const Collision&) {}
    virtual void onTriggerEnter(Object& /*other*/) {}
    virtual void onTriggerExit(Object& /*other*/) {}
    virtual void onBeforeRender(Component& /*camera*/) {}
    virtual void onAfterRender(Component& /*camera*/) {}
    virtual void onFocusChanged(bool /*focused*/) {}

    /// Calls `method` after `seconds` of game time. The name is kept for logs and cancelling.
    template <class S>
    void invoke(const char* name, void (S::*method)(), float seconds) {
        S* self = static_cast<S*>(this);
        addInvoke(
            name, [self, method] { (self->*method)(); }, seconds);
    }
    void invoke(const char* name, std::function<void()> fn, float seconds) {
        addInvoke(name, std::move(fn), seconds);
    }
    void cancelInvoke(const std::string& name);
    void cancelAllInvokes();
    bool isInvoking(const std::string& name) const;

    /// Takes over a routine started by calling a coroutine method of this script.
    void startRoutine(Routine routine);
    void stopAllRoutines();
    size_t routineCount() const { return routines_.size(); }

    /// Creation order in the world, unique and fixed for the script's life.
    uint64_t creationSequence() const { return sequence_; }

    // Shortcuts to the world's shared state.
    const Time& time() const;
    Input& input() const;
    Random& random() const;

  private:
    friend class World;
    struct PendingInvoke {
        std::string name;
        std::function<void()> fn;
        double due;
    };
    struct RunningRoutine {
        Routine routine;
        RoutineWait wait;
        double due = 0.0;
        long frame = 0;
    };
    void addInvoke(const char* name, std::function<void()> fn, float seconds);
    void scheduleRoutine(RunningRoutine& r);
    /// Runs the calls and routines that are due; returns nothing, removal is handled by World.
    void runDue();

    std::vector<PendingInvoke> invokes_;
    std::vector<std::unique_ptr<RunningRoutine>> routines_;
    // Routines stopped while one of them runs: destroying a coroutine frame that is
    // executing is undefined, so they go once the resume has returned.
    std::vector<std::unique_ptr<RunningRoutine>> stopped_;
    bool resuming_ = false;
    bool started_ = false;
    bool timed_ = false;     // listed with the world as having calls or routines pending
    uint64_t sequence_ = 0;  // creation order, its place in the world's script lists
    size_t scriptSlot_ = 0;  // where the world's list of scripts last held it (a hint)
    void markTimed();
};

}  // namespace platform
