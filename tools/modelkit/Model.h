#pragma once
// A model under construction: root parts, clips and a triangle budget. Recipes build one
// and the recipe runner writes it as a binary glTF file.
#include <memory>
#include <string>
#include <vector>

#include "modelkit/Clip.h"
#include "modelkit/Part.h"

namespace modelkit {

class Model {
  public:
    explicit Model(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    /// A root node; scenes expand a model into objects named after these nodes.
    Part& root(const std::string& name, const Vec3& at = Vec3(0.f),
               const Vec3& eulerDeg = Vec3(0.f));
    Clip& clip(const std::string& name);
    Part* find(const std::string& name);

    const std::vector<std::unique_ptr<Part>>& roots() const { return roots_; }
    const std::vector<Clip>& clips() const { return clips_; }
    size_t triangleCount() const;

    /// Most triangles the art guide allows this kind of model; 0 means no limit.
    void setBudget(size_t triangles) { budget_ = triangles; }
    size_t budget() const { return budget_; }

    /// Every track must name an existing part, with matching key counts and rising times.
    bool validate(std::string& error) const;

  private:
    std::string name_;
    std::vector<std::unique_ptr<Part>> roots_;
    std::vector<Clip> clips_;
    size_t budget_ = 0;
};

}  // namespace modelkit
