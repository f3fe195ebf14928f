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

private:
    using Clock = std::chrono::steady_clock;
    int cap_ = 0;
    Clock::time_point next_{};
};

}  // namespace platform
