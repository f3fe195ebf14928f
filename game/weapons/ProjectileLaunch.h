#pragma once
// The launch step the gun round and the rocket share: read the aim point of the weapon
// system on the object tagged "Player" and throw the body. A projectile whose "Player",
// weapon system or body is missing is not thrown (it only falls), with one log line per
// kind of projectile.
#include "platform/core/Math.h"

namespace platform {
class Script;
class RigidBody;
}  // namespace platform

class ProjectileLaunch {
  public:
    explicit ProjectileLaunch(platform::Script& projectile);
    /// The weapon system's aim point; false when there is none to read.
    bool aimPoint(platform::Vec3& out);
    float distanceSquared(const platform::Vec3& p) const;
    /// Adds v to the body's velocity at once, whatever its mass.
    void throwBy(const platform::Vec3& v);

  private:
    void warnOnce(const char* what);
    platform::Script& projectile_;
};
