// Silence that keeps time: a voice plays for its clip's length (over the pitch) and then
// stops, unless it loops; a paused output stops every clock.
#include <unordered_map>

#include "platform/audio/AudioBackendPrivate.h"
#include "platform/audio/AudioClip.h"

namespace platform {

namespace {

class NullAudioBackend final : public AudioBackend {
  public:
    bool isNull() const override { return true; }
    std::string deviceName() const override { return "null"; }
    uint32_t upload(const AudioClip&) override { return 0; }
    void release(uint32_t) override {}

    VoiceId createVoice() override {
        const VoiceId id = next_++;
        // The voice starts out not playing, with default parameters; play() fills it in.
        voices_[id] = Voice{};
        return id;
    }
    void destroyVoice(VoiceId v) override { voices_.erase(v); }
    void setParams(VoiceId v, const VoiceParams& p) override {
        if (auto it = voices_.find(v); it != voices_.end()) it->second.params = p;
    }
    // Restarting simply resets the clock to the full length. A clip without frames does not start,
    // and the buffer is ignored because upload() makes none.
    void play(VoiceId v, const AudioClip& clip, uint32_t, const VoiceParams& p) override {
        auto it = voices_.find(v);
        if (it == voices_.end()) return;
        it->second.params = p;
        it->second.remaining = clip.length();
        it->second.playing = clip.frameCount() > 0;
    }
    void stop(VoiceId v) override {
        if (auto it = voices_.find(v); it != voices_.end()) it->second.playing = false;
    }
    // Pausing leaves this flag alone, so a paused voice still counts as playing and is not freed
    // as finished.
    bool playing(VoiceId v) const override {
        auto it = voices_.find(v);
        return it != voices_.end() && it->second.playing;
    }
    void advance(VoiceId v, float seconds) override {
        if (paused_) return;
        auto it = voices_.find(v);
        // A looping voice uses up no time. If its loop is switched off later, it still has the
        // whole remaining time to run.
        if (it == voices_.end() || !it->second.playing || it->second.params.loop) return;
        // The floor keeps the clock moving for a zero or negative pitch, so the voice still ends.
        const float pitch = it->second.params.pitch > 0.01f ? it->second.params.pitch : 0.01f;
        // Pitch scales the time used: a 3 s clip at pitch 2 loses 1 s in a 0.5 s step and stops
        // after three such steps, 1.5 s in all.
        it->second.remaining -= seconds * pitch;
        if (it->second.remaining <= 0.f) it->second.playing = false;
    }
    void setListener(const Vec3&, const Vec3&, const Vec3&) override {}
    void setMasterGain(float) override {}
    void setPaused(bool paused) override { paused_ = paused; }

  private:
    struct Voice {
        VoiceParams params;
        float remaining = 0.f;
        bool playing = false;
    };
    std::unordered_map<VoiceId, Voice> voices_;
    // Ids start at 1 because callers read 0 as no voice.
    VoiceId next_ = 1;
    bool paused_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> makeNullAudioBackend() {
    return std::make_unique<NullAudioBackend>();
}

}  // namespace platform
