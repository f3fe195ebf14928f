// The rocket soldier: the common figure with a launch tube; "LaunchPoint" is at the tube's
// front. It fires kneeling.
#include "SoldierBody.h"
#include "modelkit/RecipeMain.h"

using namespace soldier;

// Adds a launcher to the shared figure, then its clips. The tube hangs from the torso, so arm keys
// never disturb its aim.
void buildModel(Model& m) {
    Rig rig = body(m);
    Part& tube = rig.torso->child("Launcher", {0.18f, 0.58f, 0.f});
    tube.cylinder({0.f, 0.f, 0.1f}, 0.09f, 1.2f, 8, kOliveDark, {90, 0, 0});
    tube.cylinder({0.f, 0.f, 0.72f}, 0.12f, 0.12f, 8, kEnemyRed, {90, 0, 0});
    tube.box({0.f, -0.12f, 0.2f}, {0.04f, 0.14f, 0.05f}, kGunmetal);
    tube.point("LaunchPoint", {0.f, 0.f, 0.8f});
    commonClips(m);
    // Reaches the kneeling pose at 0.3 s and holds it to 2 s. Pelvis keys are positions, so they
    // start at the rest height 0.95 and drop to 0.6.
    m.clip("Rocket_Fire_Position")
        .move("Pelvis", {0.f, 0.3f, 2.f}, {{0, 0.95f, 0}, {0, 0.6f, 0}, {0, 0.6f, 0}})
        .rotate("Leg_Right", {0.f, 0.3f, 2.f}, {{0, 0, 0}, {-80, 0, 0}, {-80, 0, 0}})
        .rotate("Leg_Left", {0.f, 0.3f, 2.f}, {{0, 0, 0}, {30, 0, 0}, {30, 0, 0}})
        .rotate("Arm_Right", {0.f, 0.3f, 2.f}, {{0, 0, 0}, {-100, 0, 0}, {-100, 0, 0}})
        .rotate("Arm_Left", {0.f, 0.3f, 2.f}, {{0, 0, 0}, {-90, -30, 0}, {-90, -30, 0}});
    deathClip(m, "MRG_Daying_on_back", 25.f);
}
