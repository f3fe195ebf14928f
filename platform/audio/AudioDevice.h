#pragma once
// The sound output of the app: opened once and shared by the worlds of every scene, so
// that clips stay loaded and a pause of all output lasts across scene switches.
//
// When no output opens (a container, a headless run) the device is a null device: it
// plays nothing, says so once in the log, and still keeps every voice's play state and
// clock, so the game behaves the same without sound.
#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace platform {

class AudioBackend;

class AudioDevice {
  public:
    /// The system's default output; a null device when it does not open or when `silent`.
    static std::unique_ptr<AudioDevice> open(bool silent = false);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool isNull() const;
    std::string deviceName() const;

    /// The clip in a WAV file, decoded once and shared; null (one log line per file) when
    /// the file is missing or broken.
    AudioClipHandle clip(const std::string& file);

    /// Pauses or resumes every sound of every world.
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    /// Gain over every sound, clamped to [0, 1].
    void setMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }

    /// The output itself (AudioSystem's side; not for game code).
    AudioBackend& backend() { return *backend_; }
    /// The output's copy of a clip, uploaded on first use; 0 on a null device.
    uint32_t bufferFor(const AudioClipHandle& clip);

  private:
    explicit AudioDevice(std::unique_ptr<AudioBackend> backend);
    std::unique_ptr<AudioBackend> backend_;
    std::map<std::string, AudioClipHandle> clips_;  // by file; null for files that failed
    struct Upload {
        AudioClipHandle clip;  // held so that the address stays this clip's
        uint32_t buffer;
    };
    std::map<const AudioClip*, Upload> uploaded_;
    bool paused_ = false;
    float masterVolume_ = 1.f;
};

}  // namespace platform
