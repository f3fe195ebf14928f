#pragma once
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

private:
    std::string shared_;
    VirtualPad pad_;
};

}  // namespace platform
