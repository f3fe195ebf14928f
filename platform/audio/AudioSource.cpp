/*
 * Holds the settings of one sound source and forwards every action to the world's AudioSystem,
 * which owns the voices. Without that service the calls do nothing, though the fields still
 * change. Enabling may start the clip, disabling silences it and its one-shots, and destroying
 * gives the voice back.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/world/World.h"

namespace platform {

void AudioSource::describe(Fields& f) {
    f("clip", clip);
    f("volume", volume);
    f("pitch", pitch);
    f("loop", loop);
    f("playOnAwake", playOnAwake);
    f("mute", mute);
    f("spatial", spatial);
    f("minDistance", minDistance);
    f("maxDistance", maxDistance);
    f("music", music);
}

AudioSystem* AudioSource::system() const {
    return world().service<AudioSystem>();
}

void AudioSource::play() {
    if (AudioSystem* s = system()) s->play(*this);
}

void AudioSource::stop() {
    if (AudioSystem* s = system()) s->stop(*this);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* s = system();
    return s && s->isPlaying(*this);
}

void AudioSource::setMute(bool m) {
    mute = m;
    if (AudioSystem* s = system()) s->refresh(*this);
}

void AudioSource::setVolume(float v) {
    volume = v;
    if (AudioSystem* s = system()) s->refresh(*this);
}

void AudioSource::setPitch(float p) {
    pitch = p;
    if (AudioSystem* s = system()) s->refresh(*this);
}

void AudioSource::setLoop(bool l) {
    loop = l;
    if (AudioSystem* s = system()) s->refresh(*this);
}

// Clearing resolvedPath_ as well makes the next clipHandle() look the path up afresh. A sound
// already playing goes on with its old clip until play().
void AudioSource::setClip(const std::string& resourcePath) {
    clip.path = resourcePath;
    codeClip_ = false;
    handle_.reset();
    resolvedPath_.clear();
}

void AudioSource::setClip(AudioClipHandle c) {
    handle_ = std::move(c);
    codeClip_ = true;
    // The path only mirrors the clip's name here; while codeClip_ is set, clipHandle() ignores it.
    clip.path = handle_ ? handle_->name() : std::string();
}

AudioClipHandle AudioSource::clipHandle() {
    if (codeClip_) return handle_;
    // Resolves again when a script wrote clip.path directly, or when the last lookup gave null. An
    // empty path that was already resolved needs no lookup.
    if (clip.path != resolvedPath_ || (!handle_ && !clip.path.empty())) {
        AudioSystem* s = system();
        handle_ = s ? s->clip(clip.path) : nullptr;
        resolvedPath_ = clip.path;
    }
    return handle_;
}

void AudioSource::playOneShot(const AudioClipHandle& c, float volumeScale) {
    if (AudioSystem* s = system()) s->playOneShot(*this, c, volumeScale);
}

void AudioSource::playOneShot(const AssetRef& c, float volumeScale) {
    playOneShot(c.path, volumeScale);
}

void AudioSource::playOneShot(const std::string& resourcePath, float volumeScale) {
    if (AudioSystem* s = system()) s->playOneShot(*this, s->clip(resourcePath), volumeScale);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    if (AudioSystem* s = system()) {
        // stop() keeps the clip's voice for the next enable, while the one-shots lose theirs.
        s->stop(*this);
        s->stopOneShots(*this);
    }
}

void AudioSource::onDestroy() {
    if (AudioSystem* s = system()) s->release(*this);
}

}  // namespace platform
