#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context, the renderer, and the input
// devices. Resizable, high-DPI aware (the game's screen is the drawable in pixels), F11
// or Alt+Enter toggles fullscreen, vsync on request. Works under xvfb-run and with
// SDL_VIDEODRIVER=offscreen (no X at all).
//
// The renderer and the device state attach to the world of the first pumpEvents() call.
// The world must be cleared or destroyed before the host, or detached with detach().
#include <memory>
#include <string>

#include "platform/app/FramePacer.h"
#include "platform/app/Host.h"

namespace platform {

class Renderer;
class SdlInputDevice;
class VirtualControls;

class DesktopHost final : public Host {
  public:
    DesktopHost();
    ~DesktopHost() override;

    bool open(const HostOptions& options, std::string& error) override;
    bool pumpEvents(World& world) override;
    void setPadBindings(const PadBindings& bindings) override;
    void keyEvent(World& world, Key key, bool down) override;
    void focusEvent(World& world, bool focused) override;
    void resize(World& world, int w, int h) override;
    void present(World& world) override;
    bool screenshot(const std::string& file) override;
    void openLink(const std::string& url) override;
    void share(const std::string& text) override { setClipboardText(text); }
    bool headless() const override { return false; }
    std::string keyLabel(Key key) const override;

    /// Takes the renderer out of the world (before the world goes, if it outlives us).
    void detach();
    void setFullscreen(bool on) override;
    bool fullscreen() const override;
    void setDisplay(const DisplayOptions& display) override;
    bool antiAliasingAvailable() const override;
    /// The desktop clipboard; "" when empty or unavailable.
    std::string clipboardText() const;
    void setClipboardText(const std::string& text);

    /// Null until the first pumpEvents().
    Renderer* renderer() const { return renderer_.get(); }
    SdlInputDevice& inputDevice() { return *input_; }

  private:
    /// The key at this place is one of the bindings' fullscreen keys.
    bool togglesFullscreen(int scancode) const;
    void attach(World& world);
    void setIcon(const std::string& file);
    void updateScreen(World& world);
    void focusChanged(World& world, bool focused);

    struct Sdl;
    struct SceneWatch;
    std::unique_ptr<Sdl> sdl_;
    std::unique_ptr<SceneWatch> sceneWatch_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SdlInputDevice> input_;
    std::unique_ptr<VirtualControls> ownControls_;
    World* world_ = nullptr;
    unsigned lastTicks_ = 0;
    bool focused_ = true;
    bool drawGui_ = true;
    DisplayOptions display_;
    FramePacer pacer_;
};

}  // namespace platform
