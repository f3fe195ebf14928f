#pragma once
// A screen rectangle whose position glides to a point over a duration with an easing
// curve, for menus whose buttons slide into place. The move runs by itself: the world's
// Tweens system advances it after the late steps of each frame, and the GUI pass reads
// where it is now. Copies share one rectangle.
//
//     PlayBtnRect = AnimatedRect(world(), {1.75f * W, 0.6f * H, 0.2f * W, 0.2f * W});
//     PlayBtnRect.moveTo({0.75f * W, PlayBtnRect.y()}, 1.f, Ease::OutQuad);
//     Gui::button(PlayBtnRect.rect(), "", PlayGUIStyle);
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Rect.h"

namespace platform {

class World;

enum class Ease {
    Linear,
    OutQuad,  ///< fast start, the speed falls to zero at the target
    InOutQuad,
};

/// The eased fraction for a time fraction t (clamped to [0, 1]); 0 at 0, 1 at 1.
float easeValue(Ease e, float t);

class AnimatedRect {
  public:
    /// A rectangle that never moves (zero until assigned).
    AnimatedRect() = default;
    /// Registered with the world's Tweens system, so moves run by themselves; without one
    /// (a world with no engine systems) a move jumps to its target.
    AnimatedRect(World& world, const Rect& r);

    float x() const;
    float y() const;
    Rect rect() const;

    /// Starts moving the top-left corner from where it is to `target` over `seconds` of
    /// frame time. A new move replaces the running one; 0 seconds jumps.
    void moveTo(Vec2 target, float seconds, Ease ease);
    bool moving() const;

    struct State {
        Rect rect;
        Vec2 from{0.f}, to{0.f};
        float duration = 0.f, elapsed = 0.f;
        Ease ease = Ease::Linear;
        bool moving = false;
        bool driven = false;  ///< a Tweens system advances it
        /// Advances the move by dt seconds.
        void advance(float dt);
    };

  private:
    std::shared_ptr<State> state_;
};

}  // namespace platform
