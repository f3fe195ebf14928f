#pragma once
// Waiting routines: a script method written as a C++20 coroutine.
//
//   Routine Typing() {
//       for (...) { ...; co_await seconds(0.1f); }   // game time: stops at time scale 0
//       co_await nextFrame();
//   }
//   startRoutine(Typing());
//
// The body runs at once up to its first wait. The world resumes it after the frame steps
// when its wait is over. A routine dies with its script. Coroutine types stay in this
// one header; platform/core/Coroutine.h picks the standard library's spelling.
#include <utility>

#include "platform/core/Coroutine.h"

namespace platform {

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds } kind = Kind::None;
    float seconds = 0.f;
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_never initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool done() const { return !h_ || h_.done(); }
    void resume() {
        if (!done()) h_.resume();
    }
    RoutineWait wait() const { return h_ ? h_.promise().wait : RoutineWait{}; }

  private:
    void destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

struct RoutineAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = wait; }
    void await_resume() const noexcept {}
};

/// Waits until the next frame (after that frame's frame steps).
inline RoutineAwaiter nextFrame() {
    return {{RoutineWait::Kind::NextFrame, 0.f}};
}
/// Waits the given seconds of game time.
inline RoutineAwaiter seconds(float s) {
    return {{RoutineWait::Kind::Seconds, s}};
}

}  // namespace platform
