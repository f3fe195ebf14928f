// The air-strike button's tone, by what comes out of the speakers: OpenAL Soft's "wave"
// driver writes what it mixes to a file. A click on the button plays the locked tone; the
// same clip played once more at full level afterwards is the yardstick. The click's burst
// must carry 0.7² of the yardstick's energy. Its own program, because OpenAL reads its
// driver configuration once per process.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "game/data/AppLevelData.h"
#include "game/mission/GamePlayGUI.h"
#include "game/weapons/Helicopter_Weapon_Script.h"
#include "platform/audio/AudioSource.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Offscreen.h"
#include "tests/support/WaveFile.h"

using namespace platform;

namespace {

constexpr int kRate = 44100;

std::string useWaveOutput(std::filesystem::path& dir) {
    dir = std::filesystem::temp_directory_path() /
          ("corvane_strike_wave_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string out = (dir / "out.wav").string();
    const std::string conf = (dir / "alsoft.conf").string();
    std::ofstream(conf) << "[general]\ndrivers=wave\nfrequency=" << kRate
                        << "\n[wave]\nfile=" << out << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    return out;
}

/// Energies of the stretches of sound between silences of at least `gap` seconds, the
/// channels summed.
std::vector<double> bursts(const testsupport::WaveData& w, double gap) {
    std::vector<double> out;
    const size_t quiet = static_cast<size_t>(gap * kRate);
    size_t silent = quiet;
    for (size_t i = 0; w.channels && i + w.channels <= w.samples.size(); i += w.channels) {
        float v = 0.f;
        for (unsigned c = 0; c < w.channels; ++c) v += w.samples[i + c];
        if (std::abs(v) > 1e-4f) {
            if (silent >= quiet) out.push_back(0.0);
            silent = 0;
            out.back() += double(v) * v;
        } else {
            ++silent;
        }
    }
    return out;
}

/// Frames in step with the wall clock, so that the output mixes what the frames started.
void frames(GameHarness& h, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        h.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
}

}  // namespace

TEST(AirStrikeSound, TheButtonPlaysTheLockedToneAtSevenTenthsOfFullLevel) {
    std::filesystem::path dir;
    const std::string out = useWaveOutput(dir);
    testsupport::useOffscreenVideo();
    {
        GameRun run("AirStrikeSound");
        run.headless = false;  // a real output
        run.beforeStart = [] {
            AppLevelData::GetInstance();
            AppLevelData::PlayerHelicopter = "Mi24";  // rank 2: the air-strike button shows
        };
        // Any mission flies the Mi-24 only once it is unlocked.
        run.options = [](platform::AppOptions& o) {
            std::filesystem::create_directories(o.dataDir);
            std::ofstream(o.dataDir + "/prefs.json") << R"({"mi24_locked": 0})";
        };
        GameHarness h(run);
        ASSERT_EQ(h.startStatus(), 0);
        frames(h, 0.3);
        auto& gui = h.component<GamePlayGUI>("MissionGUI");
        ASSERT_EQ(gui.HelicopterRank, 2);
        const Rect b = gui.DropBombBtnRect;
        h.click({b.x + b.width / 2.f, b.y + b.width / 2.f});
        EXPECT_EQ(h.component<Helicopter_Weapon_Script>("Mi24").DropBombsCount, 0)
            << "the button was clicked";
        frames(h, 1.2);  // the 0.62 s tone, then silence
        h.component<AudioSource>("MissionGUI").playOneShot(gui.TargetLockedClip, 1.f);
        frames(h, 1.2);
    }  // closing the device finishes the file
    const testsupport::WaveData w = testsupport::readWave(out);
    ASSERT_GT(w.channels, 0u) << out;
    const std::vector<double> b = bursts(w, 0.25);
    ASSERT_EQ(b.size(), 2u) << "the click's tone, then the yardstick";
    ASSERT_GT(b[1], 0.0);
    EXPECT_NEAR(b[0] / b[1], 0.49, 0.03) << "energy goes with the square of the volume";
    std::filesystem::remove_all(dir);
}
