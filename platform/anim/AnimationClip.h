#pragma once
// Animation clips of a glTF model: keyframed translation, rotation and scale of named
// nodes. Values are in the model's own node frames, which are the objects' local frames
// once the scene expands the model into objects.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

/// What happens when a clip's time passes its end.
enum class WrapMode {
    Loop,   ///< starts over
    Once,   ///< shows the last frame once, then stops playing
    Clamp,  ///< holds the last frame and keeps playing
};

enum class ClipProperty { Position, Rotation, Scale };
enum class ClipInterpolation { Linear, Step, CubicSpline };

struct ClipChannel {
    std::string nodeName;
    std::string nodePath;  ///< "Body/MainRotor": names from the model's root node down
    ClipProperty property = ClipProperty::Position;
    ClipInterpolation interpolation = ClipInterpolation::Linear;
    std::vector<float> times;  ///< seconds, ascending
    /// (x, y, z, -) for position and scale, (x, y, z, w) for rotation; cubic splines keep
    /// three per key: in-tangent, value, out-tangent.
    std::vector<Vec4> values;
};

class AnimationClip {
  public:
    std::string name;
    float length = 0.f;  ///< seconds: the last key of any channel
    std::vector<ClipChannel> channels;

    /// The channel's value at `time` (clamped to its keys); rotations come out unit length.
    static Vec4 sample(const ClipChannel& channel, float time);
};

/// Every clip of one model.
struct ClipSet {
    std::string file;
    std::vector<AnimationClip> clips;
    const AnimationClip* find(const std::string& name) const {
        for (const auto& c : clips)
            if (c.name == name) return &c;
        return nullptr;
    }
};
using ClipSetHandle = std::shared_ptr<const ClipSet>;

}  // namespace platform
