/*
 * Slides a rectangle's corner along an eased line. The handle's copies and the Tweens service hold
 * one shared State: moveTo records start, target and duration, advance adds time and interpolates,
 * and the getters read the result. A default-built handle has no State, so it reads as zeros and
 * ignores moves.
 */
#include "platform/gui/AnimatedRect.h"

#include <algorithm>

#include "platform/gui/Tweens.h"
#include "platform/world/World.h"

namespace platform {

float easeValue(Ease e, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return 1.f - (1.f - t) * (1.f - t);
        case Ease::InOutQuad:
            // The halves meet at t = 0.5, where both give 0.5, so the motion has no jump.
            return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
    }
    return t;
}

void AnimatedRect::State::advance(float dt) {
    if (!moving) return;
    elapsed += dt;
    const float k = duration > 0.f ? easeValue(ease, elapsed / duration) : 1.f;
    rect.x = from.x + (to.x - from.x) * k;
    rect.y = from.y + (to.y - from.y) * k;
    if (duration <= 0.f || elapsed >= duration) {
        // Writes the target itself, as the interpolation can miss it by a rounding error.
        rect.x = to.x;
        rect.y = to.y;
        moving = false;
    }
}

AnimatedRect::AnimatedRect(World& world, const Rect& r) : state_(std::make_shared<State>()) {
    state_->rect = r;
    if (Tweens* t = world.service<Tweens>()) {
        state_->driven = true;
        t->add(state_);
    }
}

float AnimatedRect::x() const {
    return state_ ? state_->rect.x : 0.f;
}
float AnimatedRect::y() const {
    return state_ ? state_->rect.y : 0.f;
}
Rect AnimatedRect::rect() const {
    return state_ ? state_->rect : Rect{};
}
bool AnimatedRect::moving() const {
    return state_ && state_->moving;
}

void AnimatedRect::moveTo(Vec2 target, float seconds, Ease ease) {
    if (!state_) return;
    State& s = *state_;
    // Starts at the current position, so replacing a running move causes no jump.
    s.from = s.rect.position();
    s.to = target;
    s.elapsed = 0.f;
    s.ease = ease;
    s.duration = seconds;
    s.moving = true;
    // Nothing would run the move: arrive at once rather than stay put for ever.
    if (!s.driven || seconds <= 0.f) s.advance(seconds > 0.f ? seconds : 0.f);
}

}  // namespace platform
