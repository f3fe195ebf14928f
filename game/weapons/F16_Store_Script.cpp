/*
 * Compares names once, at creation, and deactivates an object that is not selected.
 */
#include "game/weapons/F16_Store_Script.h"

#include "game/data/AppLevelData.h"

void F16_Store_Script::onCreate() {
    if (AppLevelData::PlayerHelicopter != object().name()) object().setActive(false);
}
