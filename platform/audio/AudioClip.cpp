/*
 * Turns WAV or Ogg Vorbis bytes into clips of 16-bit mono or stereo samples, and a clip back into
 * WAV bytes. load reads the whole file and picks the parser by its first four bytes, not by its
 * name. The parsers work on memory alone and return null with a reason in error, to which load
 * adds the file name. WAV numbers are put together and taken apart byte by byte, so the host's
 * byte order does not matter.
 */
#include "platform/audio/AudioClip.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace platform {

namespace {

uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

// Replaces odd values instead of refusing them: a channel count other than 2 becomes 1, and a rate
// of zero or less becomes 44100. Both parsers refuse such channel counts before they get here.
AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)),
      channels_(channels == 2 ? 2 : 1),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      samples_(std::move(samples)) {
    // An odd sample count in a stereo clip would read past the end when mixed.
    if (channels_ == 2 && samples_.size() % 2) samples_.pop_back();
}

// Walks the chunks in file order and returns at the first data chunk, so whatever follows it is
// ignored. The format chunk must come first, because the samples cannot be judged without it.
std::shared_ptr<AudioClip> AudioClip::parseWav(const uint8_t* data, size_t size,
                                               const std::string& name, std::string& error) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    bool haveFormat = false;
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    size_t pos = 12;
    // Leaves room for a full chunk header, which also keeps size - body below from wrapping.
    while (pos + 8 <= size) {
        const uint8_t* chunk = data + pos;
        const uint32_t length = le32(chunk + 4);
        const size_t body = pos + 8;
        const size_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16 || available < 16) {
                error = "truncated format chunk";
                return nullptr;
            }
            // Format is at 0, channels at 2, rate at 4 and bits at 14. The bytes from 8 to 13 are
            // passed over; nothing here depends on them.
            format = le16(data + body);
            channels = le16(data + body + 2);
            rate = le32(data + body + 4);
            bits = le16(data + body + 14);
            // Extensible headers carry the real format in the first two bytes of the GUID.
            if (format == kFormatExtensible && length >= 40 && available >= 40)
                format = le16(data + body + 24);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "data chunk before the format chunk";
                return nullptr;
            }
            if (format != kFormatPcm) {
                error = "unsupported encoding " + std::to_string(format) + " (only PCM)";
                return nullptr;
            }
            if (bits != 16) {
                error = std::to_string(bits) + "-bit samples (only 16-bit)";
                return nullptr;
            }
            if (channels != 1 && channels != 2) {
                error = std::to_string(channels) + " channels (only mono or stereo)";
                return nullptr;
            }
            if (rate == 0 || rate > 384000) {
                error = "sample rate " + std::to_string(rate) + " Hz";
                return nullptr;
            }
            // A frame is one sample for each channel, 2 or 4 bytes. A stereo chunk of 10 bytes is
            // refused because it would end in the middle of a frame.
            const size_t frameBytes = size_t(2) * channels;
            if (length > available || length % frameBytes != 0) {
                error = "truncated data chunk (" +
                        std::to_string(std::min<size_t>(length, available)) + " of " +
                        std::to_string(length) + " bytes)";
                return nullptr;
            }
            // The length was held to the bytes present above, so a false length cannot ask for
            // more memory than the file accounts for.
            std::vector<int16_t> samples(length / 2);
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<int16_t>(le16(data + body + 2 * i));
            return std::make_shared<AudioClip>(name, channels, static_cast<int>(rate),
                                               std::move(samples));
        }
        // A chunk that runs past the end stops the walk, and the error then names the chunk still
        // missing. Otherwise the next one is found from the length: at 12 with 5 bytes, the body
        // is at 20 and the next chunk at 26.
        if (length > available) break;
        pos = body + length + (length & 1);  // chunks are padded to even sizes
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::parseOgg(const uint8_t* data, size_t size,
                                               const std::string& name, std::string& error) {
    if (size < 4 || std::memcmp(data, "OggS", 4) != 0) {
        error = "not an Ogg file";
        return nullptr;
    }
    // The decoder takes its length as an int, so a larger size could not be passed on whole.
    if (size > static_cast<size_t>(INT32_MAX)) {
        error = "too large";
        return nullptr;
    }
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    // Returns the number of samples per channel, or a negative value on failure. The decoder
    // allocates the buffer, and each path below must free it.
    const int frames =
        stb_vorbis_decode_memory(data, static_cast<int>(size), &channels, &rate, &decoded);
    if (frames < 0 || !decoded) {
        std::free(decoded);
        error = "not a decodable Ogg Vorbis stream";
        return nullptr;
    }
    if (channels != 1 && channels != 2) {
        std::free(decoded);
        error = std::to_string(channels) + " channels (only mono or stereo)";
        return nullptr;
    }
    // Samples are interleaved, so the buffer holds frames times channels values. The product is
    // taken in size_t because it could exceed an int.
    std::vector<int16_t> samples(
        decoded, decoded + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(decoded);
    return std::make_shared<AudioClip>(name, channels, rate, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot open";
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    std::string why;
    // Everything without the Ogg mark goes to parseWav, so a file of neither kind is reported as
    // not RIFF/WAVE. The size test keeps the comparison inside a very short file.
    const bool ogg = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
    auto clip = ogg ? parseOgg(bytes.data(), bytes.size(), file, why)
                    : parseWav(bytes.data(), bytes.size(), file, why);
    if (!clip) error = file + ": " + why;
    return clip;
}

// Writes the plain 44-byte header and then the samples, a layout that parseWav reads. Samples of 2
// bytes keep the data size even, so no padding byte is needed.
std::vector<uint8_t> AudioClip::toWav() const {
    std::vector<uint8_t> out;
    out.reserve(44 + samples_.size() * 2);
    const uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * 2);
    putTag(out, "RIFF");
    // Counts everything after the first 8 bytes: the other 36 of the header and the data. 1000
    // stereo frames are 4000 data bytes, giving 4036.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, kFormatPcm);
    put16(out, static_cast<uint16_t>(channels_));
    put32(out, static_cast<uint32_t>(sampleRate_));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    put32(out, static_cast<uint32_t>(sampleRate_ * channels_ * 2));
    put16(out, static_cast<uint16_t>(channels_ * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (int16_t s : samples_) put16(out, static_cast<uint16_t>(s));
    return out;
}

}  // namespace platform
