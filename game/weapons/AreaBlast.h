#pragma once
// The burst of a gun round, a rocket or a bomb where it lands: every rigid body within
// reach is freed of its constraints and thrown by an explosion force, and soldiers within
// reach are marked dead. Only soldiers die of it; vehicles and structures count their hits
// by the name of what touched them.
#include "platform/core/Math.h"

namespace platform {
class World;
}

class AreaBlast {
  public:
    // Reach (metres) and strength of each source's blast.
    static constexpr float BulletRadius = 10.f;
    static constexpr float BulletForce = 1000.f;
    static constexpr float RocketRadius = 15.f;
    static constexpr float RocketForce = 10000.f;
    static constexpr float BombRadius = 15.f;
    static constexpr float BombForce = 10000.f;
    static constexpr float UpwardsModifier = 3.f;

    /// Runs one blast at `point`. Colliders are visited in the order the overlap query
    /// gives them; those without a rigid body on their own object are left alone.
    static void Explode(platform::World& world, const platform::Vec3& point, float radius,
                        float force, float upwardsModifier = UpwardsModifier);
};
