// The synthesised sounds in the asset tree: every path of the sound manifest is a WAV that
// decodes, all at one sample rate, peak-normalised without clipping; one-shots start and end
// at silence and loops join without a jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Checks the sound files named by a text manifest, working on their raw bytes. manifestPaths gives
// the list, readWav turns each file into a Wav, and the tests measure its samples: format, length
// and peak in one, the first and last frames in another. The first test also insists that the list
// is not empty, because the other two loop over it and would pass without checking a single file.
const std::string kManifest =
    std::string(CORVANE_TEST_DIR) + "/../../../content/sounds/manifest.txt";

// Returns one path per line, without folder prefix or extension, skipping blank lines and those
// starting with '#'. A manifest that cannot be opened gives an empty list.
std::vector<std::string> manifestPaths() {
    std::ifstream in(kManifest);
    std::vector<std::string> paths;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') paths.push_back(line);
    return paths;
}

struct Wav {
    int channels = 0, rate = 0, bits = 0, format = 0;
    // Interleaved by channel: frame f of channel ch is at f * channels + ch.
    std::vector<int16_t> samples;
};

// Reads n bytes, at most 4, as a little-endian number, starting from the last. The bytes 44 AC 00
// 00 become 0, 0, 0xAC and finally 0xAC44, which is 44100.
uint32_t le(const uint8_t* p, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// A reader of our own, kept apart from the engine's, so that the files are checked against
// the format rather than against the code that plays them.
bool readWav(const std::string& file, Wav& wav, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    // The comma expression stores the reason and then returns false.
    if (!in) return error = "missing", false;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    // The length is tested first, so that the comparisons never read past a short file.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) ||
        std::memcmp(bytes.data() + 8, "WAVE", 4))
        return error = "not RIFF/WAVE", false;
    // The stored size leaves out the first 8 bytes: a 1044-byte file must say 1036.
    if (le(bytes.data() + 4, 4) + 8 != bytes.size())
        return error = "RIFF size does not match the file", false;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint8_t* chunk = bytes.data() + at;
        const size_t size = le(chunk + 4, 4);
        // Must come before any read of the chunk's body, as the size is whatever the file claims.
        if (at + 8 + size > bytes.size()) return error = "truncated chunk", false;
        // The last field read ends 16 bytes into the body, hence the least size.
        if (!std::memcmp(chunk, "fmt ", 4) && size >= 16) {
            wav.format = int(le(chunk + 8, 2));
            wav.channels = int(le(chunk + 10, 2));
            wav.rate = int(le(chunk + 12, 4));
            wav.bits = int(le(chunk + 22, 2));
            haveFormat = true;
        } else if (!std::memcmp(chunk, "data", 4)) {
            if (!haveFormat) return error = "data before fmt", false;
            wav.samples.resize(size / 2);
            // Samples are always taken as 16-bit here; the caller checks bits and format.
            for (size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = int16_t(le(chunk + 8 + 2 * i, 2));
            return true;
        }
        // RIFF pads chunks to an even length, so a body of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return error = "no data chunk", false;
}

bool isLoop(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, "Loop") == 0;
}

TEST(SoundAssets, ManifestListsTheSoundsTheGameNeeds) {
    const auto paths = manifestPaths();
    ASSERT_FALSE(paths.empty()) << "cannot read " << kManifest;
    for (const char* needed : {"Sounds/RotorLoop", "Sounds/EnemyRotorLoop", "Sounds/GunBurst",
                               "Sounds/MenuClick", "Sounds/TypingBlip", "Sounds/TargetLocked",
                               "Sounds/MenuMusicLoop", "Sounds/MissionMusicLoop"})
        EXPECT_NE(std::find(paths.begin(), paths.end(), needed), paths.end()) << needed;
}

TEST(SoundAssets, EveryClipDecodesAtOneRateNormalisedAndUnclipped) {
    int rate = 0;
    for (const auto& path : manifestPaths()) {
        SCOPED_TRACE(path);
        Wav wav;
        std::string error;
        ASSERT_TRUE(
            readWav(std::string(CORVANE_ASSET_DIR) + "/sounds/" + path + ".wav", wav, error))
            << error;
        // Format 1 is uncompressed PCM.
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.bits, 16);
        EXPECT_TRUE(wav.channels == 1 || wav.channels == 2) << wav.channels;
        // The first clip sets the rate that the rest must match.
        if (rate == 0) rate = wav.rate;
        EXPECT_EQ(wav.rate, rate) << "every clip shares one sample rate";
        const double seconds = double(wav.samples.size()) / wav.channels / wav.rate;
        EXPECT_GT(seconds, 0.02);
        EXPECT_LT(seconds, 20.0) << "music loops stay short";

        int peak = 0, railRun = 0, longestRail = 0;
        for (int16_t s : wav.samples) {
            // Widened to int first, because 32768, the magnitude of the lowest sample, does not
            // fit in int16_t.
            const int m = std::abs(int(s));
            peak = std::max(peak, m);
            railRun = m >= 32767 ? railRun + 1 : 0;
            longestRail = std::max(longestRail, railRun);
        }
        EXPECT_GE(peak, int(0.7 * 32767)) << "peak-normalised";
        // One sample at full scale is a legitimate peak; two in a row count as a flattened top.
        EXPECT_LT(longestRail, 2) << "clipped";
    }
}

// A loop must restart as smoothly as it goes on: the step from its last sample to its first
// is no larger than the clip's ordinary steps. One-shots start and end at silence.
TEST(SoundAssets, LoopsJoinWithoutAJumpAndOneShotsEndInSilence) {
    for (const auto& path : manifestPaths()) {
        SCOPED_TRACE(path);
        Wav wav;
        std::string error;
        ASSERT_TRUE(
            readWav(std::string(CORVANE_ASSET_DIR) + "/sounds/" + path + ".wav", wav, error))
            << error;
        const size_t c = size_t(wav.channels), frames = wav.samples.size() / c;
        ASSERT_GT(frames, 2u);
        for (size_t ch = 0; ch < c; ++ch) {
            auto at = [&](size_t f) { return double(wav.samples[f * c + ch]); };
            if (isLoop(path)) {
                double sum = 0;
                for (size_t f = 1; f < frames; ++f)
                    sum += (at(f) - at(f - 1)) * (at(f) - at(f - 1));
                // Root mean square of the steps between neighbouring frames, per channel. With a
                // typical step of 200, the join may jump by 4 * 200 + 64 = 864; the fixed 64
                // leaves room for very quiet loops.
                const double typicalStep = std::sqrt(sum / double(frames - 1));
                EXPECT_LE(std::fabs(at(0) - at(frames - 1)), 4 * typicalStep + 64)
                    << "the loop clicks where it restarts";
            } else {
                // 328 is about 1% of full scale.
                EXPECT_LE(std::fabs(at(0)), 328) << "starts with a click";
                EXPECT_LE(std::fabs(at(frames - 1)), 328) << "ends with a click";
            }
        }
    }
}

}  // namespace
