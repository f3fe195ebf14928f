#pragma once
// A template object: a prototype tree kept outside every scene, copied by World::spawn.
#include <memory>
#include <string>

namespace platform {

class World;
class Object;

class Template {
  public:
    Template(std::string name, std::unique_ptr<World> protoWorld, Object* root);
    ~Template();
    const std::string& name() const { return name_; }
    Object& root() const { return *root_; }
    World& protoWorld() const { return *world_; }

  private:
    std::string name_;
    std::unique_ptr<World> world_;
    Object* root_;
};

}  // namespace platform
