#pragma once
// The few values that outlive a scene: the names of the stored keys, the aircraft names,
// the aircraft chosen for the next mission, the rank table and the soldier counter.
// Every field is process-wide and keeps its value across scene loads.
#include <memory>
#include <string>
#include <unordered_map>

#include "game/Prelude.h"

class AppLevelData {
  public:
    inline static AppLevelData* instance = nullptr;
    inline static std::string FIRST_START_KEY = "first_start";
    inline static std::string SHOW_LOADING_KEY = "showloading";
    inline static std::string PLAYER_HELI_KEY = "player_helicopter";
    inline static std::string CORVANE_HELI_KEY = "Corvane";
    inline static std::string MI24_HELI_KEY = "Mi24";
    inline static std::string F16_HELI_KEY = "F16";
    inline static std::string F16_LOCKED_KEY = "F16_locked";
    inline static std::string MI24_LOCKED_KEY = "mi24_locked";
    /// Absent until the instance is constructed.
    inline static std::unique_ptr<std::unordered_map<std::string, int>> HelicoptersRank;
    inline static int EnemyCount = 0;
    inline static std::string PlayerHelicopter = "";
    // The dump shows every value above but the instance, and each rank as
    // "HelicoptersRank.<aircraft>" once the table exists.
    CORVANE_STATICS_DESCRIBED(AppLevelData)

    /// The one instance; the first call builds it and with it the rank table.
    static AppLevelData* GetInstance();
    /// min(screen width, screen height) / size in whole pixels. A size of 0 or less has
    /// no meaning and gives 0 rather than a division by zero.
    static int GetFontSize(int size, const Screen& screen);
    /// GetFontSize of the screen's 16:9 frame (ScreenLayout): the text of a screen keeps
    /// its size with the pieces it is written on; the same as GetFontSize at 16:9.
    static int FrameFontSize(int size, const Screen& screen);

    /// Rank of an aircraft: 1 or 2, or 0 when the table has no entry (or does not exist).
    static int RankOf(const std::string& aircraft);

    // The stored-progress rules; each caller performs them at the moment its own step says.
    /// On the main menu's first frame: the first start writes the markers and the locks.
    static void ApplyFirstStart(Prefs& prefs);
    /// A mission with build index B was won: raise "Level" to B + 1 if it is lower (and
    /// unlock the Mi-24 after mission 3), then save. Returns true when anything was written.
    static bool RecordMissionWon(Prefs& prefs, int buildIndex);
    /// The stored key of a mission's best rating: "stars_Mission3".
    static std::string StarsKey(const std::string& scene) { return "stars_" + scene; }
    /// The rating of a win, one to three stars: one for the win, one for `health` left at 50
    /// or more, one for a win within the mission's `parTime` seconds of play.
    static int StarsFor(float seconds, float health, float parTime);
    /// Keeps the better of the stored rating and `stars` (saving only when it rose) and
    /// returns the best.
    static int RecordStars(Prefs& prefs, const std::string& scene, int stars);
    /// Mission N may be started when N <= "Level" (default 1).
    static bool IsMissionOpen(const Prefs& prefs, int mission);
    /// Before a mission scene's creation steps: the record exists, and a selection without
    /// a rank (the empty name, or "F16") or a locked Mi-24 (its lock int in `prefs` not 0;
    /// 1 when absent, or with no store) becomes the Corvane, so one helicopter flies and a
    /// locked aircraft never does.
    static void PrepareMission(const Prefs* prefs);

  private:
    AppLevelData();
};
