#pragma once
// Reading what OpenAL Soft's "wave" driver wrote: the samples of a WAV file's data chunk
// (16-bit integers or 32-bit floats), for tests that check what was heard. Header-only.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport {

struct WaveData {
    unsigned channels = 0;
    std::vector<float> samples;  ///< interleaved, in [-1, 1]
    size_t dataBytes = 0;
    size_t loudBytes = 0;  ///< bytes of the data chunk that are not 0 (silence is all zero bytes)
};

inline WaveData readWave(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u16 = [&](size_t i) { return uint32_t(b[i]) | uint32_t(b[i + 1]) << 8; };
    auto u32 = [&](size_t i) { return u16(i) | u16(i + 2) << 16; };
    WaveData w;
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0) return w;
    uint32_t format = 0, bits = 0;
    for (size_t pos = 12; pos + 8 <= b.size();) {
        const uint32_t len = u32(pos + 4);
        if (std::memcmp(&b[pos], "fmt ", 4) == 0) {
            format = u16(pos + 8);
            w.channels = u16(pos + 10);
            bits = u16(pos + 22);
            if (format == 0xFFFE) format = u16(pos + 32);  // extensible: the sub-format's tag
        } else if (std::memcmp(&b[pos], "data", 4) == 0) {
            // The driver may leave the length unwritten while the file is open.
            const size_t end = len ? std::min(b.size(), pos + 8 + size_t(len)) : b.size();
            w.dataBytes = end - pos - 8;
            for (size_t i = pos + 8; i < end; ++i) w.loudBytes += b[i] != 0;
            const size_t step = bits / 8;
            for (size_t i = pos + 8; step && i + step <= end; i += step) {
                if (format == 3 && bits == 32) {
                    float f;
                    const uint32_t raw = u32(i);
                    std::memcpy(&f, &raw, 4);
                    w.samples.push_back(f);
                } else if (bits == 16) {
                    w.samples.push_back(static_cast<int16_t>(u16(i)) / 32768.f);
                }
            }
            return w;
        }
        pos += 8 + len + (len & 1);
    }
    return w;
}

/// Energy (sum of squares) of each channel.
inline std::vector<double> channelEnergy(const WaveData& w) {
    std::vector<double> e(w.channels, 0.0);
    for (size_t i = 0; w.channels && i < w.samples.size(); ++i)
        e[i % w.channels] += double(w.samples[i]) * w.samples[i];
    return e;
}

/// Mean power from the first sound on (the silence before a scene starts playing counts
/// for nothing); 0 for an all-silent file.
inline double powerAfterOnset(const WaveData& w) {
    size_t first = 0;
    while (first < w.samples.size() && w.samples[first] == 0.f) ++first;
    if (first == w.samples.size()) return 0.0;
    double s = 0;
    for (size_t i = first; i < w.samples.size(); ++i) s += double(w.samples[i]) * w.samples[i];
    return s / double(w.samples.size() - first);
}

}  // namespace testsupport
