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

#include "game/Prelude.h"
#include "platform/assets/Texture.h"

class Helicopter_Weapon_Script : public GameScript {
    CORVANE_COMPONENT(Helicopter_Weapon_Script)

    Ref<Object> mTransform;
    Ref<Object> gun_Emitter_Object_Right;
    Ref<Object> gun_Emitter_Object_Left;
    Ref<Object> GunRaycast;
    TemplateRef bullet_Impact_Prefab;
    float weapon_Fire_Delay = 0.f;
    float weapon_Fire_Timer = 0.f;
    float Bomb_Fire_Delay = 0.1f;
    float Bomb_Fire_Timer = 0.f;
    Ref<Object> RightMissileTube;
    Ref<Object> LeftMissileTube;
    Ref<Object> RightWeapon;
    Ref<Object> LeftWeapon;
    bool isRightMissileTube = true;
    TemplateRef MissilePrefab;
    TemplateRef RocketPrefab;
    TemplateRef BulletPrefab;
    Ref<Object> Missile;
    int LifeTimeBullet = 6;
    TemplateRef AlliedJetFighter_Prefab;
    Ref<Object> JetFighter_Position;
    float w = 0.f;
    float h = 0.f;
    platform::TextureHandle CrossHairTex;
    Vec3 CrossHairTargetPos{0.f};
    Vec3 CrossHairPos{0.f};
    platform::TextureHandle MissileCrossHairTex;
    Vec3 MissileCrossHairPos{0.f};
    /// The locked target; process-wide, so it outlives the mission that locked it.
    inline static Ref<Object> target;
    float targetDistance = 0.f;
    float minTargetDistance = 4000.f;
    Ref<Camera> mCamera;
    std::vector<Ref<Object>> TargetObjects;
    float CrossHairTimer = 0.f;
    float CrossHairTimerDelay = 0.01f;
    bool TargetVisible = false;
    int No_of_Targets = 0;
    int DropBombsCount = 1;
    int GuidedMissileCount = 2;
    Ref<Object> targetTransform;
    Ref<Object> raycastTransform;
    platform::TextureHandle HealthBarTex;
    platform::TextureHandle HealthBarDotTex;
    float HealthValue = 100.f;
    GuiStyle TextGUISTyle;
    /// Raised by the touch trackers while a finger holds the gun or rocket zone.
    inline static bool fireBullets = false;
    inline static bool fireRockets = false;
    int HelicopterRank = 0;
    AssetRef T1{AssetKind::Texture};
    AssetRef T2{AssetKind::Texture};
    AssetRef T3{AssetKind::Texture};
    AssetRef T4{AssetKind::Texture};

    // The textures are loaded on the first frame, not set by scenes, so they are not listed.
    void describe(Fields& f) override;
    CORVANE_STATICS(Helicopter_Weapon_Script, target, fireBullets, fireRockets)

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onContactBegin(const Collision& c) override;
    /// The combat HUD: health bar, target count, crosshair and, for rank 2, the lock marker.
    void onGui() override;

    /// Builds the target list from the objects tagged "target" (once, on the first frame).
    void GetTargetObjects();
    /// Drops every entry that no longer exists or carries the tag "Finish".
    void UpdateTargetObjects();
    /// One bubble pass over the target list, then waits a frame.
    Routine UpdateCrosshair();

    void FireBullets();
    void FireRockets();
    void FireMissile();
    void AlliedAttack();

    /// The target count line, "Targets (destroyed-total)".
    std::string TargetCountText() const;
    /// Side of the lock marker in pixels for a screen width; 0 when it is not drawn.
    float LockMarkerSide(float screenWidth) const;

    /// What a touch by an object of this name does to the health (0 for anything else).
    static float DamageOf(const std::string& name);

  private:
    void crosshairPass();
    void setMuzzleFlash(bool on);
    /// The projection of a world point by mCamera, y measured down from the top.
    Vec2 screenTopDown(const Vec3& world) const;
    /// One log line the first time a weapon lacks a part it needs.
    void warnOnce(unsigned bit, const char* what);
    unsigned warned_ = 0;
};
