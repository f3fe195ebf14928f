#pragma once
// The triangles of a glTF model in model space (node transforms applied), with their
// vertex colours, for drawing without a GPU.
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace modelsheet {

struct ColoredTriangle {
    glm::vec3 p[3];
    glm::vec3 color;
};

class ModelMesh {
  public:
    bool load(const std::string& file, std::string& error);
    const std::vector<ColoredTriangle>& triangles() const { return triangles_; }
    glm::vec3 boundsMin() const { return lo_; }
    glm::vec3 boundsMax() const { return hi_; }

  private:
    std::vector<ColoredTriangle> triangles_;
    glm::vec3 lo_{0.f}, hi_{0.f};
};

}  // namespace modelsheet
