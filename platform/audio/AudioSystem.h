#pragma once
// Audio of one world: resolves clips by resource path, gives sources their voices, keeps
// spatial sources and the listener in place after the late steps, and plays clips at
// world points. Created by the app for each world, on the app's one AudioDevice; it
// registers itself as the world's system and its service AudioSystem, and must go before
// the world does.
//
// The listener sits on the main camera: the live "Camera" component of an object tagged
// "MainCamera", else of the first active object that has one. Without a camera it stays
// where it was.
//
// Sound runs on real time: a time scale of 0 does not stop it (pauseAll does).
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/world/AssetRef.h"
#include "platform/world/EngineSystem.h"

namespace platform {

class AudioDevice;
class AudioSource;
class Object;
class World;
struct VoiceParams;

class AudioSystem final : public EngineSystem {
  public:
    AudioSystem(World& world, AudioDevice& device);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioDevice& device() { return device_; }

    /// The clip at a resource path ("Sounds/Click" -> sounds/Sounds/Click.wav in the
    /// asset tree of the world's Resources); null (one log line) when missing or broken.
    AudioClipHandle clip(const std::string& resourcePath);

    /// Plays a clip once at a world point (spatial, 1 m to 500 m) with the given volume.
    void playClipAtPoint(const AudioClipHandle& clip, const Vec3& position, float volume = 1.f);
    void playClipAtPoint(const std::string& resourcePath, const Vec3& position, float volume = 1.f);
    void playClipAtPoint(const AssetRef& clip, const Vec3& position, float volume = 1.f);

    /// Pauses or resumes all output; the pause lasts across scenes until resumed.
    void pauseAll(bool paused);
    bool paused() const;
    void setMasterVolume(float volume);
    float masterVolume() const;
    /// The player's two volumes in [0, 1], over every source's own: music on the clips of
    /// music sources, effects on every other sound (one-shots and clips at a point too).
    /// Playing sounds follow at the end of the frame.
    void setVolumes(float effects, float music);
    float effectsVolume() const { return effectsVolume_; }
    float musicVolume() const { return musicVolume_; }

    /// Where the listener was put in the last update (null: no camera found).
    Object* listenerObject() const { return listener_.get(); }
    /// Voices held now: sources' clips and one-shots still sounding.
    size_t voiceCount() const { return voices_.size(); }

    void afterLateUpdate(float dt) override;
    void sceneClearing() override;

  private:
    friend class AudioSource;
    struct Voice {
        AudioClipHandle clip;
        Ref<AudioSource> owner;   // null for clips at a point
        float volumeScale = 1.f;  // one-shots: the factor over the source's volume
        bool temporary = false;   // freed once it stops
    };

    void play(AudioSource& s);
    void stop(AudioSource& s);
    bool isPlaying(const AudioSource& s) const;
    void playOneShot(AudioSource& s, const AudioClipHandle& clip, float volumeScale);
    /// Pushes the source's fields to its voices.
    void refresh(AudioSource& s);
    void stopOneShots(AudioSource& s);
    void release(AudioSource& s);

    uint32_t newVoice(Voice v);
    void freeVoice(uint32_t id);
    VoiceParams paramsOf(AudioSource& s, float volumeScale, bool oneShot) const;
    void enlist(AudioSource& s);
    void updateListener();
    bool hasLiveCamera(Object& o) const;

    World& world_;
    AudioDevice& device_;
    std::unordered_map<uint32_t, Voice> voices_;
    std::vector<Ref<AudioSource>> sources_;  // every source that ever got a voice
    std::vector<uint32_t> pointVoices_;
    Ref<Object> listener_;
    bool warnedVoices_ = false;
    float effectsVolume_ = 1.f, musicVolume_ = 1.f;
};

}  // namespace platform
