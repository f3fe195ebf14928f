#pragma once
// The fixture WeaponRange through the game harness: the armed Corvane hovering over a flat
// field with three targets ahead (in the open, behind a hill, behind a building).
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/data/AppLevelData.h"
#include "game/weapons/Helicopter_Weapon_Script.h"
#include "tests/support/GameHarness.h"

inline GameRun weaponRange(float dt = 1.f / 60.f) {
    GameRun run("WeaponRange", dt);
    run.beforeStart = [] {
        AppLevelData::GetInstance();
        AppLevelData::PlayerHelicopter = "Corvane";
    };
    return run;
}

inline Helicopter_Weapon_Script& weapons(GameHarness& h) {
    return h.component<Helicopter_Weapon_Script>("Corvane");
}

/// Copies of a template that appeared since the last call, by their creation order.
class SpawnWatch {
  public:
    SpawnWatch(GameHarness& h, std::string name) : h_(h), name_(std::move(name)) {}
    std::vector<platform::Object*> fresh() {
        std::vector<platform::Object*> out;
        for (platform::Object* o : h_.world().objects())
            if (o->name() == name_ && seen_.insert(o->order()).second) out.push_back(o);
        return out;
    }

  private:
    GameHarness& h_;
    std::string name_;
    std::set<uint64_t> seen_;
};

/// Every live object of that name.
inline std::vector<platform::Object*> copiesOf(GameHarness& h, const std::string& name) {
    std::vector<platform::Object*> out;
    for (platform::Object* o : h.world().objects())
        if (o->name() == name && !o->isRemoved()) out.push_back(o);
    return out;
}
