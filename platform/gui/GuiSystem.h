#pragma once
// The GUI of one world: an engine system and a service. The app creates one per World:
//     GuiSystem gui(world);   // registers itself as system and as the services
//                             // GuiSystem, GuiDrawList and GuiNotice
// Each frame it runs one GUI pass (World::runGuiPass) per pointer event of the frame's
// input, in order (a press, move or release of any finger: every touch whose phase is
// Began, Moved, Ended or Canceled), and then one paint pass that refills the draw list
// (screen-space texture and text elements first, then the scripts' onGui, then the
// short note of GuiNotice when one is shown). Only the
// paint pass makes quads; only event passes make clicks. Works without a window.
#include <memory>
#include <vector>

#include "platform/gui/GuiContext.h"
#include "platform/gui/GuiNotice.h"
#include "platform/render/GuiDrawList.h"
#include "platform/world/EngineSystem.h"

namespace platform {

class Component;
class GuiText;
class GuiTexture;
class Resources;
class World;

class GuiSystem final : public EngineSystem {
  public:
    explicit GuiSystem(World& world);
    ~GuiSystem() override;
    GuiSystem(const GuiSystem&) = delete;
    GuiSystem& operator=(const GuiSystem&) = delete;

    bool guiPasses() override;
    void sceneClearing() override;

    GuiDrawList& drawList() { return list_; }
    GuiContext& context() { return context_; }
    GuiSkin& skin() { return context_.skin(); }
    /// The short note over everything (also the world's service GuiNotice).
    GuiNotice& notice() { return notice_; }

    /// Screen-space elements register themselves while they are live.
    void addElement(GuiTexture* e);
    void addElement(GuiText* e);
    void removeElement(const Component* e);

  private:
    /// Each live script's onGui in an id scope of its own.
    void runScripts();
    void eventPass(const GuiContext::PointerEvent& e);
    void paintPass();
    void paintElements();
    /// The finger was down at the end of the last frame.
    bool wasDown(int finger) const;

    World& world_;
    std::unique_ptr<Resources> ownResources_;  // when the world has no Resources service
    GuiContext context_;
    GuiDrawList list_;
    GuiNotice notice_;
    std::vector<GuiTexture*> textures_;  // kept in creation order
    std::vector<GuiText*> texts_;
    std::vector<int>
        lastFingers_;  // fingers still down after the last frame, kept across a scene change
};

}  // namespace platform
