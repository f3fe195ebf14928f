// The music and the two volumes as they are heard: the executable in a window (SDL's
// offscreen driver) mixing into OpenAL Soft's wave driver, its output file read back.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "game/mission/GamePlayGUI.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RunGame.h"
#include "tests/support/WaveFile.h"

using testsupport::runGame;
using testsupport::ScratchDir;

namespace {

// Mean power of what the game played in `seconds` of `scene` with these settings.
double heard(const std::string& scene, const std::string& settings, double seconds = 2.0) {
    ScratchDir dir("music");
    const std::string out = (dir.path() / "out.wav").string();
    const std::string conf =
        dir.file("alsoft.conf", "[general]\ndrivers=wave\n[wave]\nfile=" + out + "\n");
    if (!settings.empty()) std::ofstream(dir.path() / "data" / "settings.json") << settings;
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    const testsupport::RunResult r = runGame(
        {"--scene", scene, "--seed", "1", "--window", "320x180", "--assets", CORVANE_ASSET_DIR,
         "--data-dir", (dir.path() / "data").string(), "--seconds", std::to_string(seconds),
         "--input", dir.file("input.txt", "0 accel 0 -0.5 -0.85\n")},
        dir.path(), true);
    unsetenv("ALSOFT_CONF");
    unsetenv("ALSOFT_DRIVERS");
    EXPECT_EQ(r.status, 0) << r.err;
    const testsupport::WaveData w = testsupport::readWave(out);
    EXPECT_GT(w.dataBytes, 0u) << "the wave driver wrote nothing: " << r.err;
    return testsupport::powerAfterOnset(w);
}

}  // namespace

TEST(MusicVolume, TheMenuMusicIsHeardAndOnlyTheMusicVolumeTurnsItDown) {
    // The main menu plays nothing but its music until a button is pressed.
    const double full = heard("MainMenu", "");
    EXPECT_GT(full, 1e-4) << "the menu music plays";
    const double quarter = heard("MainMenu", R"({"musicVolume": 0.25})");
    // Gain scales the amplitude: a quarter of it is a sixteenth of the power.
    EXPECT_GT(quarter, full / 16 * 0.5);
    EXPECT_LT(quarter, full / 16 * 2.0);
    EXPECT_EQ(heard("MainMenu", R"({"musicVolume": 0})"), 0.0) << "no music at all";
    const double noEffects = heard("MainMenu", R"({"effectsVolume": 0})");
    EXPECT_GT(noEffects, full * 0.5) << "the music is no effect";
}

TEST(MusicVolume, InAMissionTheEffectsVolumeTakesTheEffectsAndTheMusicVolumeTheMusic) {
    const double both = heard("Mission1", "");
    const double effectsOnly = heard("Mission1", R"({"musicVolume": 0})");
    const double musicOnly = heard("Mission1", R"({"effectsVolume": 0})");
    EXPECT_GT(effectsOnly, 1e-5) << "the rotor and the rest without music";
    EXPECT_GT(musicOnly, 1e-5) << "the mission music without effects";
    EXPECT_LT(effectsOnly, both);
    EXPECT_LT(musicOnly, both);
    EXPECT_EQ(heard("Mission1", R"({"musicVolume": 0, "effectsVolume": 0})"), 0.0) << "silence";
}

TEST(MusicVolume, EveryMissionsMusicIsMusicToTheVolumes) {
    int missions = 0;
    for (int n = 1; n <= 8; ++n) {
        const std::string scene = "Mission" + std::to_string(n);
        if (!std::filesystem::exists(std::string(CORVANE_ASSET_DIR) + "/scenes/" + scene + ".json"))
            continue;
        SCOPED_TRACE(scene);
        ++missions;
        GameHarness h(scene);
        h.frames(1);
        const auto* gui = h.world().findComponent<GamePlayGUI>();
        ASSERT_NE(gui, nullptr);
        const auto* source = gui->object().getComponent<platform::AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->clip.path, "Sounds/MissionMusicLoop");
        EXPECT_TRUE(source->music);
        EXPECT_TRUE(source->isPlaying());
    }
    EXPECT_GE(missions, 1);
}
