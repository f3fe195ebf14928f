#pragma once
// The tweening facility of a world: an engine system (and the service Tweens) that moves
// every live AnimatedRect after the late steps, by the scaled frame time. Rectangles that
// nobody holds any more are dropped.
#include <memory>
#include <vector>

#include "platform/gui/AnimatedRect.h"
#include "platform/world/EngineSystem.h"

namespace platform {

class World;

class Tweens final : public EngineSystem {
  public:
    explicit Tweens(World& world);
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    void add(const std::shared_ptr<AnimatedRect::State>& s) { states_.push_back(s); }
    /// Rectangles still held by someone.
    size_t count() const;

    void afterLateUpdate(float dt) override;
    void sceneClearing() override { states_.clear(); }

  private:
    World& world_;
    std::vector<std::weak_ptr<AnimatedRect::State>> states_;
};

}  // namespace platform
