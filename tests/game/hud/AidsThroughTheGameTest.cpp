// The aids as a player meets them, through the executable: an input script in, world dumps,
// the settings file and what the speakers get (OpenAL Soft's wave driver) out. The range
// is reached from Mission 1, which picks the helicopter, by the script's scene command.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/RunGame.h"
#include "tests/support/WaveFile.h"

using json = nlohmann::json;
using testsupport::runGame;
using testsupport::ScratchDir;

namespace {

const json* objectNamed(const json& dump, const std::string& name) {
    for (const json& o : dump["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

json readDump(const std::string& file) {
    std::ifstream in(file);
    json d = json::parse(in, nullptr, false);
    EXPECT_FALSE(d.is_discarded()) << file;
    return d;
}

const json& component(const json& dump, const std::string& object, const std::string& type) {
    static const json none;
    const json* o = objectNamed(dump, object);
    EXPECT_NE(o, nullptr) << object;
    return o && o->at("components").contains(type) ? o->at("components").at(type) : none;
}

/// The sample rate of a WAV file's format chunk (0 when there is none).
unsigned sampleRate(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t pos = 12; pos + 16 <= b.size();) {
        const uint32_t len = uint32_t(b[pos + 4]) | uint32_t(b[pos + 5]) << 8 |
                             uint32_t(b[pos + 6]) << 16 | uint32_t(b[pos + 7]) << 24;
        if (std::memcmp(&b[pos], "fmt ", 4) == 0)
            return uint32_t(b[pos + 12]) | uint32_t(b[pos + 13]) << 8 |
                   uint32_t(b[pos + 14]) << 16 | uint32_t(b[pos + 15]) << 24;
        pos += 8 + len + (len & 1);
    }
    return 0;
}

/// Power at `hz` in a stretch of a mono signal (Goertzel), per sample.
double powerAt(const std::vector<float>& x, size_t from, size_t n, double hz, double rate) {
    const double w = 2.0 * M_PI * hz / rate, c = 2.0 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (size_t i = from; i < from + n && i < x.size(); ++i) {
        const double s0 = x[i] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return (s1 * s1 + s2 * s2 - c * s1 * s2) / double(n * n);
}

/// The strongest stand-out of the warning's 1250 Hz over its neighbourhood (1000 and
/// 1500 Hz) in any tenth of a second of what was heard.
double warningToneStandOut(const std::string& wav) {
    const testsupport::WaveData w = testsupport::readWave(wav);
    const unsigned rate = sampleRate(wav);
    EXPECT_GT(w.dataBytes, 0u) << "the wave driver wrote nothing";
    if (!rate || !w.channels) return 0.0;
    std::vector<float> mono(w.samples.size() / w.channels, 0.f);
    for (size_t i = 0; i < mono.size() * w.channels; ++i) mono[i / w.channels] += w.samples[i];
    const size_t block = rate / 10;
    double best = 0.0;
    for (size_t at = 0; at + block <= mono.size(); at += block / 2) {
        const double tone = powerAt(mono, at, block, 1250.0, rate);
        const double around =
            0.5 * (powerAt(mono, at, block, 1000.0, rate) + powerAt(mono, at, block, 1500.0, rate));
        if (tone > 1e-9) best = std::max(best, tone / (around + 1e-12));
    }
    return best;
}

}  // namespace

TEST(AidsThroughTheGame, ArrowsWarningAndHitInTheDumps) {
    ScratchDir dir("aids");
    const std::string homing = dir.file("homing.json"), after = dir.file("after.json");
    const std::string script =
        "f1 scene AidsRange\n0.8 dump " + homing + "\n3 dump " + after + "\n";
    const auto r = runGame(
        {"--headless", "--scene", "Mission1", "--seed", "1", "--fixed-dt", "0.0166667", "--window",
         "1280x720", "--assets", CORVANE_ASSET_DIR, "--data-dir", (dir.path() / "data").string(),
         "--seconds", "3.1", "--input", dir.file("input.txt", script)},
        dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const json a = readDump(homing), b = readDump(after);
    ASSERT_EQ(a["scene"]["name"], "AidsRange");

    // While the missile homes: the warning, and an arrow for each target off the screen.
    EXPECT_EQ(component(a, "MissionAids", "MissileWarning")["active"], true);
    EXPECT_EQ(component(a, "MissionAids", "MissileWarning")["homing"], 1);
    const json& arrows = component(a, "MissionAids", "TargetArrows");
    struct Case {
        const char* target;
        float low, high;  // heading, degrees clockwise from up
        bool leftHalf;
    };
    const Case cases[] = {{"TargetLeft", 225, 315, true},
                          {"TargetRight", 45, 135, false},
                          {"TargetBehind", 175, 185, false},
                          {"TargetBehindLeft", 185, 270, true},
                          {"TargetBehindRight", 90, 175, false}};
    ASSERT_EQ(arrows["arrowTargets"].size(), std::size(cases)) << "all but the target ahead";
    for (const Case& c : cases) {
        size_t i = 0;
        while (i < arrows["arrowTargets"].size() && arrows["arrowTargets"][i] != c.target) ++i;
        ASSERT_LT(i, arrows["arrowTargets"].size()) << c.target;
        const float heading = arrows["arrowHeadings"][i], x = arrows["arrowCentres"][i][0];
        EXPECT_GE(heading, c.low) << c.target;
        EXPECT_LE(heading, c.high) << c.target;
        if (c.target != std::string("TargetBehind")) {
            EXPECT_EQ(x < 640.f, c.leftHalf) << c.target;
        }
    }

    // After the burst: 10 health gone, the warning off, one hit felt and faded.
    EXPECT_EQ(component(b, "Corvane", "Helicopter_Weapon_Script")["HealthValue"], 90);
    EXPECT_EQ(component(b, "MissionAids", "MissileWarning")["active"], false);
    EXPECT_EQ(component(b, "MissionAids", "HitFeedback")["hits"], 1);
    EXPECT_EQ(component(b, "MissionAids", "HitFeedback")["flash"], 0);
    EXPECT_EQ(component(b, "main_Camera", "ViewJolt")["intensity"], 0);
}

TEST(AidsThroughTheGame, TheHintsShowAtTheStartOfMissionOneUnlessSwitchedOff) {
    struct Case {
        const char* settings;
        size_t hints;
    };
    const Case cases[] = {
        {"", 5}, {R"({"controlHints": true})", 5}, {R"({"controlHints": false})", 0}};
    for (const Case& c : cases) {
        ScratchDir dir("hints");
        if (*c.settings) std::ofstream(dir.path() / "data" / "settings.json") << c.settings;
        const std::string dump = dir.file("hints.json");
        const auto r = runGame(
            {"--headless", "--scene", "Mission1", "--seed", "1", "--assets", CORVANE_ASSET_DIR,
             "--data-dir", (dir.path() / "data").string(), "--seconds", "2", "--dump", dump},
            dir.path());
        ASSERT_EQ(r.status, 0) << r.err;
        const json d = readDump(dump);
        const json& hints = component(d, "ControlHints", "ControlHints");
        EXPECT_EQ(hints["shown"].size(), c.hints) << c.settings;
    }
}

TEST(AidsThroughTheGame, TheHintsNameTheControlsOfTheInputInUse) {
    // A tap in the middle of the screen (no zone there) is a player on a touch screen; a key
    // one on a keyboard. The hints then name only that device's controls.
    struct Case {
        const char* script;
        const char* fly;
    };
    const Case cases[] = {
        {"# no input\n", "HOLD TO FLY: KEY W / PAD A"},
        {"0.2 touch 5 down 0.5 0.4\n0.3 touch 5 up\n", "HOLD TO FLY"},
        {"0.2 touch 5 down 0.5 0.4\n0.3 touch 5 up\n0.5 key J down\n0.6 key J up\n",
         "HOLD TO FLY: KEY W"},
    };
    for (const Case& c : cases) {
        ScratchDir dir("hintkinds");
        const std::string dump = dir.file("hints.json");
        const auto r =
            runGame({"--headless", "--scene", "Mission1", "--seed", "1", "--assets",
                     CORVANE_ASSET_DIR, "--data-dir", (dir.path() / "data").string(), "--seconds",
                     "1.5", "--dump", dump, "--input", dir.file("input.txt", c.script)},
                    dir.path());
        ASSERT_EQ(r.status, 0) << r.err;
        const json d = readDump(dump);
        const json& shown = component(d, "ControlHints", "ControlHints")["shown"];
        ASSERT_EQ(shown.size(), 5u) << c.script;
        EXPECT_EQ(shown[0], c.fly) << c.script;
    }
}

TEST(AidsThroughTheGame, TheWarningToneIsHeardWhileAMissileHomes) {
    auto hear = [](const std::string& script) {
        ScratchDir dir("tone");
        const std::string out = (dir.path() / "out.wav").string();
        const std::string conf =
            dir.file("alsoft.conf", "[general]\ndrivers=wave\n[wave]\nfile=" + out + "\n");
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
        const auto r = runGame(
            {"--scene", "Mission1", "--seed", "1", "--fixed-dt", "0.0166667", "--window", "320x180",
             "--assets", CORVANE_ASSET_DIR, "--data-dir", (dir.path() / "data").string(),
             "--seconds", "4", "--input", dir.file("input.txt", script)},
            dir.path(), true);
        unsetenv("ALSOFT_CONF");
        unsetenv("ALSOFT_DRIVERS");
        EXPECT_EQ(r.status, 0) << r.err;
        return warningToneStandOut(out);
    };
    // The range's missile homes from 0.2 s after the switch until it bursts about 1.5 s
    // later; Mission 1's first seconds bring no missile. OpenAL mixes what plays when its
    // thread gets to it: frames of a fixed length make the homing last at least as long as
    // its 90 frames take to run, on a busy machine too, and the runs go on after the burst.
    const double homing = hear("f1 scene AidsRange\n");
    const double calm = hear("# hands off\n");
    EXPECT_GT(homing, 1000.0) << "the 1250 Hz beeps stand out of what is heard";
    EXPECT_LT(calm, 200.0) << "the rotor and the music alone";
}
