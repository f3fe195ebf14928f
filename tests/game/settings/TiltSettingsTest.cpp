// The player's tilt settings through the executable, as a player meets them: a settings
// file in the data directory, accelerometer lines of an input script, the helicopter in
// the world dump. The defaults must leave Mission 1 flying and firing exactly as it does
// without any settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/support/DumpRun.h"

using nlohmann::json;
using testsupport::ScratchDir;

namespace {

struct GameOutcome {
    json dump;
    json settingsAfter;  // settings.json as the run left it
    std::vector<std::string> dataFiles;
};

// `settings`: the text of settings.json before the run ("" for none); `dataDir`: a data
// directory that outlives the run (a game started again), else one of its own.
GameOutcome run(const std::string& script, const std::string& settings, int frames,
                const std::string& scene = "Mission1", const std::filesystem::path& dataDir = {}) {
    ScratchDir dir("tilt");
    const auto data = dataDir.empty() ? dir.path() / "data" : dataDir;
    if (!settings.empty()) std::ofstream(data / "settings.json") << settings;
    GameOutcome out;
    out.dump = testsupport::runToDump(scene, script, frames, data, dir);
    out.settingsAfter = json::parse(testsupport::slurp(data / "settings.json"), nullptr, false);
    for (const auto& e : std::filesystem::directory_iterator(data))
        out.dataFiles.push_back(e.path().filename());
    return out;
}

const json& object(const json& dump, const std::string& path) {
    return testsupport::dumpedObject(dump, path);
}

const json& flight(const json& dump) {
    return object(dump, "Corvane")["components"]["Helicopter_Script"];
}

// Flies, turns, climbs and fires: tilt both ways, the forward zone, gun and rockets.
const char* const kFlyAndFire =
    "0 accel 0 -0.5 -0.85\n"
    "f1 key W down\n"
    "f20 accel 0.15 -0.35 -0.85\n"
    "f60 key V down\n"
    "f90 accel -0.2 -0.6 -0.85\n"
    "f120 key B down\n"
    "f150 key V up\n"
    "f170 accel 0 -0.5 -0.85\n"
    "f200 key B up\n";

const char* const kDefaults =
    R"({"tiltSensitivity": 1, "invertClimb": false, "tiltNeutral": [0, -0.5, -0.85],
        "effectsVolume": 1, "musicVolume": 1, "controlHints": true,
        "targetBrackets": true, "convoyClock": true})";

}  // namespace

TEST(TiltSettings, AtTheirDefaultsMissionOneFliesAndFiresExactlyAsWithoutASettingsFile) {
    const GameOutcome absent = run(kFlyAndFire, "", 240);
    const GameOutcome defaults = run(kFlyAndFire, kDefaults, 240);
    ASSERT_TRUE(absent.dump.is_object() && defaults.dump.is_object());
    EXPECT_EQ(absent.dump, defaults.dump) << "the same world, bit for bit";
    // The run really flew and fired, and a setting that differs shows in the same run.
    const GameOutcome still = run("0 accel 0 -0.5 -0.85\n", "", 2);
    EXPECT_NE(object(absent.dump, "Corvane")["position"],
              object(still.dump, "Corvane")["position"]);
    EXPECT_LT(absent.dump["statics"].value("Helicopter_Weapon_Script.HealthValue", 0.0), 1e9);
    const GameOutcome sensitive = run(kFlyAndFire, R"({"tiltSensitivity": 1.5})", 240);
    EXPECT_NE(object(sensitive.dump, "Corvane")["position"],
              object(absent.dump, "Corvane")["position"]);
    // The file the game leaves lists every setting at its default.
    for (const char* key : {"tiltSensitivity", "invertClimb", "tiltNeutral", "effectsVolume",
                            "musicVolume", "controlHints", "targetBrackets", "convoyClock"})
        EXPECT_EQ(absent.settingsAfter[key], json::parse(kDefaults)[key]) << key;
    EXPECT_FALSE(absent.dump["prefs"].contains("tiltSensitivity"))
        << "never among the stored progress";
}

