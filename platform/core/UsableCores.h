#pragma once
// How many cores this process may run on: the CPUs of its affinity mask (taskset, cgroup
// cpusets, a container's limit), not every core the machine has.

namespace platform {

/// The CPUs the process may be scheduled on (at least 1).
unsigned usableCores();

}  // namespace platform
