/*
 * Checks how audio clips are read from memory and from disk, and that failures say what went
 * wrong. WAV input is either built byte by byte, so that single header fields can be made bad, or
 * written by the clip's own `toWav`. The Ogg test has no reference file: it synthesises a tone,
 * lets the external encoder compress it and loads the result. As lossy coding changes samples, it
 * compares layout, length and measured pitch instead. Tests that touch the disk work in temp
 * directories named after the process id and remove them at the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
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
    auto u32 = [&](uint32_t v) {
        // Lowest byte first, as RIFF requires: 22050 is 0x5622 and becomes 22 56 00 00.
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    tag("RIFF");
    // The RIFF size stays 0 even in the images that must decode, so the parser may not depend on
    // it.
    u32(0);
    tag("WAVE");
    if (extraChunk) {  // odd-sized chunk: tests the pad byte
        tag("LIST");
        u32(3);
        // `tag` copies four bytes, so the string's terminating zero becomes the pad after the 3
        // declared bytes. A reader that skips only 3 would look for the next chunk one byte too
        // early.
        tag("abc");
    }
    tag("fmt ");
    // Size of the fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    // Bytes per second, then bytes per frame: 16-bit stereo at 44100 gives 176400 and 4.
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
    int channels;  // 0: must fail
    size_t frames;
    const char* errorPart;  // expected in the message when it fails
};

}  // namespace

TEST(WavParser, DecodesGoodFilesAndNamesTheFault) {
    // Expected frames are data bytes / (channels * 2): 200 / 2 = 100 for mono, 400 / 4 = 100 for
    // stereo, 20 / 2 = 10 for the odd chunk. The float row also has an unusual bit depth, but its
    // message must speak of the encoding.
    const std::vector<WavCase> cases = {
        {"mono", wav(1, 1, 22050, 16, 200, 200), 1, 100, ""},
        {"stereo", wav(1, 2, 44100, 16, 400, 400), 2, 100, ""},
        {"odd chunk before fmt", wav(1, 1, 8000, 16, 20, 20, true), 1, 10, ""},
        {"truncated data", wav(1, 1, 22050, 16, 400, 100), 0, 0, "truncated"},
        {"8-bit", wav(1, 1, 22050, 8, 100, 100), 0, 0, "8-bit"},
        {"float encoding", wav(3, 1, 22050, 32, 400, 400), 0, 0, "encoding"},
        {"five channels", wav(1, 5, 22050, 16, 100, 100), 0, 0, "channels"},
        {"zero rate", wav(1, 1, 0, 16, 100, 100), 0, 0, "sample rate"},
        {"not riff", std::vector<uint8_t>{'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0,
         "RIFF"},
        {"header only",
         {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'},
         0,
         0,
         "no format chunk"},
        {"empty", {}, 0, 0, "RIFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // For the empty row `data()` may be null, so the size has to be checked before a byte is
        // read.
        auto clip = AudioClip::parseWav(c.bytes.data(), c.bytes.size(), c.name, error);
        if (c.channels) {
            // The checks below dereference the clip, so a null one ends the test here, skipping
            // the remaining rows.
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
    // Includes both ends of the 16-bit range and small negatives, where a slip in sign or byte
    // order would show.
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
    EXPECT_FALSE(AudioClip::load("/nonexistent/dir/Boom.wav", error));
    EXPECT_NE(error.find("/nonexistent/dir/Boom.wav"), std::string::npos);

    const auto dir =
        std::filesystem::temp_directory_path() / ("corvane_wav_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto file = (dir / "Broken.wav").string();
    // Declares 400 data bytes but holds 10. The message must carry both the parser's reason and
    // the file name.
    auto bytes = wav(1, 1, 22050, 16, 400, 10);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    EXPECT_FALSE(AudioClip::load(file, error));
    EXPECT_NE(error.find("Broken.wav"), std::string::npos);
    EXPECT_NE(error.find("truncated"), std::string::npos);
    std::filesystem::remove_all(dir);
}

namespace {

struct OggCase {
    const char* name;
    int channels;
    int rate;
};

// Rising zero crossings a second in one channel of the middle half of a clip.
double toneHz(const AudioClip& clip, int channel) {
    const auto& s = clip.samples();
    const size_t n = clip.frameCount(), from = n / 4, to = 3 * n / 4;
    int rises = 0;
    for (size_t i = from + 1; i < to; ++i) {
        const int16_t a = s[(i - 1) * size_t(clip.channels()) + size_t(channel)];
        const int16_t b = s[i * size_t(clip.channels()) + size_t(channel)];
        // Zero counts as positive, so a run of -5, 0, 5 is one rise, not two.
        if (a < 0 && b >= 0) ++rises;
    }
    return rises * double(clip.sampleRate()) / double(to - from);
}

class OggDecode : public ::testing::TestWithParam<OggCase> {};

// A tone written as WAV, encoded by oggenc and read back: the same layout, length and
// pitch (in stereo the left channel at 440 Hz, the right at 660 Hz).
TEST_P(OggDecode, EncodedToneComesBack) {
    const std::string oggenc = CORVANE_OGGENC;
    // A failed CMake program search leaves a value containing NOTFOUND; the test then fails rather
    // than being skipped.
    ASSERT_FALSE(oggenc.empty() || oggenc.find("NOTFOUND") != std::string::npos)
        << "no oggenc (Debian's vorbis-tools, in deps.txt)";
    const OggCase c = GetParam();
    // Half a second of sound: 11025 frames at 22050 Hz.
    const int frames = c.rate / 2;
    std::vector<int16_t> samples;
    // Frames outside, channels inside, which gives the interleaved order that `toneHz` indexes by.
    for (int i = 0; i < frames; ++i)
        for (int ch = 0; ch < c.channels; ++ch)
            samples.push_back(static_cast<int16_t>(
                16000 * std::sin(2 * M_PI * (ch ? 660.0 : 440.0) * i / c.rate)));
    const AudioClip tone("tone", c.channels, c.rate, samples);
    // The case name is part of the path, so the two layouts do not share a directory within one
    // process.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("corvane_ogg_" + std::to_string(getpid()) + c.name);
    std::filesystem::create_directories(dir);
    const auto wavFile = (dir / "Tone.wav").string(), oggFile = (dir / "Tone.ogg").string();
    const auto bytes = tone.toWav();
    std::ofstream(wavFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    ASSERT_EQ(std::system((oggenc + " -Q -q 3 -o " + oggFile + " " + wavFile).c_str()), 0);

    std::string error;
    const auto clip = AudioClip::load(oggFile, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->sampleRate(), c.rate);
    // Allows 1% either way, about 110 frames of 11025.
    EXPECT_NEAR(double(clip->frameCount()), double(frames), 0.01 * frames);
    // One rise more or less shifts the result by about 4 Hz over this quarter second, so 8 Hz
    // tolerates roughly two miscounts.
    EXPECT_NEAR(toneHz(*clip, 0), 440.0, 8.0);
    // In a mono clip, channel 1 would index the next frame's sample instead of a second channel.
    if (c.channels == 2) {
        EXPECT_NEAR(toneHz(*clip, 1), 660.0, 8.0);
    }
    std::filesystem::remove_all(dir);
}

// The case name becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, OggDecode,
                         ::testing::Values(OggCase{"Mono22k", 1, 22050},
                                           OggCase{"Stereo44k", 2, 44100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OggDecode, BrokenStreamIsRefusedByName) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("corvane_oggbad_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto file = (dir / "Broken.ogg").string();
    // Only the four-byte Ogg marker is right and the rest is filler, so recognising the marker is
    // not enough: decoding must fail, with a message that names both file and format.
    std::string bytes = "OggS";
    bytes.append(200, '\x01');
    std::ofstream(file, std::ios::binary) << bytes;
    std::string error;
    EXPECT_FALSE(AudioClip::load(file, error));
    EXPECT_NE(error.find("Broken.ogg"), std::string::npos) << error;
    EXPECT_NE(error.find("Ogg Vorbis"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

}  // namespace
