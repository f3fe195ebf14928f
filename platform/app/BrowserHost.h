#pragma once
// The browser page: a WebGL 2 canvas with the renderer, frames on the page's animation
// frames, input from the page's touch, mouse, key and gamepad events and tilt from its
// device-motion events, the canvas sized to the page (in device pixels) and fullscreen
// on F11 or Alt+Enter. The data directory lives in the page's persistent storage: the page reads it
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
    bool headless() const override { return false; }
    /// navigator.languages (navigator.language where a browser has only that).
    std::vector<std::string> languages() const override;
    void setDisplay(const DisplayOptions& display) override;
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
