// OpenAL Soft's "wave" driver writes what it mixes to a file: a sound that really plays
// leaves non-silent samples there. Its own program, because OpenAL reads its driver
// configuration once per process.
#include <gtest/gtest.h>
#include <unistd.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/world/World.h"

using namespace platform;

namespace {

// Bytes of the data chunk of a WAV file that are not zero (silence is all zero bytes
// whether the driver writes integers or floats).
size_t loudBytes(const std::string& file, size_t& dataBytes) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    dataBytes = 0;
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0) return 0;
    for (size_t pos = 12; pos + 8 <= b.size();) {
        uint32_t len = uint32_t(b[pos + 4]) | uint32_t(b[pos + 5]) << 8 | uint32_t(b[pos + 6]) << 16 |
                       uint32_t(b[pos + 7]) << 24;
        if (std::memcmp(&b[pos], "data", 4) == 0) {
            const size_t end = std::min(b.size(), pos + 8 + size_t(len));
            dataBytes = end - pos - 8;
            size_t n = 0;
            for (size_t i = pos + 8; i < end; ++i) n += b[i] != 0;
            return n;
        }
        pos += 8 + len + (len & 1);
    }
    return 0;
}

}  // namespace

TEST(WaveOutput, APlayedClipReachesTheOutput) {
    const auto dir = std::filesystem::temp_directory_path() / ("corvane_wave_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string out = (dir / "out.wav").string();
    const std::string conf = (dir / "alsoft.conf").string();
    std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << out << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);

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
        while (s.isPlaying() && std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            world.frame(0.02f);
        }
        EXPECT_FALSE(s.isPlaying()) << "a 0.3 s clip should have ended";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }  // closing the device finishes the file

    size_t dataBytes = 0;
    const size_t loud = loudBytes(out, dataBytes);
    EXPECT_GT(dataBytes, 0u) << out;
    EXPECT_GT(loud, dataBytes / 20) << "the output is silent";
    std::filesystem::remove_all(dir);
}
