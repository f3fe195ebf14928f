/*
 * Runs a script's delayed calls and waiting routines against the world's game time and frame
 * count. Adding either one also registers the script with the world through markTimed(), and
 * runDue() then handles the due calls first and the ready routines after them. Both lists may
 * change while it runs, because the calls and routine bodies can start, cancel or stop others.
 */
#include "platform/world/Script.h"

#include <algorithm>

#include "platform/world/World.h"

namespace platform {

const Time& Script::time() const {
    return world().time();
}
Input& Script::input() const {
    return world().input();
}
Random& Script::random() const {
    return world().random();
}

void Script::addInvoke(const char* name, std::function<void()> fn, float seconds) {
    // The due time is absolute game time: a delay of 0.5 asked for at 2.0 is due at 2.5, and a
    // negative delay counts as 0.
    invokes_.push_back(
        {name ? name : "", std::move(fn), world().gameTime() + std::max(0.f, seconds)});
    markTimed();
}

void Script::markTimed() {
    if (timed_) return;
    timed_ = true;
    world().addTimed(*this);
}

void Script::cancelInvoke(const std::string& name) {
    std::erase_if(invokes_, [&](const PendingInvoke& p) { return p.name == name; });
}

void Script::cancelAllInvokes() {
    invokes_.clear();
}

bool Script::isInvoking(const std::string& name) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const PendingInvoke& p) { return p.name == name; });
}

void Script::startRoutine(Routine routine) {
    // The body has already run up to its first wait, so one that never waits is finished and needs
    // no entry.
    if (routine.done()) return;
    auto r = std::make_unique<RunningRoutine>();
    r->routine = std::move(routine);
    scheduleRoutine(*r);
    routines_.push_back(std::move(r));
    markTimed();
}

void Script::stopAllRoutines() {
    if (!resuming_) {
        routines_.clear();
        return;
    }
    // A coroutine must not be destroyed while it is executing, so the handles are parked in
    // stopped_ until runDue() has control back.
    for (auto& r : routines_) stopped_.push_back(std::move(r));
    routines_.clear();
}

void Script::scheduleRoutine(RunningRoutine& r) {
    r.wait = r.routine.wait();
    r.frame = world().time().frameCount;
    r.due = world().gameTime() +
            (r.wait.kind == RoutineWait::Kind::Seconds ? std::max(0.f, r.wait.seconds) : 0.f);
}

void Script::runDue() {
    const double now = world().gameTime();
    // At time scale 0 game time stands still: no delayed call and no timed wait may run,
    // not even one asked for with no delay while paused.
    const bool frozen = world().time().timeScale <= 0.f;
    if (!invokes_.empty() && !frozen) {
        // Due calls leave the list before the first one runs, so a call can add or cancel others
        // without upsetting this walk; what it adds waits for a later runDue().
        std::vector<PendingInvoke> due;
        for (auto it = invokes_.begin(); it != invokes_.end();) {
            if (timeReached(it->due, now)) {
                due.push_back(std::move(*it));
                it = invokes_.erase(it);
            } else {
                ++it;
            }
        }
        // Earliest due first; equal times keep the order in which they were added.
        std::stable_sort(
            due.begin(), due.end(),
            [](const PendingInvoke& a, const PendingInvoke& b) { return a.due < b.due; });
        for (auto& d : due) {
            if (isRemoved() || object().isRemoved()) return;
            d.fn();
        }
    }
    // Delayed calls above have no such condition and run for an inactive object too.
    if (!isLive()) return;  // routines wait while their object is inactive
    const long frame = world().time().frameCount;
    for (size_t i = 0; i < routines_.size();) {
        RunningRoutine* r = routines_[i].get();
        // A routine scheduled in frame 10 is ready from frame 11 at the earliest, so none resumes
        // twice in a frame, even with a wait of 0 seconds.
        bool ready = r->frame < frame;
        if (ready && r->wait.kind == RoutineWait::Kind::Seconds)
            ready = !frozen && timeReached(r->due, now);
        if (!ready) {
            ++i;
            continue;
        }
        resuming_ = true;
        r->routine.resume();
        resuming_ = false;
        // The routine may have started others (appended) or stopped all; find ours again.
        auto it = std::find_if(routines_.begin(), routines_.end(),
                               [r](const auto& p) { return p.get() == r; });
        // Destroys the parked routines, possibly including the one just resumed, so r may be used
        // below only if it was found in the list.
        stopped_.clear();
        if (isRemoved() || object().isRemoved()) return;
        if (it == routines_.end()) continue;  // stopAllRoutines from inside
        if (r->routine.done()) {
            i = static_cast<size_t>(it - routines_.begin());
            routines_.erase(it);
        } else {
            scheduleRoutine(*r);
            i = static_cast<size_t>(it - routines_.begin()) + 1;
        }
    }
}

}  // namespace platform
