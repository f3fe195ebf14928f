// OpenAL Soft's "wave" driver writes what it mixes to a file: a sound that really plays
// leaves non-silent samples there. Its own program, because OpenAL reads its driver
// configuration once per process.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/app/App.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Camera.h"
#include "platform/world/World.h"
#include "tests/support/WaveFile.h"

using namespace platform;

namespace {

// A wave-driver output for this process: one file in one folder for every test, since
// OpenAL reads its configuration once per process.
std::string useWaveOutput(std::filesystem::path& dir) {
    dir = std::filesystem::temp_directory_path() / ("corvane_wave_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string out = (dir / "out.wav").string();
    const std::string conf = (dir / "alsoft.conf").string();
    std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << out << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    return out;
}

AudioClipHandle sine(float seconds) {
    std::vector<int16_t> s(static_cast<size_t>(22050 * seconds));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = int16_t(12000 * std::sin(2.0 * M_PI * 440.0 * double(i) / 22050.0));
    return std::make_shared<AudioClip>("sine", 1, 22050, std::move(s));
}

// One source at `where` heard by a listener on the main camera at the origin, facing +z
// (right is +x), in a world with the app's engine systems on a real output. Returns the
// energy of each output channel.
std::vector<double> hear(const std::string& out, const Vec3& where) {
    {
        std::unique_ptr<AudioDevice> device;
        World world;
        auto systems = createEngineSystems(world, false, device);
        EXPECT_FALSE(device->isNull()) << "the wave driver did not open";
        Object& cam = world.createObject("main_Camera");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>();
        Object& speaker = world.createObject("Speaker");
        speaker.transform().setPosition(where);
        auto& s = speaker.addComponent<AudioSource>();
        s.spatial = true;
        s.minDistance = 1.f;
        s.maxDistance = 500.f;
        s.setClip(sine(0.4f));
        world.runCreationSteps();
        world.frame(0.02f);  // the listener takes its place
        s.play();
        const auto start = std::chrono::steady_clock::now();
        while (s.isPlaying() &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            world.frame(0.02f);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        world.clear();
        systems.clear();
    }  // closing the device finishes the file
    return testsupport::channelEnergy(testsupport::readWave(out));
}

}  // namespace

// Where a sound is, by what comes out: a source to the listener's left is louder on the
// left channel, one to the right on the right; a near one louder than a far one.
TEST(WaveOutput, PositionalSoundPansAndFallsOffWithDistance) {
    std::filesystem::path dir;
    const std::string out = useWaveOutput(dir);
    const auto left = hear(out, {-5, 0, 0});
    const auto right = hear(out, {5, 0, 0});
    const auto nearby = hear(out, {0, 0, 2});
    const auto far = hear(out, {0, 0, 80});
    ASSERT_GE(left.size(), 2u) << "a stereo output";
    ASSERT_EQ(right.size(), left.size());
    EXPECT_GT(left[0], 2.0 * left[1]) << "left of the listener: the left channel";
    EXPECT_GT(right[1], 2.0 * right[0]) << "right of the listener: the right channel";
    auto total = [](const std::vector<double>& e) {
        double t = 0;
        for (double v : e) t += v;
        return t;
    };
    EXPECT_GT(total(nearby), 0.0);
    EXPECT_GT(total(nearby), 10.0 * total(far)) << "2 m against 80 m";
    std::filesystem::remove_all(dir);
}

TEST(WaveOutput, APlayedClipReachesTheOutput) {
    std::filesystem::path dir;
    const std::string out = useWaveOutput(dir);

    {
        auto device = AudioDevice::open();
        ASSERT_FALSE(device->isNull()) << "the wave driver did not open";
        World world;
        AudioSystem audio(world, *device);
        std::vector<int16_t> sine(22050 * 3 / 10);
        for (size_t i = 0; i < sine.size(); ++i)
            sine[i] = int16_t(12000 * std::sin(2.0 * M_PI * 440.0 * double(i) / 22050.0));
        auto& s = world.createObject("Speaker").addComponent<AudioSource>();
        s.setClip(std::make_shared<AudioClip>("sine", 1, 22050, std::move(sine)));
        s.play();
        ASSERT_TRUE(s.isPlaying());
        const auto start = std::chrono::steady_clock::now();
        while (s.isPlaying() &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            world.frame(0.02f);
        }
        EXPECT_FALSE(s.isPlaying()) << "a 0.3 s clip should have ended";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }  // closing the device finishes the file

    const testsupport::WaveData heard = testsupport::readWave(out);
    EXPECT_GT(heard.dataBytes, 0u) << out;
    EXPECT_GT(heard.loudBytes, heard.dataBytes / 20) << "the output is silent";
    std::filesystem::remove_all(dir);
}
