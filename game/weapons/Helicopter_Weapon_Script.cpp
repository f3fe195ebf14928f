/*
 * Runs the player helicopter's weapons, its aim and target lock, the damage it takes and its
 * combat display. Each onUpdate advances the weapon timers, fires what the input asks for, starts
 * a pass over the targets when the crosshair timer is due, and then casts the aim ray. onGui draws
 * from the values these steps leave behind. TargetObjects holds the targets still standing, so
 * both the lock and the destroyed count depend on its being pruned.
 */
#include "game/weapons/Helicopter_Weapon_Script.h"

#include <algorithm>

#include "game/data/AppLevelData.h"
#include "game/heli/ControlLayout.h"
#include "game/settings/ControlBindings.h"
#include "game/text/Strings.h"
#include "platform/gui/ScreenLayout.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/world/Template.h"

using platform::ParticleEmitter;
using platform::timeReached;

namespace {

// Bits of warned_: each missing part is reported once per mission.
enum : unsigned {
    // Each value is its own power of two, so one mask records them independently; the next free
    // one is 512.
    kNoBullet = 1,
    kNoRocket = 2,
    kNoMissile = 4,
    kNoJet = 8,
    kNoAim = 16,
    kNoMuzzle = 32,
    kNoPod = 64,
    kNoTube = 128,
    kNoJetPoint = 256,
};

// A projectile template is only worth firing with the script that flies it and a body.
bool flies(const TemplateRef& t, const char* script) {
    if (!t) return false;
    const Object& root = t.tpl->root();
    // Both components must sit on the template's root object; ones on a child do not count.
    return root.getComponent(script) && root.getComponent<RigidBody>();
}

void playSource(const Ref<Object>& o) {
    if (!o) return;
    if (auto* s = o->getComponent<AudioSource>()) s->play();
}

}  // namespace

void Helicopter_Weapon_Script::describe(Fields& f) {
    CORVANE_DESCRIBE(f, mTransform, gun_Emitter_Object_Right, gun_Emitter_Object_Left, GunRaycast,
                     bullet_Impact_Prefab, weapon_Fire_Delay, weapon_Fire_Timer, Bomb_Fire_Delay,
                     Bomb_Fire_Timer, RightMissileTube, LeftMissileTube, RightWeapon, LeftWeapon,
                     isRightMissileTube, MissilePrefab, RocketPrefab, BulletPrefab, Missile,
                     LifeTimeBullet, AlliedJetFighter_Prefab, JetFighter_Position, w, h,
                     CrossHairTargetPos, CrossHairPos, MissileCrossHairPos, targetDistance,
                     minTargetDistance, mCamera, TargetObjects, CrossHairTimer, CrossHairTimerDelay,
                     TargetVisible, No_of_Targets, DropBombsCount, GuidedMissileCount,
                     targetTransform, raycastTransform, HealthValue)
    describeStyle(f, "TextGUISTyle", TextGUISTyle);
    CORVANE_DESCRIBE(f, HelicopterRank, T1, T2, T3, T4)
}

void Helicopter_Weapon_Script::onCreate() {
    mTransform = object().ref();
}

void Helicopter_Weapon_Script::onStart() {
    // Both delays are set here over whatever the described fields held: a rocket salvo each 0.3 s
    // and a gun salvo each 0.1 s at most.
    Bomb_Fire_Delay = 0.3f;
    weapon_Fire_Delay = 0.1f;
    HelicopterRank = AppLevelData::RankOf(AppLevelData::PlayerHelicopter);
    w = screenWidth();
    h = screenHeight();
    CrossHairTex = resources().texture("TargetPoint");
    MissileCrossHairTex = resources().texture("TargetLockedPoint");
    HealthBarTex = resources().texture("GamePlay/HealthBar");
    HealthBarDotTex = resources().texture("GamePlay/HealthDot");
    if (Object* cam = world().find("main_Camera")) mCamera = cam->getComponent<Camera>();
    GetTargetObjects();
}

void Helicopter_Weapon_Script::onUpdate() {
    const float dt = time().deltaTime;
    const Input& in = input();
    // Switched off first in each frame, so a flash lasts until the next update unless FireBullets
    // lights it again below.
    setMuzzleFlash(false);
    // Advanced before the fire checks, so the current frame counts towards the delay.
    weapon_Fire_Timer += dt;
    // The keys are the player's choice (F, B and V unless the controls page says others).
    if (in.anyKey(ControlBindings::KeysIn(world(), "missile", Key::F))) FireMissile();
    Bomb_Fire_Timer += dt;
    if (in.anyKey(ControlBindings::KeysIn(world(), "rockets", Key::B)) || fireRockets)
        FireRockets();
    if (in.anyKey(ControlBindings::KeysIn(world(), "gun", Key::V)) || fireBullets) FireBullets();
    if (timeReached(CrossHairTimerDelay, CrossHairTimer)) {
        CrossHairTimer = 0.f;
        startRoutine(UpdateCrosshair());
    }
    CrossHairTimer += dt;

    if (raycastTransform) {
        RaycastHit hit;
        const Transform& aim = raycastTransform->transform();
        // When the ray hits nothing, the last aim point stays in force.
        if (physics().raycast(aim.position(), aim.forward(), hit)) CrossHairTargetPos = hit.point;
    }
    // Projected after the raycast, so the crosshair shows this frame's aim point.
    if (mCamera) CrossHairPos = mCamera->worldToScreenPoint(CrossHairTargetPos);
}

