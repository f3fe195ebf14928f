#include "platform/app/FramePacer.h"

#include <thread>

namespace platform {

void FramePacer::setCap(int fps) {
    cap_ = fps > 0 ? fps : 0;
    next_ = Clock::time_point{};
    nextDue_ = -1.0;
}

bool FramePacer::due(double now) {
    if (cap_ <= 0) return true;
    const double period = 1.0 / cap_;
    if (nextDue_ >= 0.0 && now < nextDue_ - 0.25 * period) return false;
    // Deadlines follow one another; one more than a period behind starts again from now.
    nextDue_ = nextDue_ >= 0.0 && now < nextDue_ + period ? nextDue_ + period : now + period;
    return true;
}

void FramePacer::wait() {
    if (cap_ <= 0) return;
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap_));
    const auto now = Clock::now();
    // A frame more than a period late starts the count again from now.
    if (next_ == Clock::time_point{} || now > next_ + period) {
        next_ = now + period;
        return;
    }
    std::this_thread::sleep_until(next_);
    next_ += period;
}

}  // namespace platform
