#pragma once
// The browser page: a WebGL 2 canvas with the renderer, frames on the page's animation
// frames, input from the page's touch, mouse, key and gamepad events and tilt from its
// device-motion events, the canvas sized to the page (in device pixels) and fullscreen
// on the fullscreen key or Alt+Enter (asked for again at the first gesture of a visit when
// the player left it on). Frames follow the page's animation frames, some skipped to hold
// the frame-rate cap. The data directory lives in the page's persistent storage: the page reads it
// before the game starts and this host writes it back after each change.
//
// The renderer and the device state attach to the world of the first pumpEvents() call,
// as with the desktop host.
#include <memory>
#include <string>

#include "platform/app/Host.h"

namespace platform {

class BrowserHost final : public Host {
  public:
    BrowserHost();
    ~BrowserHost() override;

    bool open(const HostOptions& options, std::string& error) override;
    bool pumpEvents(World& world) override;
    void setPadBindings(const PadBindings& bindings) override;
    void keyEvent(World& world, Key key, bool down) override;
    void present(World& world) override;
    bool screenshot(const std::string& file) override;
    void openLink(const std::string& url) override;
    void share(const std::string& text) override;
    SceneData sceneData(const std::string& scene) override;
    bool headless() const override { return false; }
    /// navigator.languages (navigator.language where a browser has only that).
    std::vector<std::string> languages() const override;
    void setDisplay(const DisplayOptions& display) override;
    /// What the player's layout prints on the key's place: from their own key presses,
    /// else the keyboard's layout map where the browser has one.
    std::string keyLabel(Key key) const override;
    void setFullscreen(bool on) override;
    bool fullscreen() const override;
    bool canPickFile() const override { return true; }
    /// The page's file picker (corvane.js); what is chosen comes back through receiveFile.
    void pickFile() override;
    /// A file the page was given (its picker or a drop), handed to the game at the next
    /// frame.
    void receiveFile(const std::string& name, const std::string& bytes);
    /// The 3D view at 1.5 device pixels per CSS pixel at most (kPixelRatioCap).
    float defaultRenderScale() const override;
    void runFrames(const std::function<bool()>& frame, const std::function<int()>& ended) override;

    struct Page;  // the page's event queue and context (BrowserHost.cpp)

    /// Writes the data directory back to the browser's storage when a file in it changed
    /// since the last time: every half second of frames, and at once (every write issued
    /// before this returns) when the page is hidden or left, as it runs no frames then.
    void persistData(bool atOnce = false);

  private:
    void attach(World& world);
    void detach();
    void startRenderer(World& world);
    void stopRenderer(World& world);
    /// A lost WebGL context drops the renderer; a restored one gets a new renderer, which
    /// builds what the GPU held from the game's meshes, textures and glyphs again.
    void followContext(World& world);
    void updateScreen(World& world);
    void applyEvents(World& world);

    std::unique_ptr<Page> page_;
    World* world_ = nullptr;
};

}  // namespace platform