// Also fixes the total that TargetCountText subtracts from; calling it again in mid-mission would
// restart the destroyed count.
void Helicopter_Weapon_Script::GetTargetObjects() {
    TargetObjects.clear();
    for (Object* o : world().findAllWithTag("target")) TargetObjects.emplace_back(o);
    No_of_Targets = static_cast<int>(TargetObjects.size());
}

void Helicopter_Weapon_Script::UpdateTargetObjects() {
    // A target leaves the list when its object is gone or its tag has become "Finish"; the shorter
    // list is what raises the destroyed count.
    std::erase_if(TargetObjects, [](const Ref<Object>& e) { return !e || e->tag() == "Finish"; });
}

// Flips y from bottom-up to top-down: with h = 1080, a point at 1000 comes out at 80. The caller
// must have checked mCamera.
Vec2 Helicopter_Weapon_Script::screenTopDown(const Vec3& p) const {
    const Vec3 s = mCamera->worldToScreenPoint(p);
    return {s.x, h - s.y};
}

void Helicopter_Weapon_Script::crosshairPass() {
    if (!mCamera) return;
    const Vec2 a{CrossHairPos.x, h - CrossHairPos.y};
    size_t s = 0;
    // One bubble pass: the nearer of each pair moves on, so the nearest ends up last.
    for (size_t i = 0; i + 1 < TargetObjects.size(); ++i) {
        Object* e1 = TargetObjects[i].get();
        Object* e2 = TargetObjects[i + 1].get();
        // A vanished target ends the pass: the list is pruned, and the earlier lock values stay
        // until a later pass gets through.
        if (!e1 || !e2) {
            UpdateTargetObjects();
            return;
        }
        const float d1 = glm::distance(a, screenTopDown(e1->transform().position()));
        const float d2 = glm::distance(a, screenTopDown(e2->transform().position()));
        // With distances 50, 20, 80 the first pair stays and the second swaps, giving 50, 80, 20;
        // targetDistance is 20 after both steps. On a tie the later entry moves on.
        if (d2 <= d1) {
            targetDistance = d2;
        } else {
            std::swap(TargetObjects[i], TargetObjects[i + 1]);
            targetDistance = d1;
        }
        s = i + 1;
    }
    if (TargetObjects.empty()) {
        TargetVisible = false;
        return;
    }
    // After the loop s is the last index, where the nearest target has ended up; with a single
    // target it is still 0.
    Object* selected = TargetObjects[s].get();
    if (!selected) {
        UpdateTargetObjects();
        return;
    }
    // A single target never enters the pair loop, so its distance is measured here.
    if (TargetObjects.size() == 1)
        targetDistance = glm::distance(a, screenTopDown(selected->transform().position()));
    target = selected;
    const Vec3 targetPosition = selected->transform().position();
    MissileCrossHairPos = mCamera->worldToScreenPoint(targetPosition);
    // Terrain hides the target; a building or the helicopter in the way does not.
    RaycastHit hit;
    TargetVisible = !(physics().linecast(mCamera->transform().position(), targetPosition, hit) &&
                      hit.object && hit.object->tag() == "Terrain");
}

Routine Helicopter_Weapon_Script::UpdateCrosshair() {
    // The whole pass runs before the only wait, so the list is never left half-sorted between
    // frames.
    crosshairPass();
    co_await nextFrame();
}

void Helicopter_Weapon_Script::setMuzzleFlash(bool on) {
    for (const Ref<Object>* m : {&gun_Emitter_Object_Right, &gun_Emitter_Object_Left})
        if (*m)
            for (ParticleEmitter* e : (*m)->getComponents<ParticleEmitter>()) e->setEmitting(on);
}

void Helicopter_Weapon_Script::warnOnce(unsigned bit, const char* what) {
    if (warned_ & bit) return;
    warned_ |= bit;
    logWarning(std::string("Helicopter_Weapon_Script on \"") + object().path() + "\": " + what);
}

