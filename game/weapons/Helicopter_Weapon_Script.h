#pragma once
// Every weapon of the player helicopter, on its root object (tagged "Player"): the target
// list and the crosshair lock, the gun, the rocket pods, the two guided missiles, the call
// of the allied jet, and the helicopter's damage from enemy projectiles.
//
// Each frame the aim ray from `raycastTransform` sets the aim point `CrossHairTargetPos`
// that bullets, rockets and the jet read once when they are spawned; the crosshair routine
// locks the target nearest the crosshair on screen into the process-wide `target`, which
// the guided missile takes when it ignites. Destroyed enemies call UpdateTargetObjects.
#include <string>
#include <vector>

#include "platform/gui/GuiStyle.h"
#include "platform/render/Texture.h"
#include "platform/world/Script.h"

namespace platform {
class Camera;
}  // namespace platform

class Helicopter_Weapon_Script : public platform::Script {
    CORVANE_COMPONENT(Helicopter_Weapon_Script)

    platform::Ref<platform::Object> mTransform;
    platform::Ref<platform::Object> gun_Emitter_Object_Right;
    platform::Ref<platform::Object> gun_Emitter_Object_Left;
    platform::Ref<platform::Object> GunRaycast;
    platform::TemplateRef bullet_Impact_Prefab;
    float weapon_Fire_Delay = 0.f;
    float weapon_Fire_Timer = 0.f;
    float Bomb_Fire_Delay = 0.1f;
    float Bomb_Fire_Timer = 0.f;
    platform::Ref<platform::Object> RightMissileTube;
    platform::Ref<platform::Object> LeftMissileTube;
    platform::Ref<platform::Object> RightWeapon;
    platform::Ref<platform::Object> LeftWeapon;
    bool isRightMissileTube = true;
    platform::TemplateRef MissilePrefab;
    platform::TemplateRef RocketPrefab;
    platform::TemplateRef BulletPrefab;
    platform::Ref<platform::Object> Missile;
    int LifeTimeBullet = 6;
    platform::TemplateRef AlliedJetFighter_Prefab;
    platform::Ref<platform::Object> JetFighter_Position;
    float w = 0.f;
    float h = 0.f;
    platform::TextureHandle CrossHairTex;
    platform::Vec3 CrossHairTargetPos{0.f};
    platform::Vec3 CrossHairPos{0.f};
    platform::TextureHandle MissileCrossHairTex;
    platform::Vec3 MissileCrossHairPos{0.f};
    /// The locked target; process-wide, so it outlives the mission that locked it.
    inline static platform::Ref<platform::Object> target;
    float targetDistance = 0.f;
    float minTargetDistance = 4000.f;
    platform::Ref<platform::Camera> mCamera;
    std::vector<platform::Ref<platform::Object>> TargetObjects;
    float CrossHairTimer = 0.f;
    float CrossHairTimerDelay = 0.01f;
    bool TargetVisible = false;
    int No_of_Targets = 0;
    int DropBombsCount = 1;
    int GuidedMissileCount = 2;
    platform::Ref<platform::Object> targetTransform;
    platform::Ref<platform::Object> raycastTransform;
    platform::TextureHandle HealthBarTex;
    platform::TextureHandle HealthBarDotTex;
    float HealthValue = 100.f;
    platform::GuiStyle TextGUISTyle;
    /// Raised by the touch trackers while a finger holds the gun or rocket zone.
    inline static bool fireBullets = false;
    inline static bool fireRockets = false;
    int HelicopterRank = 0;
    platform::AssetRef T1{platform::AssetKind::Texture};
    platform::AssetRef T2{platform::AssetKind::Texture};
    platform::AssetRef T3{platform::AssetKind::Texture};
    platform::AssetRef T4{platform::AssetKind::Texture};

    void describe(platform::Fields& f) override;
    static void describeStatics(platform::Fields& f);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onContactBegin(const platform::Collision& c) override;

    /// Builds the target list from the objects tagged "target" (once, on the first frame).
    void GetTargetObjects();
    /// Drops every entry that no longer exists or carries the tag "Finish".
    void UpdateTargetObjects();
    /// One bubble pass over the target list, then waits a frame.
    platform::Routine UpdateCrosshair();

    void FireBullets();
    void FireRockets();
    void FireMissile();
    void AlliedAttack();

    /// What a touch by an object of this name does to the health (0 for anything else).
    static float DamageOf(const std::string& name);

private:
    void setMuzzleFlash(bool on);
    /// The projection of a world point by mCamera, y measured down from the top.
    platform::Vec2 screenTopDown(const platform::Vec3& world) const;
    /// One log line the first time a weapon lacks a part it needs.
    void warnOnce(unsigned bit, const char* what);
    unsigned warned_ = 0;
};
