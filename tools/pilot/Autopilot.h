#pragma once
// A player for a mission scene: each frame it looks at the world (the flying helicopter,
// its weapon system's target list and aim, the mission GUI) and decides what fingers
// and tilt a player would use. It knows the scene contract only: the active object
// tagged "Player" with its flight and weapon scripts, the targets the weapon system
// collected, and the one GamePlayGUI.
//
// Winning: take the targets one at a time (a convoy vehicle first, since it ends the
// mission when it arrives; then the nearest), turn the nose to where the target will be
// when the rounds land, move along the line until the aim ray meets it, hover and fire
// the gun and the rockets; high above stationary targets (out of the launchers' and the
// soldiers' reach), lower for fast ones. Then tap the finish prompt.
// Losing: hover close to the nearest target until the mission fails.
#include <map>
#include <set>
#include <string>

#include "platform/core/Math.h"
#include "tools/pilot/ScriptRecorder.h"

namespace platform {
class World;
class Object;
}  // namespace platform

namespace pilot {

enum class Goal { Win, Lose };

class Autopilot {
  public:
    /// With `oneFinger` it never needs two zones at once (the desktop's mouse).
    explicit Autopilot(Goal goal, bool oneFinger = false) : goal_(goal), oneFinger_(oneFinger) {}
    /// What to do in the frame about to run; `world` is as the last frame left it.
    Controls decide(platform::World& world, long frame);
    /// The mission's end is behind us: the finish prompt was tapped, or the mission failed.
    bool done() const { return done_; }
    /// One line about what the autopilot is doing (for --verbose).
    const std::string& status() const { return status_; }

  private:
    Controls engage(platform::World& world, platform::Object& heli, platform::Object& target,
                    float dt);
    platform::Object* pickTarget(platform::World& world, platform::Object& heli);

    Goal goal_;
    bool oneFinger_ = false;
    bool done_ = false;
    std::string status_;
    long endFrame_ = -1;
    bool tapped_ = false;
    long tapFrame_ = -1;
    // Yaw and target motion between frames.
    bool haveYaw_ = false;
    float lastYaw_ = 0.f;
    float yawRate_ = 0.f;
    float lastBearing_ = 0.f;
    float losRate_ = 0.f;
    platform::Object* lastTarget_ = nullptr;
    platform::Vec3 lastTargetPos_{0.f};
    platform::Vec3 targetVel_{0.f};
    bool firing_ = false;
    bool inFront_ = false;
    float firingFor_ = 0.f, blockedFor_ = 0.f, heightOffset_ = 0.f;
    std::map<platform::Object*, platform::Vec3> seen_;
    std::set<platform::Object*> moved_;
    std::set<platform::Object*> visited_;
    float lastHealth_ = 1e9f;
    float quietFor_ = 0.f;
    int moving_ = 0;  // -1 back, 0 hover, 1 forward
};

}  // namespace pilot
