#pragma once
// What ClipPlayer and Animator share: the model whose clips they play, the mixer that
// poses the objects under theirs, and a place in the AnimationSystem's update.
#include <set>
#include <string>

#include "platform/anim/ClipMixer.h"
#include "platform/world/Component.h"

namespace platform {

class AnimatedComponent : public Component {
  public:
    /// The model whose clips play ("Soldier" -> models/Soldier.glb).
    AssetRef model{AssetKind::Model};

    /// Clips from code instead of the model file (tools and tests).
    void setClips(ClipSetHandle clips);
    /// The clips in use; loads the model's on first use. Null when there are none.
    const ClipSet* clips();

    /// One animation step of `dt` seconds of game time (the AnimationSystem calls it).
    virtual void animate(float dt) = 0;

    void onEnable() override;
    void onDisable() override;

  protected:
    /// Logs once per name that a clip the scene or a script asked for does not exist.
    void reportMissing(const std::string& what);
    ClipMixer mixer_;

  private:
    bool loaded_ = false;
    std::set<std::string> reported_;
};

}  // namespace platform
