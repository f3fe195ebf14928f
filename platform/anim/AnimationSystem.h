#pragma once
// Advances every live ClipPlayer and Animator of a world after the late steps, with the
// scaled frame time (so a time scale of 0 freezes them), in the order they became live.
// Created by the app per world; registers itself as the world's system and its service
// AnimationSystem, and must go before the world does. Model clips are read once through
// a ClipLibrary, the system's own or one the app shares between worlds.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/ClipLibrary.h"
#include "platform/core/Ref.h"
#include "platform/world/EngineSystem.h"

namespace platform {

class AnimatedComponent;
class World;

class AnimationSystem final : public EngineSystem {
  public:
    explicit AnimationSystem(World& world, ClipLibrary* shared = nullptr);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    /// The clips of a model by resource path ("Tank" -> models/Tank.glb); null (one log
    /// line) when the file is missing or broken.
    ClipSetHandle clipsOf(const std::string& modelPath);
    ClipLibrary& library() { return *library_; }

    void afterLateUpdate(float dt) override;

    // The players' side: they join when they become live and leave when they stop.
    void add(AnimatedComponent& c);
    void removePlayer(AnimatedComponent& c);
    size_t playerCount() const { return players_.size(); }

  private:
    World& world_;
    std::unique_ptr<ClipLibrary> own_;
    ClipLibrary* library_;
    std::vector<Ref<AnimatedComponent>> players_;
};

}  // namespace platform
