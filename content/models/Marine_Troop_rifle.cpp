// The rifleman: the common figure with a rifle in the right hand; "LaunchPoint" is at the
// muzzle.
#include "SoldierBody.h"
#include "modelkit/RecipeMain.h"

using namespace soldier;

void buildModel(Model& m) {
    Rig rig = body(m);
    Part& rifle = rig.armRight->child("Rifle", {0.f, -0.62f, 0.05f});
    rifle.box({0.f, 0.f, 0.25f}, {0.05f, 0.08f, 0.75f}, kGunmetal);
    rifle.box({0.f, -0.07f, 0.1f}, {0.04f, 0.12f, 0.06f}, kGunmetal);
    rifle.box({0.f, 0.f, -0.15f}, {0.05f, 0.1f, 0.25f}, kWoodDark);
    rifle.point("LaunchPoint", {0.f, 0.f, 0.63f});
    commonClips(m);
    // Rifle to the shoulder, aimed along +z, with a short recoil each 0.4 s.
    m.clip("Fire_standing")
        .rotate("Arm_Right", {0.f, 0.2f, 0.25f, 0.4f},
                {{-80, 0, 0}, {-80, 0, 0}, {-86, 0, 0}, {-80, 0, 0}})
        .rotate("Arm_Left", {0.f, 0.4f}, {{-75, -35, 0}, {-75, -35, 0}})
        .rotate("Torso", {0.f, 0.2f, 0.25f, 0.4f},
                {{0, -10, 0}, {0, -10, 0}, {-3, -10, 0}, {0, -10, 0}});
    deathClip(m, "Die_knocked_backward", 0.f);
}
