#pragma once
// A sound source on an object: one clip that plays, restarts, loops and mutes, plus any
// number of one-shots layered over it. 2D sources sound the same wherever they are;
// spatial ones follow their object and fade with the distance to the listener (the
// main camera) between minDistance and maxDistance (metres).
//
// The fields are live: a script may write volume, pitch, mute... at any time and the
// playing sound follows at the end of the frame; the setters apply at once.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/world/Component.h"

namespace platform {

class AudioSystem;

class AudioSource final : public Component {
    CORVANE_COMPONENT(AudioSource)
  public:
    AssetRef clip{AssetKind::Sound};
    float volume = 1.f;  ///< [0, 1]
    float pitch = 1.f;   ///< playback speed; also shortens the clip
    bool loop = false;
    bool playOnAwake = false;  ///< plays each time the source becomes live
    bool mute = false;         ///< silences the clip and the one-shots; they keep running
    bool spatial = false;
    float minDistance = 1.f;
    float maxDistance = 500.f;
    /// The clip is music: the player's music volume scales it instead of the effects
    /// volume (its one-shots stay effects).
    bool music = false;

    void describe(Fields& f) override;

    /// Plays the clip from its start (restarts it when it plays already).
    void play();
    void stop();
    /// The clip plays (one-shots do not count). A paused output still counts as playing.
    bool isPlaying() const;
    void setMute(bool m);
    void setVolume(float v);
    void setPitch(float p);
    void setLoop(bool l);

    /// The clip by resource path ("Sounds/Click"); a clip made in code takes its place
    /// until the next setClip by path.
    void setClip(const std::string& resourcePath);
    void setClip(AudioClipHandle clip);
    /// The clip that play() plays; null when there is none or its file is broken.
    AudioClipHandle clipHandle();

    /// Plays a clip once over whatever plays, at volume × volumeScale. Not stopped by
    /// play() or stop(); ends with the clip, or when the source is disabled or removed.
    void playOneShot(const AudioClipHandle& clip, float volumeScale = 1.f);
    void playOneShot(const AssetRef& clip, float volumeScale = 1.f);
    void playOneShot(const std::string& resourcePath, float volumeScale = 1.f);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class AudioSystem;
    AudioSystem* system() const;

    AudioClipHandle handle_;    // resolved from clip.path, or set in code
    std::string resolvedPath_;  // the path handle_ was resolved from
    bool codeClip_ = false;
    uint32_t voice_ = 0;  // the clip's voice, kept for restarts
    std::vector<uint32_t> oneShots_;
};

}  // namespace platform
