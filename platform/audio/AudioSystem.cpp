/*
 * Turns the sources' requests into backend voices and keeps those voices up to date. Starting a
 * sound resolves its clip, takes a voice, uploads the clip if needed and hands the backend a
 * VoiceParams built from the source's fields. After the late updates of a frame, afterLateUpdate()
 * advances the clocks, moves the listener, frees finished temporary voices and pushes the fields
 * of sounding sources again. voices_ holds the voices this system has taken, while sources and
 * pointVoices_ refer to them by id, with 0 for none.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Resources.h"
#include "platform/audio/AudioBackendPrivate.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/world/World.h"

namespace platform {

AudioSystem::AudioSystem(World& world, AudioDevice& device) : world_(world), device_(device) {
    world_.addSystem(this);
    world_.setService<AudioSystem>(this);
    // A sound a scene names is read when the scene loads, as a texture's header is: a
    // broken one stops the load like a missing one, instead of a silent game.
    if (Resources* r = world_.service<Resources>()) {
        r->setCheck(AssetKind::Sound, [](const std::string& file) {
            std::string error;
            if (AudioClip::load(file, error)) return std::string();
            // Drops the leading file name and its colon and space: for the file a.wav, "a.wav:
            // truncated data chunk" becomes "truncated data chunk". An empty string means the
            // sound passed.
            return error.rfind(file + ": ", 0) == 0 ? error.substr(file.size() + 2) : error;
        });
    }
}

AudioSystem::~AudioSystem() {
    for (auto& s : sources_)
        if (s) {
            // Sources may outlive this system, so they must forget ids that are about to be
            // destroyed.
            s->voice_ = 0;
            s->oneShots_.clear();
        }
    // The device outlives this world's audio, so voices left here would keep counting against its
    // limit.
    for (auto& [id, v] : voices_) device_.backend().destroyVoice(id);
    voices_.clear();
    if (world_.service<AudioSystem>() == this) world_.setService<AudioSystem>(nullptr);
    world_.removeSystem(this);
}

AudioClipHandle AudioSystem::clip(const std::string& resourcePath) {
    if (resourcePath.empty()) return nullptr;
    std::string file;
    if (const Resources* r = world_.service<Resources>())
        file = r->filePath(AssetKind::Sound, resourcePath);
    else
        file = Resources(Resources::defaultRoot()).filePath(AssetKind::Sound, resourcePath);
    return device_.clip(file);
}

// Returns 0 when the backend has no voice to give, and callers then drop the sound. The warning
// appears once in the life of this system, however many sounds are dropped.
uint32_t AudioSystem::newVoice(Voice v) {
    const uint32_t id = device_.backend().createVoice();
    if (!id) {
        if (!warnedVoices_)
            logWarning("audio: every voice is busy; further sounds are dropped until some end");
        warnedVoices_ = true;
        return 0;
    }
    voices_[id] = std::move(v);
    return id;
}

void AudioSystem::freeVoice(uint32_t id) {
    if (!id) return;
    device_.backend().destroyVoice(id);
    voices_.erase(id);
}

VoiceParams AudioSystem::paramsOf(AudioSource& s, float volumeScale, bool oneShot) const {
    VoiceParams p;
    // Only the source's volume is capped at 1; a scale above 1 can lift the gain past it. A
    // one-shot with volume 0.8, scale 0.5 and effects volume 0.5 gets 0.8 × 0.5 × 0.5 = 0.2.
    p.gain = s.mute ? 0.f : std::clamp(s.volume, 0.f, 1.f) * std::max(0.f, volumeScale);
    // At full volume the gain is left exactly as the source asks.
    const float bus = s.music && !oneShot ? musicVolume_ : effectsVolume_;
    if (bus != 1.f) p.gain *= bus;
    p.pitch = s.pitch;
    p.loop = s.loop;
    p.spatial = s.spatial;
    p.position = s.transform().position();
    p.minDistance = s.minDistance;
    p.maxDistance = s.maxDistance;
    return p;
}

// Adds the source once, so that afterLateUpdate() does not refresh it twice. Entries leave the
// list when their source is gone.
void AudioSystem::enlist(AudioSource& s) {
    for (auto& r : sources_)
        if (r.get() == &s) return;
    sources_.emplace_back(&s);
}

void AudioSystem::play(AudioSource& s) {
    AudioClipHandle clip = s.clipHandle();
    if (!clip) return;
    // A source keeps one voice for its clip, so playing again restarts that voice instead of
    // layering a second one.
    if (!s.voice_ || !voices_.count(s.voice_))
        s.voice_ = newVoice(Voice{clip, Ref<AudioSource>(&s)});
    if (!s.voice_) return;
    enlist(s);
    Voice& v = voices_[s.voice_];
    // The clip may have changed since the voice was made, and the record must hold the one now
    // playing.
    v.clip = clip;
    device_.backend().play(s.voice_, *clip, device_.bufferFor(clip), paramsOf(s, 1.f, false));
}

void AudioSystem::stop(AudioSource& s) {
    if (s.voice_) device_.backend().stop(s.voice_);
}

bool AudioSystem::isPlaying(const AudioSource& s) const {
    return s.voice_ && device_.backend().playing(s.voice_);
}

void AudioSystem::playOneShot(AudioSource& s, const AudioClipHandle& clip, float volumeScale) {
    if (!clip) return;
    // Each call takes a voice of its own, which lets the same clip overlap itself.
    const uint32_t id = newVoice(Voice{clip, Ref<AudioSource>(&s), volumeScale, true});
    if (!id) return;
    enlist(s);
    s.oneShots_.push_back(id);
    VoiceParams p = paramsOf(s, volumeScale, true);
    // The source's loop setting belongs to its main clip; a looping one-shot would not end and its
    // voice would stay taken.
    p.loop = false;
    device_.backend().play(id, *clip, device_.bufferFor(clip), p);
}

void AudioSystem::refresh(AudioSource& s) {
    if (s.voice_) device_.backend().setParams(s.voice_, paramsOf(s, 1.f, false));
    for (uint32_t id : s.oneShots_) {
        auto it = voices_.find(id);
        if (it == voices_.end()) continue;
        // The scale given at the start is kept with the voice, so a later change of the source's
        // volume still combines with it.
        VoiceParams p = paramsOf(s, it->second.volumeScale, true);
        p.loop = false;
        device_.backend().setParams(id, p);
    }
}

void AudioSystem::stopOneShots(AudioSource& s) {
    for (uint32_t id : s.oneShots_) freeVoice(id);
    s.oneShots_.clear();
}

void AudioSystem::release(AudioSource& s) {
    stopOneShots(s);
    freeVoice(s.voice_);
    s.voice_ = 0;
}

void AudioSystem::playClipAtPoint(const AudioClipHandle& clip, const Vec3& position, float volume) {
    if (!clip) return;
    const uint32_t id = newVoice(Voice{clip, nullptr, volume, true});
    if (!id) return;
    // No source stands behind this sound, so pitch, loop and the distances stay at the defaults of
    // VoiceParams.
    VoiceParams p;
    p.gain = std::clamp(volume, 0.f, 1.f);
    if (effectsVolume_ != 1.f) p.gain *= effectsVolume_;
    p.spatial = true;
    p.position = position;
    device_.backend().play(id, *clip, device_.bufferFor(clip), p);
    pointVoices_.push_back(id);
}

void AudioSystem::playClipAtPoint(const std::string& resourcePath, const Vec3& position,
                                  float volume) {
    playClipAtPoint(clip(resourcePath), position, volume);
}

void AudioSystem::playClipAtPoint(const AssetRef& c, const Vec3& position, float volume) {
    playClipAtPoint(clip(c.path), position, volume);
}

void AudioSystem::pauseAll(bool paused) {
    device_.setPaused(paused);
}
bool AudioSystem::paused() const {
    return device_.paused();
}
void AudioSystem::setMasterVolume(float volume) {
    device_.setMasterVolume(volume);
}
float AudioSystem::masterVolume() const {
    return device_.masterVolume();
}

void AudioSystem::setVolumes(float effects, float music) {
    // Clamping would let NaN through, so a value that is not finite counts as full volume.
    effectsVolume_ = std::isfinite(effects) ? std::clamp(effects, 0.f, 1.f) : 1.f;
    musicVolume_ = std::isfinite(music) ? std::clamp(music, 0.f, 1.f) : 1.f;
}

bool AudioSystem::hasLiveCamera(Object& o) const {
    if (o.isRemoved() || !o.activeInHierarchy()) return false;
    // Matched by type name, which spares the audio code a dependency on the camera's class.
    for (const auto& c : o.components())
        if (!c->isRemoved() && c->isLive() && std::string_view(c->typeName()) == "Camera")
            return true;
    return false;
}

// Prefers a live camera tagged MainCamera, then the object used last time while its camera is
// still live, then the first live camera in the world. The middle step keeps the listener from
// jumping between untagged cameras when the object order changes. With none found, the backend
// keeps its last position.
void AudioSystem::updateListener() {
    Object* found = nullptr;
    for (Object* o : world_.findAllWithTag("MainCamera"))
        if (hasLiveCamera(*o)) {
            found = o;
            break;
        }
    if (!found && listener_ && hasLiveCamera(*listener_) && listener_->tag() != "MainCamera")
        found = listener_.get();
    if (!found)
        for (Object* o : world_.objects())
            if (hasLiveCamera(*o)) {
                found = o;
                break;
            }
    listener_ = Ref<Object>(found);
    if (!found) return;
    const Transform& t = found->transform();
    device_.backend().setListener(t.position(), t.forward(), t.up());
}

void AudioSystem::afterLateUpdate(float) {
    // Sound keeps real time, so the unscaled frame time moves the null output's clocks.
    const float realDt = world_.time().unscaledDeltaTime;
    AudioBackend& out = device_.backend();
    // Clocks move before the checks below, so on the null output a sound that ends in this frame
    // also frees its voice in this frame.
    for (auto& [id, v] : voices_) out.advance(id, realDt);

    updateListener();

    // Must come before the loop, which dereferences every entry.
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
    for (auto& r : sources_) {
        AudioSource& s = *r;
        std::erase_if(s.oneShots_, [&](uint32_t id) {
            if (out.playing(id)) return false;
            // freeVoice() edits voices_ only; the id leaves the source's own list through the
            // returned true.
            freeVoice(id);
            return true;
        });
        // Idle sources are skipped, since play() sends fresh parameters anyway.
        if (isPlaying(s) || !s.oneShots_.empty()) refresh(s);
    }
    std::erase_if(pointVoices_, [&](uint32_t id) {
        if (out.playing(id)) return false;
        freeVoice(id);
        return true;
    });
}

void AudioSystem::sceneClearing() {
    // Clips at a point belong to no object; the new scene starts without them.
    for (uint32_t id : pointVoices_) freeVoice(id);
    pointVoices_.clear();
}

}  // namespace platform
