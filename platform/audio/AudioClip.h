#pragma once
// A sound clip decoded into memory: 16-bit PCM, mono or stereo, as read from a WAV file
// or an Ogg Vorbis one (the browser's compressed sounds).
// Clips are shared and immutable once loaded; the device uploads each to the output the
// first time it plays and keeps that copy as long as the device lives.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip;
using AudioClipHandle = std::shared_ptr<const AudioClip>;

class AudioClip {
  public:
    /// A clip from samples (interleaved when stereo). Channels must be 1 or 2.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples);

    /// Decodes a RIFF/WAVE image (PCM, 16 bit, 1 or 2 channels). Null with `error`
    /// saying what is wrong ("truncated data chunk", "8-bit samples"...).
    static std::shared_ptr<AudioClip> parseWav(const uint8_t* data, size_t size,
                                               const std::string& name, std::string& error);
    /// Decodes an Ogg Vorbis image (1 or 2 channels). Null with `error` when it is not one
    /// or does not decode.
    static std::shared_ptr<AudioClip> parseOgg(const uint8_t* data, size_t size,
                                               const std::string& name, std::string& error);
    /// Reads and decodes a WAV or Ogg Vorbis file (told apart by their first bytes); the
    /// error names the file.
    static std::shared_ptr<AudioClip> load(const std::string& file, std::string& error);
    /// The bytes of a WAV file holding these samples (for tools and tests).
    std::vector<uint8_t> toWav() const;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    size_t frameCount() const { return samples_.size() / static_cast<size_t>(channels_); }
    /// Seconds at pitch 1.
    float length() const {
        return static_cast<float>(frameCount()) / static_cast<float>(sampleRate_);
    }

  private:
    std::string name_;
    int channels_;
    int sampleRate_;
    std::vector<int16_t> samples_;
};

}  // namespace platform
