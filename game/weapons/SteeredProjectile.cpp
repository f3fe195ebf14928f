/*
 * Carries a projectile from fuse to burst. The first frame starts Fire, which picks `target` when
 * the fuse ends; while `target` is null the fixed step does nothing, so having a target is what
 * starts both thrust and steering. The contact handlers of derived classes decide on the burst.
 */
#include "game/weapons/SteeredProjectile.h"

#include "game/heli/SmoothFollow.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/ParticleEmitter.h"

void SteeredProjectile::onStart() {
    homingMissile = object().getComponent<RigidBody>();
    // Replaces a tag set beforehand, so a derived class changes it through DefaultTargetTag, not
    // through the field.
    targetTag = DefaultTargetTag();
    startRoutine(Fire());
    // Runs alongside the fuse, not after it: a 10 s lifetime with a 1 s fuse leaves 9 s of flight.
    if (Lifetime() > 0.f) invoke("DestroyObject", &SteeredProjectile::DestroyObject, Lifetime());
}

Routine SteeredProjectile::Fire() {
    co_await seconds(fuseDelay);
    if (!missileClip.empty()) audio().playClipAtPoint(missileClip, transform().position());
    target = PickTarget();
}

Vec3 SteeredProjectile::AimPointOf(const Object& t) const {
    return t.transform().position() + Vec3(0.f, 2.f, 0.f);
}

void SteeredProjectile::onFixedUpdate() {
    if (!homingMissile || !target) return;
    Transform& t = transform();
    targetPos = AimPointOf(*target);
    // The velocity goes along last step's nose before the nose turns: the missile flies
    // a little behind its own turn, which is what makes it curve rather than snap.
    homingMissile->setVelocity(t.forward() * missileVelocity);
    const Quat wanted = lookRotation(targetPos - t.position(), kUp);
    // `turn` is degrees per physics step: at 20, a target straight behind takes nine steps to
    // face.
    homingMissile->moveRotation(rotateTowards(t.rotation(), wanted, turn));
    const float cutoff = CutoffSquared();
    if (cutoff > 0.f) {
        const Vec3 d = targetPos - t.position();
        // Zeroing `turn` makes the stop permanent; the velocity is still set each step, so the
        // projectile flies straight on.
        if (glm::dot(d, d) <= cutoff) turn = 0.f;
    }
}

void SteeredProjectile::DestroyObject() {
    world().remove(object());
}

void SteeredProjectile::ShakeCamera(float intensity) {
    Object* cam = world().find("main_Camera");
    if (!cam) return;
    if (auto* follow = cam->getComponent<SmoothFollow>()) follow->Shake(intensity);
}

void SteeredProjectile::Explode(float shake, const Vec3& soundAt, const Vec3& explosionAt) {
    if (object().isRemoved()) return;  // a second contact in the same step
    if (shake > 0.f) ShakeCamera(shake);
    if (!explosionClip.empty()) audio().playClipAtPoint(explosionClip, soundAt);
    if (explosion_Prefab) world().spawn(explosion_Prefab, explosionAt, transform().rotation());
    if (smokePrefab) smokePrefab->setRate(0.f);
    world().remove(object());
}

Ref<Object> SteeredProjectile::FirstWithTargetTag() {
    return world().findWithTag(targetTag);
}

void SteeredProjectile::ExplodeOnTargetTag(const Collision& c, float shake) {
    if (!c.other || c.other->tag() != targetTag) return;
    // The touched collider may sit on a child object, which places the explosion nearer the part
    // hit than the root would.
    const Object& hit = c.otherCollider ? c.otherCollider->object() : *c.other;
    Explode(shake, transform().position(), hit.transform().position());
}
