#pragma once
// The output behind AudioDevice: OpenAL, or a null output that plays nothing but keeps
// time, so that play state behaves the same with or without a sound card.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace platform {

class AudioClip;

using VoiceId = uint32_t;  // 0 = none

/// Everything a voice needs besides its clip, in world units (left-handed, metres).
struct VoiceParams {
    float gain = 1.f;
    float pitch = 1.f;
    bool loop = false;
    bool spatial = false;
    Vec3 position{0.f};
    float minDistance = 1.f;
    float maxDistance = 500.f;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual bool isNull() const = 0;
    virtual std::string deviceName() const = 0;

    /// The output's copy of a clip; 0 when the output keeps none.
    virtual uint32_t upload(const AudioClip& clip) = 0;
    virtual void release(uint32_t buffer) = 0;

    /// 0 when the output has no voice left.
    virtual VoiceId createVoice() = 0;
    virtual void destroyVoice(VoiceId v) = 0;
    virtual void setParams(VoiceId v, const VoiceParams& p) = 0;
    /// Starts `clip` from its beginning.
    virtual void play(VoiceId v, const AudioClip& clip, uint32_t buffer, const VoiceParams& p) = 0;
    virtual void stop(VoiceId v) = 0;
    virtual bool playing(VoiceId v) const = 0;
    /// Moves a voice's clock on (the null output only; real outputs keep their own).
    virtual void advance(VoiceId, float /*seconds*/) {}

    virtual void setListener(const Vec3& position, const Vec3& forward, const Vec3& up) = 0;
    virtual void setMasterGain(float gain) = 0;
    virtual void setPaused(bool paused) = 0;
};

/// The default OpenAL output, or null (and `error`) when it does not open.
std::unique_ptr<AudioBackend> openOpenALBackend(std::string& error);
std::unique_ptr<AudioBackend> makeNullAudioBackend();

}  // namespace platform
