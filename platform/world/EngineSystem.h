#pragma once
// A part of the engine that the frame loop calls at its moments (physics, animation,
// audio, rendering, GUI). Systems are registered with the world in the order they run.

namespace platform {

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    /// After the scripts' physics steps of one step: simulate Δt and deliver contacts.
    virtual void physicsStep(float /*dt*/) {}
    /// After the late steps: animation, particles, audio (Δt = scaled frame time).
    virtual void afterLateUpdate(float /*dt*/) {}
    virtual void render() {}
    /// A system that owns GUI input runs the GUI passes itself (World::runGuiPass per
    /// event and one paint pass) and returns true; otherwise the world runs one pass.
    virtual bool guiPasses() { return false; }
    /// The scene's objects are about to go (scene switch or shutdown).
    virtual void sceneClearing() {}
};

}  // namespace platform