// Fires one round from each muzzle once the delay has passed. The timer restart, sound and flash
// come before the checks, so a gun without aim or template still sounds and flashes at its normal
// rate.
void Helicopter_Weapon_Script::FireBullets() {
    // Six frames of 1/60 s summed in floats fall a hair short of 0.1 s; the tolerance keeps
    // the gun at six frames rather than seven (the rockets and the crosshair alike).
    if (!timeReached(weapon_Fire_Delay, weapon_Fire_Timer)) return;
    weapon_Fire_Timer = 0.f;
    playSource(gun_Emitter_Object_Right);
    setMuzzleFlash(true);
    if (!raycastTransform) return warnOnce(kNoAim, "no raycastTransform, the gun cannot aim");
    if (!flies(BulletPrefab, "BulletProjectile"))
        return warnOnce(kNoBullet,
                        "BulletPrefab is no template with BulletProjectile and a RigidBody; the "
                        "gun fires nothing");
    // Both rounds take the rotation of the aim, not that of their muzzles.
    const Quat r = raycastTransform->transform().rotation();
    for (const Ref<Object>* m : {&gun_Emitter_Object_Right, &gun_Emitter_Object_Left}) {
        if (*m)
            world().spawn(BulletPrefab, (*m)->transform().position(), r);
        else
            warnOnce(kNoMuzzle, "a gun muzzle is missing, its bullets are not fired");
    }
}

void Helicopter_Weapon_Script::FireRockets() {
    if (!timeReached(Bomb_Fire_Delay, Bomb_Fire_Timer)) return;
    Bomb_Fire_Timer = 0.f;
    // Multiplied on the right, so the quarter turn about y is made in the helicopter's own frame
    // and follows its pitch and roll.
    const Quat r = (mTransform ? mTransform->transform().rotation() : transform().rotation()) *
                   fromEuler(0.f, 90.f, 0.f);
    playSource(RightWeapon);
    playSource(LeftWeapon);
    if (!flies(RocketPrefab, "RocketProjectile"))
        return warnOnce(kNoRocket,
                        "RocketPrefab is no template with RocketProjectile and a RigidBody; the "
                        "pods fire nothing");
    for (const Ref<Object>* pod : {&RightWeapon, &LeftWeapon}) {
        if (*pod)
            world().spawn(RocketPrefab, (*pod)->transform().position(), r);
        else
            warnOnce(kNoPod, "a rocket pod is missing, its rockets are not fired");
    }
}

void Helicopter_Weapon_Script::FireMissile() {
    if (GuidedMissileCount <= 0) return;
    --GuidedMissileCount;
    // A copy of the handle, so switching sides below does not change which tube this shot uses.
    const Ref<Object> tube = isRightMissileTube ? RightMissileTube : LeftMissileTube;
    playSource(tube);
    // Switched before the checks, so a missing tube on one side does not keep the next shot from
    // the other. The count has gone down by then too.
    isRightMissileTube = !isRightMissileTube;
    if (!tube) return warnOnce(kNoTube, "a missile tube is missing, its missile is not fired");
    if (!flies(MissilePrefab, "HomingMissile_Script"))
        return warnOnce(kNoMissile,
                        "MissilePrefab is no template with HomingMissile_Script and a RigidBody; "
                        "no missile is fired");
    const Quat r = mTransform ? mTransform->transform().rotation() : transform().rotation();
    // Missile keeps its earlier value when the spawn yields no object.
    if (Object* copy = world().spawn(MissilePrefab, tube->transform().position(), r))
        Missile = copy;
}

// Takes one call from DropBombsCount and spawns the jet at JetFighter_Position. The jet reads
// CrossHairTargetPos from the object tagged "Player" when it starts, so nothing about the target
// is passed here.
void Helicopter_Weapon_Script::AlliedAttack() {
    if (DropBombsCount <= 0) return;
    --DropBombsCount;
    if (!JetFighter_Position)
        return warnOnce(kNoJetPoint, "no JetFighter_Position, no jet is called");
    if (!AlliedJetFighter_Prefab)
        return warnOnce(kNoJet, "no AlliedJetFighter_Prefab template, no jet is called");
    world().spawn(AlliedJetFighter_Prefab, JetFighter_Position->transform().position(),
                  identityQuat());
}

// Gives the change in health, negative for damage, by exact object name with the "(Clone)" suffix
// included. Renaming a projectile's template without changing this table would make its hits cost
// nothing.
float Helicopter_Weapon_Script::DamageOf(const std::string& name) {
    if (name == "MissilePrefab(Clone)") return -10.f;
    if (name == "GuideMissilePrefab(Clone)") return -5.f;
    if (name == "RocketPrefab(Clone)") return -5.f;
    if (name == "Rifle_Bullet(Clone)") return -3.f;
    return 0.f;
}

