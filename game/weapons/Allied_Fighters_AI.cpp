/*
 * Flies the allied jet along a chain of straight legs and releases its bombs around the middle
 * point. onStart fixes the bombing point and the first destination; each onUpdate then picks the
 * next destination by which point the jet is near, turns and moves it, and runs the bomb timer.
 * StartFire joins the two halves: the movement sets it and the bombing waits for it. Both scene
 * markers must exist, since otherwise onUpdate returns before it moves or drops anything.
 */
#include "game/weapons/Allied_Fighters_AI.h"

#include "game/weapons/Helicopter_Weapon_Script.h"

namespace {
constexpr float kSpeed = 150.5f;  // metres a second
constexpr float kTurnRate = 1.5f;
}  // namespace

void Allied_Fighters_AI::onCreate() {
    mTransform = object().ref();
}

void Allied_Fighters_AI::onStart() {
    // Shorter than an ordinary frame, so the timer has run out again on the next frame and the
    // bombs follow each other frame by frame.
    Bombing_Timer_Delay = 0.001f;
    if (Object* player = world().findWithTag("Player"))
        HelicopterWeaponScript = player->getComponent<Helicopter_Weapon_Script>();
    // The bombing point is where the crosshair aims now, at the jet's own height; moving
    // the crosshair later does not move it.
    const Vec3 p = transform().position();
    if (HelicopterWeaponScript) {
        const Vec3 aim = HelicopterWeaponScript->CrossHairTargetPos;
        TargetPos = {aim.x, p.y, aim.z};
    } else {
        TargetPos = p;
    }
    if (Object* o = world().find("JetStartingPos")) StartingPos = o;
    if (Object* o = world().find("JetEndPos")) EndPos = o;
    if (!StartingPos || !EndPos)
        logWarning(
            "Allied_Fighters_AI: the scene has no \"JetStartingPos\" or \"JetEndPos\", the jet "
            "stays put");
    Destination = StartingPos ? StartingPos->transform().position() : p;
    invoke("PlaySound", &Allied_Fighters_AI::PlaySound, 4.f);
}

void Allied_Fighters_AI::onUpdate() {
    if (!StartingPos || !EndPos) return;
    const float dt = time().deltaTime;
    Transform& t = transform();
    const Vec3 p = t.position();
    // At 60 frames a second a step is about 2.5 m, longer than this 2 m reach, but moveTowards
    // stops on the destination instead of passing it, so the following frame finds the jet there.
    if (glm::distance(p, StartingPos->transform().position()) < 2.f) {
        Destination = TargetPos;
    } else if (glm::distance(p, TargetPos) < 2.f) {
        Destination = EndPos->transform().position();
    } else if (glm::distance(p, EndPos->transform().position()) <= 1.f) {
        DestroyGameObject();
    }
    const Vec3 ahead = Destination - p;
    // A jet standing on its destination has no direction to look along, so it keeps its rotation.
    if (glm::length(ahead) > 1e-4f)
        t.setRotation(slerp(t.rotation(), lookRotation(ahead, kUp), kTurnRate * dt));
    t.setPosition(moveTowards(p, Destination, kSpeed * dt));
    // Stays set once the jet has come within 10 m, so the rest of the stick still falls after it
    // has flown past.
    if (glm::distance(t.position(), TargetPos) < 10.f) StartFire = true;

    Bombing_Timer += dt;
    if (Bombing_Timer < Bombing_Timer_Delay) return;
    Bombing_Timer = 0.f;
    if (!StartFire || Bomb_Count > 9) return;
    // Along the world axes: even bombs 2 m lower to +x, odd ones to -x, each 0.9 m further on.
    const int n = Bomb_Count;
    const bool even = n % 2 == 0;
    // Bomb 3 is odd: no drop in height, 3 * -0.99 = -2.97 m along x and 3 * 0.9 = 2.7 m along z
    // from the jet.
    const float d = even ? -2.f : 0.f;
    const float s = even ? 0.99f : -0.99f;
    const float fn = static_cast<float>(n);
    const Vec3 at = t.position() + kUp * d + kRight * (fn * s) + kForward * (fn * 0.9f);
    if (Bomb_prefab) world().spawn(Bomb_prefab, at, t.rotation());
    Bomb_Count = n + 1;
}

void Allied_Fighters_AI::PlaySound() {
    if (auto* s = object().getComponent<AudioSource>()) s->play();
}

void Allied_Fighters_AI::DestroyGameObject() {
    world().remove(object());
}
