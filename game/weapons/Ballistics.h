#pragma once
// The launch velocity that carries a body without drag from `origin` to `target` in
// `timeToTarget` seconds under a gravity of `gravity` m/s² (downward): the gun bullets'
// and the rockets' arcs.
#include "platform/core/Math.h"

/// Horizontal speed d / t towards the target, vertical speed h / t + g t / 2. A target
/// straight above or below gives a purely vertical launch. A flight time of 0 or less
/// cannot be flown and gives no velocity at all.
platform::Vec3 BallisticLaunchVelocity(const platform::Vec3& origin, const platform::Vec3& target,
                                       float timeToTarget, float gravity);
