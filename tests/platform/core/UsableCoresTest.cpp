// The cores counted for the rasteriser's threads are the ones the process may run on.
#include <gtest/gtest.h>
#include <sched.h>

#include <vector>

#include "platform/core/UsableCores.h"

namespace {

// Pins the process to its first `n` allowed CPUs for the life of the guard.
struct Pinned {
    cpu_set_t before;
    bool ok = false;
    explicit Pinned(int n) {
        CPU_ZERO(&before);
        if (sched_getaffinity(0, sizeof(before), &before) != 0 || CPU_COUNT(&before) < n) return;
        cpu_set_t set;
        CPU_ZERO(&set);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < n; ++cpu)
            if (CPU_ISSET(cpu, &before)) {
                CPU_SET(cpu, &set);
                ++taken;
            }
        ok = sched_setaffinity(0, sizeof(set), &set) == 0;
    }
    ~Pinned() {
        if (ok) sched_setaffinity(0, sizeof(before), &before);
    }
};

TEST(UsableCores, CountsTheCpusTheProcessIsPinnedTo) {
    for (const int n : {1, 2, 3}) {
        Pinned pin(n);
        if (!pin.ok) GTEST_SKIP() << "cannot pin to " << n << " CPUs here";
        EXPECT_EQ(platform::usableCores(), static_cast<unsigned>(n)) << "pinned to " << n;
    }
}

TEST(UsableCores, AtLeastOne) {
    EXPECT_GE(platform::usableCores(), 1u);
}

}  // namespace
