// The OpenAL Soft output. Our world is left-handed (+z forward) and OpenAL's is
// right-handed (-z forward), so every position and direction crosses over with z negated.
#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#else
// An OpenAL without OpenAL Soft's extension header (the browser's, over Web Audio): the
// pause extension is looked up by name and simply found missing there.
typedef void (*LPALCDEVICEPAUSESOFT)(ALCdevice* device);
typedef void (*LPALCDEVICERESUMESOFT)(ALCdevice* device);
#endif

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackendPrivate.h"
#include "platform/audio/AudioClip.h"

namespace platform {

namespace {

// OpenAL Soft mixes every source in software; past a few hundred the cost shows and
// nobody hears the difference, so one-shots beyond this are dropped.
constexpr size_t kMaxVoices = 192;

// Serves directions as well as points: our forward (0, 0, 1) becomes (0, 0, -1). Flipping one axis
// is what changes the handedness.
Vec3 toAL(const Vec3& v) {
    return Vec3(v.x, v.y, -v.z);
}

// Maps voice ids to OpenAL sources. Ids count upwards while the sources behind them are recycled
// through spare_, so an old id finds nothing instead of reaching another sound's source. The
// backend owns the device, the context, the sources and the buffers.
class OpenALBackend final : public AudioBackend {
  public:
    OpenALBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
        if (alcIsExtensionPresent(device_, "ALC_SOFT_pause_device") == ALC_TRUE) {
            pauseDevice_ = reinterpret_cast<LPALCDEVICEPAUSESOFT>(
                alcGetProcAddress(device_, "alcDevicePauseSOFT"));
            resumeDevice_ = reinterpret_cast<LPALCDEVICERESUMESOFT>(
                alcGetProcAddress(device_, "alcDeviceResumeSOFT"));
        }
        // Both functions are needed, since a device paused without a way to resume would stay
        // mute. Otherwise setPaused() pauses source by source.
        canPauseDevice_ = pauseDevice_ && resumeDevice_;
        if (const ALCchar* n = alcGetString(device_, ALC_DEVICE_SPECIFIER)) name_ = n;
        // Gain falls as minDistance over distance: with a minDistance of 1, a listener 4 m away
        // hears a quarter. Nearer than minDistance it stays at full, and past maxDistance it falls
        // no further.
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    }
    ~OpenALBackend() override {
        // Sources go first because OpenAL refuses to delete a buffer still attached to one. The
        // context is then released before it is destroyed, and the device closes last.
        for (auto& [id, src] : voices_) alDeleteSources(1, &src);
        if (!spare_.empty()) alDeleteSources(static_cast<ALsizei>(spare_.size()), spare_.data());
        for (ALuint b : buffers_) alDeleteBuffers(1, &b);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    bool isNull() const override { return false; }
    std::string deviceName() const override { return name_; }

    uint32_t upload(const AudioClip& clip) override {
        ALuint buffer = 0;
        // Reading the error clears it, so the check below cannot trip over a failure left by an
        // earlier call.
        alGetError();
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) return 0;
        // OpenAL places mono buffers in space; stereo ones normally play without direction, even
        // on a spatial source.
        const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        // The size is in bytes: 1000 stereo frames are 2000 samples, so 4000 bytes.
        alBufferData(buffer, format, clip.samples().data(),
                     static_cast<ALsizei>(clip.samples().size() * sizeof(int16_t)),
                     clip.sampleRate());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers_.push_back(buffer);
        return buffer;
    }
    void release(uint32_t buffer) override {
        auto it = std::find(buffers_.begin(), buffers_.end(), buffer);
        if (it == buffers_.end()) return;
        ALuint b = buffer;
        alDeleteBuffers(1, &b);
        buffers_.erase(it);
    }

    VoiceId createVoice() override {
        // Counts voices held, including stopped ones that a source keeps for its next play. 0
        // tells the caller that there is none to give.
        if (voices_.size() >= kMaxVoices) return 0;
        ALuint src = 0;
        if (!spare_.empty()) {
            src = spare_.back();
            spare_.pop_back();
        } else {
            alGetError();
            alGenSources(1, &src);
            if (alGetError() != AL_NO_ERROR) return 0;
        }
        const VoiceId id = next_++;
        voices_[id] = src;
        return id;
    }
    void destroyVoice(VoiceId v) override {
        auto it = voices_.find(v);
        if (it == voices_.end()) return;
        // The order matters: OpenAL rejects a change of buffer on a source that is playing or
        // paused. Detaching also lets the buffer be deleted later.
        alSourceStop(it->second);
        alSourcei(it->second, AL_BUFFER, 0);
        spare_.push_back(it->second);
        voices_.erase(it);
    }
    void setParams(VoiceId v, const VoiceParams& p) override {
        if (const ALuint src = source(v)) apply(src, p);
    }
    void play(VoiceId v, const AudioClip&, uint32_t buffer, const VoiceParams& p) override {
        const ALuint src = source(v);
        // Without a buffer, as after a failed upload, nothing starts and the voice reports that it
        // is not playing unless an earlier sound still runs.
        if (!src || !buffer) return;
        alSourceStop(src);
        alSourcei(src, AL_BUFFER, static_cast<ALint>(buffer));
        // Applied before the start, so the first samples already have the right gain, pitch and
        // place.
        apply(src, p);
        alSourcePlay(src);
        // A sound started during a pause must wait as well; listing it here makes the resume start
        // it.
        if (paused_ && !canPauseDevice_) {
            alSourcePause(src);
            pausedSources_.push_back(src);
        }
    }
    void stop(VoiceId v) override {
        if (const ALuint src = source(v)) {
            alSourceStop(src);
            // A stopped source left in this list would start again from its beginning on resume.
            pausedSources_.erase(std::remove(pausedSources_.begin(), pausedSources_.end(), src),
                                 pausedSources_.end());
        }
    }
    bool playing(VoiceId v) const override {
        const ALuint src = source(v);
        if (!src) return false;
        ALint state = AL_STOPPED;
        alGetSourcei(src, AL_SOURCE_STATE, &state);
        // Paused counts as playing; otherwise AudioSystem would free paused one-shots as finished.
        return state == AL_PLAYING || state == AL_PAUSED;
    }

