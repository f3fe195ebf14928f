/*
 * Flies a scenery jet at constant speed to the first marker, turning it gradually towards its
 * heading, and removes it on arrival. Both markers must be in the scene, since onUpdate does
 * nothing while either is missing.
 */
#include "game/weapons/F16_AI.h"

namespace {
constexpr float kSpeed = 450.5f;  // metres a second
constexpr float kTurnRate = 1.5f;
}  // namespace

void F16_AI::onStart() {
    if (Object* o = world().find("F16Pos1")) StartingPos = o;
    if (Object* o = world().find("F16Pos2")) EndPos = o;
    if (!StartingPos || !EndPos)
        logWarning("F16_AI: the scene has no \"F16Pos1\" or \"F16Pos2\", the jet stays put");
    Destination = StartingPos ? StartingPos->transform().position() : transform().position();
    invoke("PlaySound", &F16_AI::PlaySound, 6.f);
}

void F16_AI::onUpdate() {
    if (!StartingPos || !EndPos) return;
    const float dt = time().deltaTime;
    Transform& t = transform();
    const Vec3 p = t.position();
    // One step at 60 frames a second is about 7.5 m, well over this 2 m reach; arrival is still
    // noticed because moveTowards ends on the destination rather than beyond it.
    if (glm::distance(p, StartingPos->transform().position()) < 2.f) {
        Destination = EndPos->transform().position();
        DestroyGameObject();
    } else if (glm::distance(p, EndPos->transform().position()) < 2.f) {
        Destination = StartingPos->transform().position();
    }
    const Vec3 ahead = Destination - p;
    // Skips the turn when the jet is on its destination, where the heading has no length.
    if (glm::length(ahead) > 1e-4f)
        t.setRotation(slerp(t.rotation(), lookRotation(ahead, kUp), kTurnRate * dt));
    t.setPosition(moveTowards(p, Destination, kSpeed * dt));
}

void F16_AI::PlaySound() {
    if (auto* s = object().getComponent<AudioSource>()) s->play();
}

void F16_AI::DestroyGameObject() {
    world().remove(object());
}
