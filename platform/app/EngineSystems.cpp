#include "platform/app/App.h"

namespace platform {

std::vector<std::unique_ptr<EngineSystem>> createEngineSystems(World& world, bool headless) {
    (void)world;
    (void)headless;
    std::vector<std::unique_ptr<EngineSystem>> systems;
    return systems;
}

std::unique_ptr<Host> createDesktopHost() { return nullptr; }

}  // namespace platform
