/*
 * Builds a soldier as a tree of named joints and adds the clips that turn them. The pelvis carries
 * the legs and torso, and the torso carries the head and arms, so moving the pelvis moves the
 * whole figure. A recipe calls body first, hangs its weapon on an arm from the returned Rig, then
 * adds clips. Clips find joints by name, so a renamed node must be renamed in the clips too.
 */
#pragma once
// The infantry figure both soldier recipes share: rigid parts hung from pivots at the hips,
// shoulders and neck, feet on y = 0, facing +z. Clips animate the pivots.
#include "modelkit/Model.h"
#include "modelkit/Palette.h"

namespace soldier {

using namespace modelkit;
using namespace modelkit::palette;

// Borrowed pointers to nodes created through the model; nothing here frees them.
struct Rig {
    Part* pelvis;
    Part* torso;
    Part* armRight;
    Part* armLeft;
};

inline Rig body(Model& m) {
    m.setBudget(600);
    Part& pelvis = m.root("Pelvis", {0.f, 0.95f, 0.f});
    pelvis.box({0.f, 0.f, 0.f}, {0.34f, 0.18f, 0.2f}, kOliveDark);
    for (int side : {1, -1}) {
        // The hip is at 0.95 - 0.05 = 0.90 and the sole 0.91 below it, within 0.01 of the ground.
        // A new leg length needs a new pelvis height, also in the clips.
        Part& leg = pelvis.child(side > 0 ? "Leg_Right" : "Leg_Left", {side * 0.1f, -0.05f, 0.f});
        leg.box({0.f, -0.43f, 0.f}, {0.14f, 0.8f, 0.16f}, kOlive);
        leg.box({0.f, -0.86f, 0.05f}, {0.15f, 0.1f, 0.26f}, kRubber);  // boot
    }
    Part& torso = pelvis.child("Torso", {0.f, 0.08f, 0.f});
    torso.wedge({0.f, 0.28f, 0.f}, {0.4f, 0.56f, 0.24f}, {0.46f, 0.26f}, 0.f, kOlive);
    torso.box({0.f, 0.3f, 0.f}, {0.42f, 0.3f, 0.28f}, kCloth);  // webbing
    Part& head = torso.child("Head", {0.f, 0.6f, 0.f});
    head.box({0.f, 0.1f, 0.01f}, {0.18f, 0.2f, 0.2f}, kSkin);
    head.sphere({0.f, 0.17f, 0.f}, {0.14f, 0.09f, 0.15f}, 8, 3, kOliveDark);  // helmet
    Rig rig{&pelvis, &torso, nullptr, nullptr};
    for (int side : {1, -1}) {
        Part& arm = torso.child(side > 0 ? "Arm_Right" : "Arm_Left", {side * 0.27f, 0.5f, 0.f});
        arm.box({0.f, -0.3f, 0.f}, {0.11f, 0.62f, 0.12f}, kOlive);
        // The hand is centred 0.64 below the shoulder; the rifle recipe mounts its weapon at -0.62
        // to sit in it.
        arm.box({0.f, -0.64f, 0.f}, {0.09f, 0.08f, 0.09f}, kSkin);
        (side > 0 ? rig.armRight : rig.armLeft) = &arm;
    }
    return rig;
}

/// The clips every soldier has: "Idle" (the default) and "Walk".
inline void commonClips(Model& m) {
    m.clip("Idle")
        .rotate("Torso", {0.f, 1.f, 2.f}, {{0, 0, 0}, {2, 3, 0}, {0, 0, 0}})
        .rotate("Arm_Right", {0.f, 2.f}, {{-10, 0, 0}, {-10, 0, 0}})
        .rotate("Arm_Left", {0.f, 2.f}, {{-10, 0, 0}, {-10, 0, 0}});
    // Each track ends on its first key, so the 0.7 s cycle repeats without a jump. Arms swing
    // against the leg on their side, and the pelvis rises 0.04 as the legs pass each other. Move
    // keys are positions, not offsets, hence the repeated 0.95.
    m.clip("Walk")
        .rotate("Leg_Right", {0.f, 0.35f, 0.7f}, {{-30, 0, 0}, {30, 0, 0}, {-30, 0, 0}})
        .rotate("Leg_Left", {0.f, 0.35f, 0.7f}, {{30, 0, 0}, {-30, 0, 0}, {30, 0, 0}})
        .rotate("Arm_Right", {0.f, 0.35f, 0.7f}, {{20, 0, 0}, {-20, 0, 0}, {20, 0, 0}})
        .rotate("Arm_Left", {0.f, 0.35f, 0.7f}, {{-20, 0, 0}, {20, 0, 0}, {-20, 0, 0}})
        .move("Pelvis", {0.f, 0.175f, 0.35f, 0.525f, 0.7f},
              {{0, 0.95f, 0}, {0, 0.99f, 0}, {0, 0.95f, 0}, {0, 0.99f, 0}, {0, 0.95f, 0}});
}

/// A fall onto the back, ending still: `name` is the game's clip name for it.
inline void deathClip(Model& m, const char* name, float twist) {
    m.clip(name)
        .rotate("Pelvis", {0.f, 0.25f, 0.7f, 1.0f},
                {{0, 0, 0}, {20, twist, 0}, {85, twist, 0}, {90, twist, 0}})
        .move("Pelvis", {0.f, 0.25f, 0.7f, 1.0f},
              {{0, 0.95f, 0}, {0, 0.9f, -0.3f}, {0, 0.25f, -0.9f}, {0, 0.15f, -1.0f}})
        .rotate("Arm_Right", {0.f, 0.5f, 1.0f}, {{0, 0, 0}, {-120, 0, 30}, {-150, 0, 40}})
        .rotate("Arm_Left", {0.f, 0.5f, 1.0f}, {{0, 0, 0}, {-110, 0, -30}, {-160, 0, -45}})
        .rotate("Leg_Right", {0.f, 0.6f, 1.0f}, {{0, 0, 0}, {-30, 0, 0}, {-10, 0, 5}})
        .rotate("Leg_Left", {0.f, 0.6f, 1.0f}, {{0, 0, 0}, {-50, 0, 0}, {-20, 0, -5}});
}

}  // namespace soldier
