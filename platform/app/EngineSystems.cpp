#include "platform/anim/AnimationSystem.h"
#include "platform/app/App.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/gui/GuiSystem.h"
#include "platform/gui/Tweens.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleSystem.h"

namespace platform {

std::vector<std::unique_ptr<EngineSystem>> createEngineSystems(
    World& world, bool headless, std::unique_ptr<AudioDevice>& audio) {
    std::vector<std::unique_ptr<EngineSystem>> systems;
    if (!audio) audio = AudioDevice::open(headless);
    // Systems run in the order they are created: physics first, animation before audio (sounds
    // follow animated nodes), tweens just before the GUI that reads them, the GUI last.
    systems.push_back(std::make_unique<PhysicsWorld>(world));
    systems.push_back(std::make_unique<AnimationSystem>(world));
    systems.push_back(std::make_unique<ParticleSystem>(world));
    systems.push_back(std::make_unique<AudioSystem>(world, *audio));
    systems.push_back(std::make_unique<Tweens>(world));
    systems.push_back(std::make_unique<GuiSystem>(world));
    return systems;
}

}  // namespace platform
