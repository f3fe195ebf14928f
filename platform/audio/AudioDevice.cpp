/*
 * Opens the output, real or silent, and keeps what must outlast one scene: decoded clips, their
 * uploaded buffers, the pause and the master volume. A file path becomes a clip in clip(), and
 * bufferFor() turns that clip into a backend buffer. Everything heard goes through the one backend
 * chosen in open().
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/audio/AudioBackendPrivate.h"
#include "platform/core/Log.h"

namespace platform {

std::unique_ptr<AudioDevice> AudioDevice::open(bool silent) {
    if (silent) {
        logInfo("audio: silent run, sounds are not played");
        return std::unique_ptr<AudioDevice>(new AudioDevice(makeNullAudioBackend()));
    }
    std::string error;
    if (auto backend = openOpenALBackend(error)) {
        const std::string name = backend->deviceName();
        // OpenAL's own null driver (ALSOFT_DRIVERS=null) opens fine but is just as mute.
        const char* drivers = std::getenv("ALSOFT_DRIVERS");
        if (drivers && std::string_view(drivers).starts_with("null"))
            logInfo("audio: OpenAL null output, sounds are not heard");
        else
            logInfo("audio: playing on \"" + name + "\"");
        return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(backend)));
    }
    logWarning("audio: " + error + "; the game runs silently");
    return std::unique_ptr<AudioDevice>(new AudioDevice(makeNullAudioBackend()));
}

AudioDevice::AudioDevice(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

// The backend frees its voices before the buffers they play, and both with itself.
AudioDevice::~AudioDevice() = default;

bool AudioDevice::isNull() const {
    return backend_->isNull();
}
std::string AudioDevice::deviceName() const {
    return backend_->deviceName();
}

AudioClipHandle AudioDevice::clip(const std::string& file) {
    if (auto it = clips_.find(file); it != clips_.end()) return it->second;
    std::string error;
    AudioClipHandle clip = AudioClip::load(file, error);
    if (!clip) logError("sound clip " + error);
    // Failures are stored too, so a broken file is neither read nor logged again.
    clips_[file] = clip;
    return clip;
}

// 0 means there is no buffer to play. A failed upload is not remembered, so the next play of the
// clip tries again.
uint32_t AudioDevice::bufferFor(const AudioClipHandle& clip) {
    if (!clip || backend_->isNull()) return 0;
    if (auto it = uploaded_.find(clip.get()); it != uploaded_.end()) return it->second.buffer;
    const uint32_t buffer = backend_->upload(*clip);
    if (buffer) uploaded_[clip.get()] = Upload{clip, buffer};
    return buffer;
}

void AudioDevice::setPaused(bool paused) {
    paused_ = paused;
    backend_->setPaused(paused);
}

void AudioDevice::setMasterVolume(float volume) {
    // The getter reports the clamped value: 1.5 is stored, and read back, as 1.
    masterVolume_ = std::clamp(volume, 0.f, 1.f);
    backend_->setMasterGain(masterVolume_);
}

}  // namespace platform
