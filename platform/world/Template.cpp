/*
 * Builds and destroys a template; destroying the unique_ptr needs the complete World type.
 */
#include "platform/world/Template.h"

#include "platform/world/World.h"

namespace platform {

Template::Template(std::string name, std::unique_ptr<World> protoWorld, Object* root)
    : name_(std::move(name)), world_(std::move(protoWorld)), root_(root) {}

Template::~Template() = default;

}  // namespace platform
