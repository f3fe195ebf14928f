#pragma once
#include <functional>
#include <string>

#include "platform/app/Host.h"
#include "platform/input/VirtualPad.h"

namespace platform {

/// No window, no GL, no devices: frames run as fast as possible. Keys handed to it (an
/// input script's) press virtual fingers and lean the virtual tilt as a keyboard does.
class NullHost final : public Host {
  public:
    bool open(const HostOptions&, std::string&) override { return true; }
    bool pumpEvents(World& world) override;
    void setPadBindings(const PadBindings& bindings) override { pad_.setBindings(bindings); }
    void keyEvent(World& world, Key key, bool down) override;
    void focusEvent(World& world, bool focused) override;
    void present(World&) override {}
    bool screenshot(const std::string& file) override;
    void openLink(const std::string& url) override;
    void share(const std::string& text) override { shared_ = text; }
    /// What the last share handed over (the headless clipboard).
    const std::string& sharedText() const { return shared_; }
    bool headless() const override { return true; }
    /// Every scene's files are here, unless a test stands in for a page whose packages
    /// come later: then this answers.
    SceneData sceneData(const std::string& scene) override {
        return sceneData_ ? sceneData_(scene) : SceneData::Ready;
    }
    void setSceneData(std::function<SceneData(const std::string&)> answer) {
        sceneData_ = std::move(answer);
    }

  private:
    std::string shared_;
    VirtualPad pad_;
    std::function<SceneData(const std::string&)> sceneData_;
};

}  // namespace platform
