#pragma once
// The fixture AidsRange through the game harness: the armed Corvane hovering with its chase
// camera, targets ahead, left, right and behind it, a launcher missile 150 m ahead homing
// on it, the mission GUI and the aids.
#include <string>
#include <vector>

#include "game/data/AppLevelData.h"
#include "game/hud/HitFeedback.h"
#include "game/hud/MissileWarning.h"
#include "game/hud/TargetArrows.h"
#include "game/hud/ViewJolt.h"
#include "game/weapons/Helicopter_Weapon_Script.h"
#include "platform/gui/GuiSystem.h"
#include "tests/support/GameHarness.h"

inline GameRun aidsRange(float dt = 1.f / 60.f) {
    GameRun run("AidsRange", dt);
    run.beforeStart = [] {
        AppLevelData::GetInstance();
        AppLevelData::PlayerHelicopter = "Corvane";
    };
    return run;
}

template <class T>
T& aid(GameHarness& h) {
    return h.component<T>("MissionAids");
}

/// The rectangles the last paint pass drew with this texture.
inline std::vector<platform::Rect> drawnWith(GameHarness& h, const std::string& path) {
    std::vector<platform::Rect> out;
    platform::TextureHandle t = h.app().resources().texture(path);
    for (const auto& q : h.world().service<platform::GuiSystem>()->drawList().quads)
        if (t && q.texture == t) out.push_back(platform::Rect(q.rect));
    return out;
}
