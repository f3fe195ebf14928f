#include "tools/pilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/enemies/ConvoyTank.h"
#include "game/heli/Helicopter_Script.h"
#include "game/mission/GamePlayGUI.h"
#include "game/weapons/Helicopter_Weapon_Script.h"
#include "platform/world/World.h"

namespace pilot {

using platform::Object;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float kDeg = 57.2957795f;

float wrap180(float a) {
    while (a > 180.f) a -= 360.f;
    while (a < -180.f) a += 360.f;
    return a;
}

float headingOf(const Vec3& dir) {
    return std::atan2(dir.x, dir.z) * kDeg;
}

float flat(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

Object* flyingHelicopter(platform::World& world) {
    for (Object* o : world.findAllWithTag("Player"))
        if (o->activeInHierarchy() && o->getComponent<Helicopter_Weapon_Script>() &&
            o->getComponent<Helicopter_Script>())
            return o;
    return nullptr;
}

bool alive(const Ref<Object>& r) {
    return r && r->tag() != "Finish";
}

}  // namespace

Object* Autopilot::pickTarget(platform::World& /*world*/, Object& heli) {
    auto* weapons = heli.getComponent<Helicopter_Weapon_Script>();
    // Stay on the target in hand until it is gone, so the approach is not undone.
    // Losing: a target that has not hurt the helicopter in 20 s is left for the next.
    if (goal_ == Goal::Lose) {
        const float health = weapons->HealthValue;
        if (health < lastHealth_ || lastTarget_ == nullptr) quietFor_ = 0.f;
        lastHealth_ = health;
        if (quietFor_ > 20.f && lastTarget_) {
            visited_.insert(lastTarget_);
            lastTarget_ = nullptr;
            quietFor_ = 0.f;
        }
    }
    for (const Ref<Object>& t : weapons->TargetObjects)
        if (alive(t) && t.get() == lastTarget_) return lastTarget_;
    Object* best = nullptr;
    float bestScore = 1e30f;
    const Vec3 at = heli.transform().position();
    for (const Ref<Object>& t : weapons->TargetObjects) {
        if (!alive(t) || visited_.count(t.get())) continue;
        float score = flat(t->transform().position(), at);
        // A convoy vehicle that reaches the end of its road loses the mission: it goes first.
        // Other movers come last: what stands still is quicker to take, and fewer guns
        // are left to fire while a mover is chased.
        if (goal_ == Goal::Win && t->getComponent<ConvoyTank>())
            score -= 1e6f;
        else if (goal_ == Goal::Win && moved_.count(t.get()))
            score += 1e5f;
        if (score < bestScore) bestScore = score, best = t.get();
    }
    return best;
}

Controls Autopilot::decide(platform::World& world, long frame) {
    Controls c;
    Object* heli = flyingHelicopter(world);
    auto* gui = world.findComponent<GamePlayGUI>();
    if (!heli || !gui) {
        status_ = "no flying helicopter or no mission GUI";
        done_ = true;
        return c;
    }
    auto* flight = heli->getComponent<Helicopter_Script>();
    c.tiltY = flight->AcceleromterStartValue;
    if (frame == 0) c.tiltY = -0.5f;  // the phone at rest in landscape: the neutral reading

    const GameStates state = GamePlayGUI::gameState;
    if (state == COMPLETED || state == FAILED) {
        // Let the dialog come up, then end.
        if (endFrame_ < 0) endFrame_ = frame + 30;
        status_ = state == COMPLETED ? "accomplished" : "failed";
        if (frame >= endFrame_) done_ = true;
        return c;
    }
    if (gui->MissionCompleted) {
        status_ = "tapping the finish prompt";
        // The prompt's tap area: (0.35 W, 0.04 H, 0.3 W, 0.06 W); its centre.
        const float W = gui->w, H = gui->h;
        if (goal_ == Goal::Win && (!tapped_ || frame - tapFrame_ > 20)) {
            c.tap = true;
            c.tapAt = Vec2(0.5f, (0.04f * H + 0.03f * W) / H);
            tapped_ = true;
            tapFrame_ = frame;
        }
        return c;
    }
    const float dt = std::max(world.time().unscaledDeltaTime, 1e-4f);
    // Which targets move: the ones whose place changes from frame to frame.
    for (const Ref<Object>& t : heli->getComponent<Helicopter_Weapon_Script>()->TargetObjects) {
        if (!t) continue;
        const Vec3 at = t->transform().position();
        auto it = seen_.find(t.get());
        if (it != seen_.end() && flat(it->second, at) > 1.f * dt) moved_.insert(t.get());
        seen_[t.get()] = at;
    }
    quietFor_ += dt;
    Object* target = pickTarget(world, *heli);
    if (!target && goal_ == Goal::Lose && !visited_.empty()) {
        visited_.clear();  // round again
        target = pickTarget(world, *heli);
    }
    if (!target) {
        status_ = "no target left";
        return c;
    }
    if (target != lastTarget_) {
        lastTarget_ = target;
        haveYaw_ = false;
        losRate_ = 0.f;
        lastTargetPos_ = target->transform().position();
        targetVel_ = Vec3(0.f);
        firing_ = false;
        firingFor_ = blockedFor_ = heightOffset_ = 0.f;
    }
    Controls e = engage(world, *heli, *target, dt);
    return e;
}

Controls Autopilot::engage(platform::World& /*world*/, Object& heli, Object& target, float dt) {
    Controls c;
    auto* flight = heli.getComponent<Helicopter_Script>();
    auto* weapons = heli.getComponent<Helicopter_Weapon_Script>();
    c.tiltY = flight->AcceleromterStartValue;

    // The aiming axis (the gun's ray) decides where the rounds go.
    Object* aim = weapons->raycastTransform ? weapons->raycastTransform.get() : &heli;
    const Vec3 o = aim->transform().position();
    const Vec3 f = aim->transform().forward();

    // The target's motion, smoothed, to lead fast movers.
    const Vec3 p = target.transform().position() + Vec3(0.f, 1.2f, 0.f);
    const Vec3 v = (target.transform().position() - lastTargetPos_) / dt;
    targetVel_ = targetVel_ * 0.8f + v * 0.2f;
    lastTargetPos_ = target.transform().position();
    const float speed = std::hypot(targetVel_.x, targetVel_.z);
    const bool mover = speed > 3.f;
    // Faster than the helicopter backs away: met head-on, backing off while firing. One
    // finger cannot do both, so then it is taken from the side like a slow one.
    const bool fast = speed > 15.f && !oneFinger_;

    // A mover is met head-on: it drives into the rounds, so they are aimed where it is.
    // Rounds from behind land where it was. So first get ahead of it on its line.
    // A slow one is taken from the side, where the spot the rounds were aimed at is
    // still on it when they land: aim ahead of it by its travel in their flight.
    const float flightTime = glm::length(p - o) < 300.f ? 0.2f : 0.4f;
    Vec3 lead = fast ? p : p + targetVel_ * (flightTime + 2.f * dt);
    const float lo = flight->MinimumHeight + 1.f, hi = flight->MaximumHeight - 1.f;
    // A line of fire that stays blocked (the ray meets a building or a hill first) or that
    // does not tell: try again from another height.
    const float wantY = std::clamp((mover ? p.y + 24.f : hi - 1.f) + heightOffset_, lo, hi);
    bool gettingAhead = false;
    if (fast) {
        const Vec3 dir = glm::normalize(Vec3(targetVel_.x, 0.f, targetVel_.z));
        const Vec3 rel = heli.transform().position() - p;
        const float ahead = glm::dot(Vec3(rel.x, 0.f, rel.z), dir);
        const float side = glm::length(Vec3(rel.x, 0.f, rel.z) - dir * ahead);
        const float meet = std::max(60.f, (wantY - p.y) * 5.5f);
        const bool inFront =
            ahead > meet * (inFront_ ? 0.3f : 0.7f) && side < (inFront_ ? 45.f : 25.f);
        inFront_ = inFront;
        if (!inFront) {
            // The point on its line where it will be met, one flight time away.
            float t = 0.f;
            Vec3 a = p;
            for (int i = 0; i < 4; ++i) {
                a = p + dir * (meet + (speed > 20.f ? 100.f : 20.f) + speed * t);
                t = flat(a, heli.transform().position()) / 40.f;
            }
            lead = a;
            gettingAhead = true;
        }
    }

    // Turn: a rate asked of the tilt, proportional to the heading error.
    const float yaw = headingOf(f);
    const float bearing = headingOf(lead - o);
    // Rates smoothed over a few frames: the physics steps do not fall on every frame alike.
    if (haveYaw_) {
        yawRate_ = yawRate_ * 0.7f + 0.3f * wrap180(yaw - lastYaw_) / dt;
        losRate_ = losRate_ * 0.7f + 0.3f * wrap180(bearing - lastBearing_) / dt;
    }
    lastYaw_ = yaw, lastBearing_ = bearing, haveYaw_ = true;
    const float err = wrap180(bearing - yaw);
    const float wantRate = std::clamp(losRate_ + err * 4.f, -40.f, 40.f);
    float x = wantRate / 110.f + 0.004f * (wantRate - yawRate_);
    if (std::abs(err) < 0.1f && std::abs(yawRate_) < 0.5f) x = 0.f;
    c.tiltX = std::clamp(x, -0.4f, 0.4f);

    const float y = heli.transform().position().y;

    // Where along the line of flight the aim ray meets the target's height.
    const float down = std::asin(std::clamp(-f.y, -1.f, 1.f));
    const float D = flat(lead, o);
    const float standoff = down > 0.02f ? (o.y - p.y) / std::tan(down) : 1e4f;
    const float along = D - standoff;

    const float lateral = D * std::sin(std::abs(err) / kDeg);
    // Move along the line: forward when short of it, back when past it.
    int move = 0;
    if (std::abs(err) < 30.f || D > standoff + 200.f) {
        // The ray meets the target's box from a little short of the standoff (it passes
        // over the near edge) to a little past it: hold the middle of that.
        if (along > (moving_ == 1 ? -3.5f : -2.f))
            move = 1;
        else if (along < (moving_ == -1 ? -5.f : -8.f))
            move = -1;
    }
    if (std::abs(err) > 60.f && D < standoff + 200.f) move = 0;
    if (gettingAhead) move = std::abs(err) < 40.f && D > 25.f ? 1 : 0;
    if (fast && !gettingAhead) {
        // Head-on: never towards it (that only closes faster); back away from before the
        // window, so that it drifts through the window as slowly as backing allows.
        if (move == 1) move = 0;
        if (along < (speed > 20.f ? 10.f : -5.f)) move = -1;
    }
    // The height changes only on the move: at the wrong height, move (the way that keeps
    // the target nearest the band) until it is right.
    if (!fast && !gettingAhead && move == 0 && std::abs(wantY - y) > 3.f && std::abs(err) < 30.f)
        move = along > -4.f ? 1 : -1;
    moving_ = move;
    c.forward = move == 1;
    c.backward = move == -1;
    if (move != 0 && std::abs(wantY - y) > 1.f) c.tiltY += wantY > y ? 0.1f : -0.1f;
    // While it climbs or descends to try another line of fire, it holds its fire.
    const bool retrying = heightOffset_ != 0.f && std::abs(wantY - y) > 3.f;
    const bool lined = !gettingAhead && !retrying && lateral < (firing_ ? 2.5f : 1.2f) &&
                       along < (firing_ ? 6.f : 3.f) && along > (firing_ ? -16.f : -12.f);
    firing_ = goal_ == Goal::Win && lined;
    c.gun = c.rockets = firing_;
    if (firing_) {
        firingFor_ += dt;
        if (glm::length(weapons->CrossHairTargetPos - p) > 10.f) blockedFor_ += dt;
        if (blockedFor_ > 1.5f || firingFor_ > 6.f) {
            heightOffset_ = heightOffset_ <= -24.f ? 0.f : heightOffset_ - 12.f;
            firingFor_ = blockedFor_ = 0.f;
        }
    }

    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "%s%s d=%.0f standoff=%.0f err=%.1f lat=%.1f y=%.1f->%.1f v=%.1f%s",
                  target.name().c_str(), gettingAhead ? " (getting ahead)" : "", D, standoff, err,
                  lateral, y, wantY, speed, firing_ ? " FIRE" : "");
    status_ = buf;
    if (goal_ == Goal::Lose) {
        // Hover in the target's reach and wait.
        c.gun = c.rockets = false;
        const float near = 90.f;
        c.forward = std::abs(err) < 30.f && D > near;
        c.backward = false;
        c.tiltY = flight->AcceleromterStartValue;
        if (c.forward && y > lo + 1.f) c.tiltY -= 0.1f;
    }
    return c;
}

}  // namespace pilot
