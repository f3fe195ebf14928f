/*
 * Checks the WAV reader and writer of AudioClip against byte images built in memory and files on
 * disk. The wav helper assembles a header field by field, so a case can break one property at a
 * time and the parser's message can be matched to it. Samples are also sent through toWav and
 * parseWav and compared, and loadWav is checked for putting the file's path in its errors.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/audio/AudioClip.h"

using namespace platform;

namespace {

// A WAV image with a given header; `dataBytes` < the declared size truncates it.
std::vector<uint8_t> wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                         uint32_t declaredData, uint32_t dataBytes, bool extraChunk = false) {
    std::vector<uint8_t> out;
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(t[i]));
    };
    // WAV numbers are little-endian, lowest byte first: 400 (0x190) is written as 90 01 00 00.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    tag("RIFF");
    // The RIFF size stays zero and the good images must still decode, so the parser may not depend
    // on it.
    u32(0);
    tag("WAVE");
    if (extraChunk) {  // odd-sized chunk: tests the pad byte
        tag("LIST");
        u32(3);
        // Writes four bytes although the chunk declares three: the string's terminating zero
        // serves as the pad byte.
        tag("abc");
    }
    tag("fmt ");
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    u32(rate * channels * bits / 8);
    u16(uint16_t(channels * bits / 8));
    u16(bits);
    tag("data");
    u32(declaredData);
    for (uint32_t i = 0; i < dataBytes; ++i) out.push_back(uint8_t(i * 37 + 1));
    return out;
}

struct WavCase {
    const char* name;
    std::vector<uint8_t> bytes;
    int channels;          // 0: must fail
    size_t frames;
    const char* errorPart; // expected in the message when it fails
};

}  // namespace

TEST(WavParser, DecodesGoodFilesAndNamesTheFault) {
    // A frame holds one 16-bit sample per channel, so 200 mono bytes and 400 stereo bytes both
    // make 100 frames. The float case also has an unusual bit depth, but its message must speak of
    // the encoding.
    const std::vector<WavCase> cases = {
        {"mono", wav(1, 1, 22050, 16, 200, 200), 1, 100, ""},
        {"stereo", wav(1, 2, 44100, 16, 400, 400), 2, 100, ""},
        {"odd chunk before fmt", wav(1, 1, 8000, 16, 20, 20, true), 1, 10, ""},
        {"truncated data", wav(1, 1, 22050, 16, 400, 100), 0, 0, "truncated"},
        {"8-bit", wav(1, 1, 22050, 8, 100, 100), 0, 0, "8-bit"},
        {"float encoding", wav(3, 1, 22050, 32, 400, 400), 0, 0, "encoding"},
        {"five channels", wav(1, 5, 22050, 16, 100, 100), 0, 0, "channels"},
        {"zero rate", wav(1, 1, 0, 16, 100, 100), 0, 0, "sample rate"},
        {"not riff", std::vector<uint8_t>{'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, "RIFF"},
        {"header only", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, 0, 0, "no format chunk"},
        {"empty", {}, 0, 0, "RIFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so that text left by an earlier failure can't satisfy the check.
        std::string error;
        auto clip = AudioClip::parseWav(c.bytes.data(), c.bytes.size(), c.name, error);
        if (c.channels) {
            ASSERT_TRUE(clip) << error;
            EXPECT_EQ(clip->channels(), c.channels);
            EXPECT_EQ(clip->frameCount(), c.frames);
        } else {
            EXPECT_FALSE(clip);
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        }
    }
}

TEST(WavParser, SamplesSurviveARoundTripAndLengthFollowsTheRate) {
    // Takes in both ends of the 16-bit range and the values next to zero, where a slip in sign or
    // byte order would show.
    std::vector<int16_t> samples = {0, 1, -1, 32767, -32768, 1234, -4321, 7};
    AudioClip clip("x", 2, 8, samples);
    const auto bytes = clip.toWav();
    std::string error;
    auto back = AudioClip::parseWav(bytes.data(), bytes.size(), "x", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->samples(), samples);
    EXPECT_EQ(back->sampleRate(), 8);
    EXPECT_FLOAT_EQ(back->length(), 0.5f);  // 4 stereo frames at 8 Hz
}

TEST(WavParser, FileErrorsNameTheFile) {
    std::string error;
    EXPECT_FALSE(AudioClip::loadWav("/nonexistent/dir/Boom.wav", error));
    EXPECT_NE(error.find("/nonexistent/dir/Boom.wav"), std::string::npos);

    const auto dir = std::filesystem::temp_directory_path() / ("corvane_wav_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto file = (dir / "Broken.wav").string();
    auto bytes = wav(1, 1, 22050, 16, 400, 10);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    // The string still holds the first message, which names Boom.wav, so the checks below need
    // this load to have written its own.
    EXPECT_FALSE(AudioClip::loadWav(file, error));
    EXPECT_NE(error.find("Broken.wav"), std::string::npos);
    EXPECT_NE(error.find("truncated"), std::string::npos);
    std::filesystem::remove_all(dir);
}
