#pragma once
// A named animation clip: keyframed rotation, translation or scale of parts, by part name.
#include <string>
#include <vector>

#include "modelkit/Part.h"

namespace modelkit {

class Clip {
  public:
    enum class Path { Translation, Rotation, Scale };
    struct Track {
        std::string part;
        Path path;
        std::vector<float> times;
        std::vector<Vec3> values;  // positions, scales or Euler degrees
        std::vector<Quat> rotations;
    };

    explicit Clip(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    /// Euler degrees per key; the part's rest rotation is not added.
    Clip& rotate(const std::string& part, std::vector<float> times,
                 const std::vector<Vec3>& eulerDeg);
    Clip& move(const std::string& part, std::vector<float> times, std::vector<Vec3> positions);
    Clip& scale(const std::string& part, std::vector<float> times, std::vector<Vec3> scales);

    const std::vector<Track>& tracks() const { return tracks_; }
    float duration() const;

  private:
    std::string name_;
    std::vector<Track> tracks_;
};

}  // namespace modelkit
