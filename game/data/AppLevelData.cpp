/*
 * Holds the stored-progress rules and the process-wide choice of aircraft. Building the single
 * instance creates the rank table as a side effect, and the static functions then read that table
 * directly, so a rank lookup made before the first GetInstance finds nothing. Progress lives in
 * the preference store under "Level", the lock keys and one star key per scene; the recording
 * functions write and save only when a value improves.
 */
#include "game/data/AppLevelData.h"

#include <algorithm>

#include "platform/gui/ScreenLayout.h"

AppLevelData::AppLevelData() {
    HelicoptersRank = std::make_unique<std::unordered_map<std::string, int>>();
    (*HelicoptersRank)["Corvane"] = 1;
    (*HelicoptersRank)["Mi24"] = 2;
}

AppLevelData* AppLevelData::GetInstance() {
    // The function-local static is built on the first call and lives until the program exits, so
    // the raw pointer owns nothing and must not be deleted.
    if (!instance) {
        static AppLevelData theInstance;
        instance = &theInstance;
    }
    return instance;
}

int AppLevelData::GetFontSize(int size, const Screen& screen) {
    if (size <= 0) return 0;
    // Integer division drops the remainder: a 1920x1080 screen with size 20 gives 1080 / 20 = 54.
    return std::min(screen.width, screen.height) / size;
}

int AppLevelData::FrameFontSize(int size, const Screen& screen) {
    const platform::ScreenLayout L(screen);
    return GetFontSize(size, Screen{static_cast<int>(L.W()), static_cast<int>(L.H())});
}

int AppLevelData::RankOf(const std::string& aircraft) {
    if (!HelicoptersRank) return 0;
    auto it = HelicoptersRank->find(aircraft);
    return it == HelicoptersRank->end() ? 0 : it->second;
}

void AppLevelData::ApplyFirstStart(Prefs& prefs) {
    // A missing key reads as "true" and so counts as a first start. Once "false" is stored, later
    // calls return here, so an unlocked Mi-24 is not locked again.
    if (prefs.getString(FIRST_START_KEY, "true") != "true") return;
    prefs.setString(FIRST_START_KEY, "false");
    prefs.setInt(F16_LOCKED_KEY, 1);
    prefs.setInt(MI24_LOCKED_KEY, 1);
    prefs.save();
}

bool AppLevelData::RecordMissionWon(Prefs& prefs, int buildIndex) {
    const int level = prefs.getInt("Level", 1);
    // Replaying an earlier mission must not lower progress: with "Level" at 4, winning build index
    // 2 compares 4 >= 3 and writes nothing. Winning index 3 at "Level" 3 stores 4 and clears the
    // Mi-24 lock in the same save.
    if (level >= buildIndex + 1) return false;
    prefs.setInt("Level", buildIndex + 1);
    if (buildIndex == 3) prefs.setInt(MI24_LOCKED_KEY, 0);
    prefs.save();
    return true;
}

int AppLevelData::StarsFor(float seconds, float health, float parTime) {
    // Both limits are inclusive: exactly 50 health at exactly the par time earns 1 + 1 + 1 = 3.
    return 1 + (health >= 50.f ? 1 : 0) + (seconds <= parTime ? 1 : 0);
}

int AppLevelData::RecordStars(Prefs& prefs, const std::string& scene, int stars) {
    const int best = prefs.getInt(StarsKey(scene), 0);
    if (stars <= best) return best;
    prefs.setInt(StarsKey(scene), stars);
    prefs.save();
    return stars;
}

bool AppLevelData::IsMissionOpen(const Prefs& prefs, int mission) {
    return mission <= prefs.getInt("Level", 1);
}

void AppLevelData::PrepareMission(const Prefs* prefs) {
    // The rank table must exist before RankOf is asked below; without it every aircraft would rank
    // 0 and each selection would fall back to the Corvane.
    GetInstance();
    // The store selects every aircraft it shows, locked or not, and leaving it by the back
    // key keeps that selection: only an unlocked one is flown.
    const bool mi24Locked = !prefs || prefs->getInt(MI24_LOCKED_KEY, 1) != 0;
    if (RankOf(PlayerHelicopter) == 0 || (PlayerHelicopter == MI24_HELI_KEY && mi24Locked))
        PlayerHelicopter = CORVANE_HELI_KEY;
}

void AppLevelData::describeStatics(Fields& f) {
    CORVANE_DESCRIBE(f, FIRST_START_KEY, SHOW_LOADING_KEY, PLAYER_HELI_KEY, CORVANE_HELI_KEY,
                     MI24_HELI_KEY, F16_HELI_KEY, F16_LOCKED_KEY, MI24_LOCKED_KEY, EnemyCount,
                     PlayerHelicopter)
    if (!HelicoptersRank) return;
    // An unordered_map has no fixed iteration order, so the ranks may be listed in any sequence.
    for (const auto& [name, rank] : *HelicoptersRank) {
        int r = rank;  // shown, not set: the table is the game's own
        const std::string key = "HelicoptersRank." + name;
        f(key.c_str(), r);
    }
}
