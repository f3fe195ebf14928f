#pragma once
// Holds a window's frames to at most a given rate: after each shown frame it waits for
// the rest of the frame's share of a second. Deadlines follow one another, so a frame
// that came late is not made up by a burst, and short sleeps do not add up to drift.
#include <chrono>

namespace platform {

class FramePacer {
  public:
    /// Frames a second at most; 0 for no limit.
    void setCap(int framesPerSecond);
    int cap() const { return cap_; }
    /// After a frame was shown: returns when the next may start.
    void wait();
    /// For a host whose frames come on someone else's schedule (a page's animation frames):
    /// whether the frame offered at `now` (seconds) is to run, or is skipped to hold the
    /// cap. An offer a little early (a quarter of a period) runs, so a display at the
    /// cap's own rate loses no frame to jitter.
    bool due(double now);

  private:
    using Clock = std::chrono::steady_clock;
    int cap_ = 0;
    Clock::time_point next_{};
    double nextDue_ = -1.0;  // for due(); below 0: the first offer runs
};

}  // namespace platform
