#pragma once
// A mission played from its start by a checked-in input script (written by the pilot tool,
// build/pilot), replayed through the executable: the script may only touch and tilt, and
// the run must end in the expected mission state with the expected stored "Level".
//
// One table row per script:
//   const ScriptedMission kRows[] = {
//       {"Mission1", CORVANE_TEST_DIR "/Mission1-win.txt", 3, ScriptedMission::kCompleted, 2},
//       {"Mission1", CORVANE_TEST_DIR "/Mission1-lose.txt", 3, ScriptedMission::kFailed, 1},
//   };
//   TEST_P(MyScripts, EndAsExpected) { expectScriptedOutcome(GetParam()); }
//
// The frame time is the one the pilot tool plays with by default (0.0166667 s) and the
// screen its default 1280 x 720; the seed is the row's.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/RunGame.h"

namespace testsupport {

struct ScriptedMission {
    static constexpr int kCompleted = 2;
    static constexpr int kFailed = 3;
    std::string scene;   ///< the scene the run starts with
    std::string script;  ///< the input script
    uint64_t seed = 3;
    int gameState = kCompleted;  ///< GamePlayGUI.gameState when the script ends
    int level = 2;               ///< "Level" in prefs.json afterwards (1: nothing stored)
    /// What the player plays with: touches and tilt, the desktop's mouse alone, or the
    /// keyboard alone; the script may hold only that device's events (and tilt for the
    /// first two).
    enum Device { kTouch, kMouse, kKeys } device = kTouch;
};

/// The row's name for a test table: "Mission1_win" from ".../Mission1-win.txt".
inline std::string scriptedMissionName(const ::testing::TestParamInfo<ScriptedMission>& info) {
    std::string s = std::filesystem::path(info.param.script).stem().string();
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
}

/// Every event line of a script, without its time: only the device's own events (touches
/// and tilt, the mouse and tilt, or keys) and the final quit are a player's input.
inline void expectPlayerInputOnly(const std::string& script,
                                  ScriptedMission::Device device = ScriptedMission::kTouch) {
    std::istringstream in(slurp(script));
    std::string line;
    int n = 0, events = 0;
    bool quit = false;
    while (std::getline(in, line)) {
        ++n;
        const auto hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string at, command;
        if (!(words >> at >> command)) continue;
        ++events;
        EXPECT_FALSE(quit) << script << ":" << n << ": an event after the quit";
        if (command == "quit")
            quit = true;
        else if (device == ScriptedMission::kKeys)
            EXPECT_EQ(command, "key") << script << ":" << n;
        else
            EXPECT_TRUE(command == (device == ScriptedMission::kMouse ? "mouse" : "touch") ||
                        command == "accel")
                << script << ":" << n << ": \"" << command
                << "\" is not the player's device or a tilt";
    }
    EXPECT_GT(events, 0) << script << " holds no events";
    EXPECT_TRUE(quit) << script << " does not end with quit";
}

/// Replays the row's script through the executable and returns the world dump of its end.
inline nlohmann::json replayScriptedMission(const ScriptedMission& m, const ScratchDir& dir) {
    const std::string dump = (dir.path() / "end.json").string();
    const RunResult r =
        runGame({"--headless", "--scene", m.scene, "--seed", std::to_string(m.seed), "--fixed-dt",
                 "0.0166667", "--window", "1280x720", "--assets", CORVANE_ASSET_DIR, "--data-dir",
                 (dir.path() / "data").string(), "--input", m.script, "--dump", dump},
                dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    nlohmann::json j = nlohmann::json::parse(slurp(dump), nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << "no dump from " << m.script << "\n" << r.err;
    return j;
}

inline void expectScriptedOutcome(const ScriptedMission& m) {
    SCOPED_TRACE(m.script);
    ASSERT_TRUE(std::filesystem::exists(m.script)) << m.script;
    expectPlayerInputOnly(m.script, m.device);
    ScratchDir dir("scripted");
    const nlohmann::json end = replayScriptedMission(m, dir);
    if (end.is_discarded()) return;
    EXPECT_EQ(end["scene"]["name"], m.scene);
    EXPECT_EQ(end["statics"]["GamePlayGUI.gameState"], m.gameState);
    // In the accomplished dialog the world goes on; in the failed one time stands still.
    EXPECT_EQ(end["timeScale"], m.gameState == ScriptedMission::kCompleted ? 1 : 0);
    // What the game stored, read from the file itself.
    const auto prefsFile = dir.path() / "data" / "prefs.json";
    const nlohmann::json prefs = nlohmann::json::parse(
        std::filesystem::exists(prefsFile) ? slurp(prefsFile) : "{}", nullptr, false);
    ASSERT_FALSE(prefs.is_discarded()) << prefsFile;
    const int level = prefs.contains("Level") ? prefs["Level"].get<int>() : 1;
    EXPECT_EQ(level, m.level) << prefs.dump();
}

}  // namespace testsupport
