// The flight and the weapons against the game's design figures, once without a settings
// file and once with one that holds every player setting at its default: the defaults
// must change nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/heli/TouchTracker.h"
#include "tests/game/heli/HeliFlight.h"
#include "tests/game/weapons/WeaponRange.h"

using namespace platform;

namespace {

struct SettingsFile {
    const char* name;
    const char* text;  // "" for no file
};

const SettingsFile kFiles[] = {
    {"Absent", ""},
    {"AtTheDefaults",
     R"({"tiltSensitivity": 1, "invertClimb": false, "tiltNeutral": [0, -0.5, -0.85],
                          "effectsVolume": 1, "musicVolume": 1, "controlHints": true,
                          "targetBrackets": true, "convoyClock": true})"},
};

class DefaultSettings : public ::testing::TestWithParam<SettingsFile> {
  protected:
    // Returns the run with a hook that puts this parameter's settings file into the data
    // directory. The hook is called after this method has returned, so it captures its own copy of
    // the text.
    GameRun with(GameRun run) const {
        const std::string text = GetParam().text;
        run.options = [text](AppOptions& o) {
            if (text.empty()) return;
            // Opening the stream creates the file but not its directory.
            std::filesystem::create_directories(o.dataDir);
            std::ofstream(std::filesystem::path(o.dataDir) / "settings.json") << text;
        };
        return run;
    }
};

}  // namespace

TEST_P(DefaultSettings, HoldingForwardForThreeSecondsCoversAbout120MetresAndTheTiltClimbs) {
    GameHarness h(with(heliFlight()));
    h.input().setAcceleration({0.f, -0.5f, 0.f});
    // This frame lets the flight take the resting hold as its neutral, which the climb below is
    // measured from.
    h.frames(1);
    const Vec3 start = h.object("Corvane").transform().position();
    h.input().fingerDown(4, h.centreOf(zones::forward(h.W(), h.H())));
    // Three seconds at 60 frames a second, so 120 m is an average of 40 m/s, the start from rest
    // included.
    h.frames(180);
    EXPECT_NEAR(glm::length(h.object("Corvane").transform().position() - start), 120.f, 3.f);
    // Tipped 0.2 g from the start reading: the climb input is exactly that lean.
    h.input().setAcceleration({0.1f, -0.3f, 0.f});
    h.frames(2);
    EXPECT_FLOAT_EQ(flightModel(h).SliderInput, -0.3f - -0.5f);
    EXPECT_FLOAT_EQ(flightModel(h).MouseInputHorizontal, 0.1f);
}

TEST_P(DefaultSettings, TheGunFiresEverySixFramesAndTheRocketsEveryEighteenAt60Fps) {
    // The first entry spells out the tuple type, which the second, in bare braces, takes over.
    for (const auto& [copy, key, period] :
         {std::tuple{"Bullet(Clone)", Key::V, 6}, {"RocketProjectile(Clone)", Key::B, 18}}) {
        SCOPED_TRACE(copy);
        GameHarness h(with(weaponRange()));
        h.frames(30);
        SpawnWatch watch(h, copy);
        // Discards the copies already present, so that only those fired from here on count.
        watch.fresh();
        std::vector<int> at;
        h.input().keyEvent(key, true);
        // The gun gets 19 frames, with shots at 0, 6, 12 and 18; the rockets get 55, with shots at
        // 0, 18, 36 and 54. Four shots fit only if the first comes in the very frame the key goes
        // down.
        for (int i = 0; i < 3 * period + 1; ++i) {
            h.frame();
            if (!watch.fresh().empty()) at.push_back(i);
        }
        ASSERT_EQ(at.size(), 4u);
        for (size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], period);
    }
}

INSTANTIATE_TEST_SUITE_P(SettingsFile, DefaultSettings, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<SettingsFile>& i) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold only letters, digits or underscores.
                             return std::string(i.param.name);
                         });