void Helicopter_Weapon_Script::onContactBegin(const Collision& c) {
    // Damage is added because it is already negative: a rocket takes a health of 50 to 45.
    if (c.other) HealthValue += DamageOf(c.other->name());
}

std::string Helicopter_Weapon_Script::TargetCountText() const {
    // With 12 targets at the start and 9 still listed, 3 are destroyed.
    const int destroyed = No_of_Targets - static_cast<int>(TargetObjects.size());
    return Strings::Text("hud.targets", {{"destroyed", std::to_string(destroyed)},
                                         {"total", std::to_string(No_of_Targets)}});
}

// Gives the side of the square lock marker in pixels, or 0 when there is no lock to show: target
// hidden, too far from the crosshair, or a helicopter whose rank is not 2.
float Helicopter_Weapon_Script::LockMarkerSide(float sw) const {
    if (!TargetVisible || targetDistance > minTargetDistance || HelicopterRank != 2) return 0.f;
    // Full size (5 % of the width) right under the crosshair, nothing at minTargetDistance.
    const float f = (100.f - targetDistance * (100.f / minTargetDistance)) * 0.0005f;
    // With minTargetDistance 200 and a target 50 away, f is (100 - 25) * 0.0005 = 0.0375, which is
    // 72 pixels on a width of 1920.
    return f * sw;
}

void Helicopter_Weapon_Script::onGui() {
    // Laid out from the screen as it is now, in every pass (a resize takes effect at once).
    const platform::ScreenLayout L(world().screen());
    const float W = L.W(), H = L.H();
    const float SW = screenWidth(), SH = screenHeight();
    // Paired with the popId at the end; an early return between them would leave the id pushed.
    Gui::pushId("hud");

    // The bar and its ten segments, each one a tenth of the health. Where the pause button
    // beside it grows to a finger (a small screen), the bar moves left by as much.
    const Rect pauseDesign = L.place(ControlLayout::Design(ControlLayout::Pause, W, H));
    // How much further left the drawn button reaches than its design: 1800 designed and 1770 drawn
    // give 30. The max keeps the bar from moving right.
    const float pauseGrowth = std::max(
        0.f, pauseDesign.x - ControlLayout::Drawn(ControlLayout::Pause, world().screen()).x);
    const float gw = 0.18f * W, gh = 0.011f * W;
    Rect barRect = L.place({0.77f * W, 0.02f * H, gw, gh});
    barRect.x -= pauseGrowth;
    // Positions inside the group are relative to the bar's corner, so the segments move with it.
    Gui::beginGroup(barRect);
    Gui::drawTexture({0.f, 0.f, 0.96f * gw, gh}, HealthBarTex);
    // A segment shows only above its threshold: health 45 lights five of them (45 > 40), health 40
    // only four.
    for (int k = 0; k < 10; ++k)
        if (HealthValue > 10.f * static_cast<float>(k))
            Gui::drawTexture(
                {(0.03f + 0.09f * static_cast<float>(k)) * gw, 0.17f * gh, 0.09f * gw, 0.04f * gw},
                HealthBarDotTex);
    Gui::endGroup();

    // Set before calcSize below, which measures the text with this style.
    TextGUISTyle.fontSize = AppLevelData::FrameFontSize(40, world().screen());
    // Left of the pause button, which grows to a finger on a small screen.
    const std::string count = TargetCountText();
    Rect countRect = L.place({0.79f * W, 0.048f * H, 0.18f * W, 0.02f * W});
    const float pauseX = ControlLayout::Drawn(ControlLayout::Pause, world().screen()).x;
    // The text stands in the middle of its box (the scene's alignment): where its right end
    // would reach the button, the box moves left by as much.
    const float textRight = countRect.center().x + 0.5f * Gui::calcSize(count, TextGUISTyle).x;
    // With the text ending at 1700 and the limit at 1690, the box moves 10 to the left; text that
    // already fits stays put.
    countRect.x -= std::max(0.f, textRight - (pauseX - 0.01f * W));
    Gui::label(countRect, count, TextGUISTyle);

    // Sized from the real screen width, because CrossHairPos is in screen pixels; half the side is
    // taken off to centre the image, and y is flipped for the top-down display.
    const float c = 0.05f * SW;
    Gui::drawTexture({CrossHairPos.x - c / 2.f, (SH - CrossHairPos.y) - c / 2.f, c, c},
                     CrossHairTex);

    const float m = LockMarkerSide(SW);
    if (m > 0.f)
        Gui::drawTexture(
            {MissileCrossHairPos.x - m / 2.f, (SH - MissileCrossHairPos.y) - m / 2.f, m, m},
            MissileCrossHairTex);
    Gui::popId();
}
