#pragma once
// Plays and blends clips on the objects under one root. Each playing clip has a time, a
// weight and a wrap mode; cross-fades move weights linearly. Applying writes, for every
// node property some clip animates, the weighted mean of the clips' values; when the
// weights add up to less than 1 the rest is the node's pose from before any clip touched
// it. Properties no playing clip animates are left alone, so scripts may move them.
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Ref.h"

namespace platform {

class Object;

class ClipMixer {
  public:
    void setClips(ClipSetHandle clips) { clips_ = std::move(clips); }
    const ClipSet* clips() const { return clips_.get(); }
    const AnimationClip* find(const std::string& name) const {
        return clips_ ? clips_->find(name) : nullptr;
    }

    /// Plays a clip at full weight and stops every other one. A clip that plays already
    /// keeps its time. False when the clip does not exist.
    bool play(const std::string& name, WrapMode wrap, Object& root);
    /// Fades the clip in over `seconds` and every other one out; those stop once silent.
    bool crossFade(const std::string& name, float seconds, WrapMode wrap, Object& root);
    void stop();
    void stop(const std::string& name);

    /// The clip plays (fading out counts until it is silent).
    bool isPlaying(const std::string& name) const;
    bool isPlaying() const { return !layers_.empty(); }
    float weight(const std::string& name) const;
    float time(const std::string& name) const;

    /// Moves times and fades on by `dt` seconds and writes the pose.
    void update(float dt);

  private:
    struct Target {
        Ref<Object> object;  // null when the node is not under the root
    };
    struct Layer {
        const AnimationClip* clip = nullptr;
        float time = 0.f;
        float weight = 1.f;
        float targetWeight = 1.f;
        float fadeRate = 0.f;  // weight per second
        WrapMode wrap = WrapMode::Loop;
        bool ending = false;          // Once: this update shows the last frame, then it goes
        std::vector<Target> targets;  // one per channel
    };
    struct Rest {
        Ref<Object> object;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    struct Accum {
        Object* object;
        ClipProperty property;
        float weight;
        Vec4 sum;
    };

    Layer* layer(const std::string& name);
    const Layer* layer(const std::string& name) const;
    Layer& start(const AnimationClip& clip, WrapMode wrap, Object& root);
    void bind(Layer& l, Object& root);
    const Rest& restOf(Object& o);
    void apply();

    ClipSetHandle clips_;
    std::vector<Layer> layers_;
    std::vector<Rest> rest_;
    std::vector<Accum> accum_;  // reused every update
};

}  // namespace platform
