/*
 * Builds a mono 16-bit WAV in memory, header first, then writes it in one go. The put helpers emit
 * the low byte first on any host, as the format requires.
 */
#include "soundsynth/WavWriter.h"

#include <cstdio>
#include <filesystem>

namespace soundsynth {
namespace {

void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v & 0xff));
    out.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, uint16_t(v & 0xffff));
    put16(out, uint16_t(v >> 16));
}
void putTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool writeWav(const std::string& file, const std::vector<int16_t>& pcm, int sampleRate,
              std::string& error) {
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts what follows this field: the 44-byte header less its first 8, plus the samples.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, uint32_t(sampleRate));
    put32(out, uint32_t(sampleRate * 2));
    put16(out, 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (int16_t s : pcm) put16(out, static_cast<uint16_t>(s));

    std::error_code ec;
    // The result goes unchecked because a missing folder makes the fopen below fail.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) {
        error = "cannot write " + file;
        return false;
    }
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose comes first so that the file is closed even after a short write; it can also report
    // data lost while flushing.
    if (std::fclose(f) != 0 || !ok) {
        error = "short write to " + file;
        return false;
    }
    return true;
}

}  // namespace soundsynth