TEST(TiltSettings, SensitivityInvertAndTheCalibratedHoldShapeWhatTheFlightModelReads) {
    // The mission takes its neutral y on its first frame from the calibrated reading; then
    // the phone leans. The flight model's turn input is the x reading, its climb input the
    // y reading less the neutral one.
    struct Case {
        const char* what;
        const char* settings;
        float startX, startY, leanX, leanY;  // raw readings, g
        double turn, climb;                  // what the flight model reads
    };
    const Case cases[] = {
        {"defaults", "", 0.f, -0.5f, 0.1f, -0.4f, 0.1, 0.1},
        {"twice as sensitive", R"({"tiltSensitivity": 2})", 0.f, -0.5f, 0.1f, -0.4f, 0.2, 0.2},
        {"half as sensitive", R"({"tiltSensitivity": 0.5})", 0.f, -0.5f, 0.1f, -0.4f, 0.05, 0.05},
        {"climb inverted", R"({"invertClimb": true})", 0.f, -0.5f, 0.1f, -0.4f, 0.1, -0.1},
        {"calibrated to a hold tipped right and back", R"({"tiltNeutral": [0.2, -0.8, -0.5]})",
         0.2f, -0.8f, 0.3f, -0.7f, 0.1, 0.1},
        {"that hold held still flies straight", R"({"tiltNeutral": [0.2, -0.8, -0.5]})", 0.2f,
         -0.8f, 0.2f, -0.8f, 0.0, 0.0},
        {"the same hold without calibration turns", "", 0.2f, -0.8f, 0.2f, -0.8f, 0.2, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string script = "0 accel " + std::to_string(c.startX) + " " +
                                   std::to_string(c.startY) + " -0.5\nf30 accel " +
                                   std::to_string(c.leanX) + " " + std::to_string(c.leanY) +
                                   " -0.5\n";
        const GameOutcome r = run(script, c.settings, 40);
        const json& f = flight(r.dump);
        EXPECT_NEAR(f["MouseInputHorizontal"].get<double>(), c.turn, 1e-5);
        EXPECT_NEAR(f["SliderInput"].get<double>(), c.climb, 1e-5);
    }
}

TEST(TiltSettings, ACorruptSettingsFileIsKeptAsideAndTheGameFliesOnTheDefaults) {
    const char* const script = "0 accel 0.1 -0.5 -0.85\n";
    const GameOutcome clean = run(script, "", 30);
    const GameOutcome corrupt = run(script, R"({"tiltSensitivity": 2, "invertClimb": tru)", 30);
    EXPECT_EQ(flight(corrupt.dump), flight(clean.dump));
    EXPECT_NE(
        std::find(corrupt.dataFiles.begin(), corrupt.dataFiles.end(), "settings.json.corrupt-1"),
        corrupt.dataFiles.end())
        << "the damaged file is kept for the player to look at";
    EXPECT_EQ(corrupt.settingsAfter.value("tiltSensitivity", 0.0), 1.0)
        << "a fresh file with the defaults";
}

TEST(TiltSettings, WhatThePlayerSetsOnTheScreenFliesTheNextGame) {
    ScratchDir keep("tilt-restart");
    const auto data = keep.path() / "data";
    // On the main menu at 1280 x 720: the gear, the sensitivity's plus four times (x 2), the
    // invert switch, back.
    const char* const onTheScreen =
        "f10 mouse down 0.95 0.0733\nf11 mouse up 0.95 0.0733\n"
        "f14 mouse down 0.8 0.2422\nf15 mouse up 0.8 0.2422\nf16 mouse down 0.8 0.2422\nf17 mouse "
        "up 0.8 0.2422\n"
        "f18 mouse down 0.8 0.2422\nf19 mouse up 0.8 0.2422\nf20 mouse down 0.8 0.2422\nf21 mouse "
        "up 0.8 0.2422\n"
        "f24 mouse down 0.66 0.3311\nf25 mouse up 0.66 0.3311\n"
        "f28 mouse down 0.5 0.8716\nf29 mouse up 0.5 0.8716\n";
    const GameOutcome menu = run(onTheScreen, "", 40, "MainMenu", data);
    EXPECT_EQ(menu.settingsAfter["tiltSensitivity"], 2.0);
    EXPECT_EQ(menu.settingsAfter["invertClimb"], true);
    // The next game: the phone leans 0.1 g right and 0.1 g towards the player.
    const GameOutcome flown =
        run("0 accel 0 -0.5 -0.85\nf30 accel 0.1 -0.4 -0.85\n", "", 40, "Mission1", data);
    EXPECT_NEAR(flight(flown.dump)["MouseInputHorizontal"].get<double>(), 0.2, 1e-5)
        << "twice the turn";
    EXPECT_NEAR(flight(flown.dump)["SliderInput"].get<double>(), -0.2, 1e-5)
        << "twice the climb, the other way";
}
