#include "platform/app/App.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"

namespace platform {

std::vector<std::unique_ptr<EngineSystem>> createEngineSystems(World& world, bool headless,
                                                               std::unique_ptr<AudioDevice>& audio) {
    std::vector<std::unique_ptr<EngineSystem>> systems;
    if (!audio) audio = AudioDevice::open(headless);
    systems.push_back(std::make_unique<AudioSystem>(world, *audio));
    return systems;
}

std::unique_ptr<Host> createDesktopHost() { return nullptr; }

}  // namespace platform