    void setListener(const Vec3& position, const Vec3& forward, const Vec3& up) override {
        const Vec3 p = toAL(position), f = toAL(forward), u = toAL(up);
        alListener3f(AL_POSITION, p.x, p.y, p.z);
        // OpenAL wants both vectors in one array, forward first and then up.
        const ALfloat orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
        alListenerfv(AL_ORIENTATION, orientation);
    }
    void setMasterGain(float gain) override { alListenerf(AL_GAIN, gain); }
    void setPaused(bool paused) override {
        // Repeated calls change nothing, so the device is paused or resumed once per change.
        if (paused == paused_) return;
        paused_ = paused;
        if (canPauseDevice_) {
            if (paused)
                pauseDevice_(device_);
            else
                resumeDevice_(device_);
            return;
        }
        // Without the device pause, pause each playing source and resume the same ones.
        if (paused) {
            for (auto& [id, src] : voices_) {
                ALint state = AL_STOPPED;
                alGetSourcei(src, AL_SOURCE_STATE, &state);
                // Only sources that were sounding are listed, so those already stopped stay silent
                // on resume.
                if (state == AL_PLAYING) {
                    alSourcePause(src);
                    pausedSources_.push_back(src);
                }
            }
        } else {
            // Playing a paused source continues from where it was paused.
            for (ALuint src : pausedSources_) alSourcePlay(src);
            pausedSources_.clear();
        }
    }

  private:
    // Gives 0 for an unknown id, which the callers take as nothing to act on.
    ALuint source(VoiceId v) const {
        auto it = voices_.find(v);
        return it == voices_.end() ? 0 : it->second;
    }
    // Writes every setting on each call, since a recycled source still carries those of its last
    // voice. Both branches set the relative flag, position and roll-off, so a sound can switch
    // between 2D and spatial while it plays.
    static void apply(ALuint src, const VoiceParams& p) {
        alSourcef(src, AL_GAIN, std::max(0.f, p.gain));
        // OpenAL accepts only pitches above zero, hence the lower bound.
        alSourcef(src, AL_PITCH, std::clamp(p.pitch, 0.01f, 10.f));
        alSourcei(src, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        if (p.spatial) {
            const Vec3 pos = toAL(p.position);
            alSourcei(src, AL_SOURCE_RELATIVE, AL_FALSE);
            alSource3f(src, AL_POSITION, pos.x, pos.y, pos.z);
            alSourcef(src, AL_REFERENCE_DISTANCE, std::max(0.01f, p.minDistance));
            // Keeps the far limit from falling below the near one: a minimum of 5 with a maximum
            // of 2 gives 5.
            alSourcef(src, AL_MAX_DISTANCE, std::max(p.minDistance, p.maxDistance));
            alSourcef(src, AL_ROLLOFF_FACTOR, 1.f);
        } else {
            // 2D: glued to the listener, no fall-off.
            alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(src, AL_POSITION, 0.f, 0.f, 0.f);
            alSourcef(src, AL_ROLLOFF_FACTOR, 0.f);
        }
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::string name_;
    LPALCDEVICEPAUSESOFT pauseDevice_ = nullptr;
    LPALCDEVICERESUMESOFT resumeDevice_ = nullptr;
    bool canPauseDevice_ = false;
    bool paused_ = false;
    std::unordered_map<VoiceId, ALuint> voices_;
    // Sources already generated but held by no voice, stopped and without a buffer, ready for
    // createVoice().
    std::vector<ALuint> spare_;
    std::vector<ALuint> buffers_;
    // Used only when the device itself cannot be paused.
    std::vector<ALuint> pausedSources_;
    VoiceId next_ = 1;
};

}  // namespace

// On failure, closes whatever was opened and fills in the error. On success the backend takes over
// both handles.
std::unique_ptr<AudioBackend> openOpenALBackend(std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "no audio output device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // The context must be current before the backend is built, because its constructor already
    // makes al calls that act on the current context.
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "the audio output opened but refused a mixing context";
        return nullptr;
    }
    return std::make_unique<OpenALBackend>(device, context);
}

}  // namespace platform
