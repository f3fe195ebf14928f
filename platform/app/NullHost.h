#pragma once
#include <string>

#include "platform/app/Host.h"

namespace platform {

/// No window, no GL, no devices: frames run as fast as possible.
class NullHost final : public Host {
public:
    bool open(const HostOptions&, std::string&) override { return true; }
    bool pumpEvents(World&) override { return true; }
    void present(World&) override {}
    bool screenshot(const std::string& file) override;
    void openLink(const std::string& url) override;
    void share(const std::string& text) override { shared_ = text; }
    /// What the last share handed over (the headless clipboard).
    const std::string& sharedText() const { return shared_; }
    bool headless() const override { return true; }

private:
    std::string shared_;
};

}  // namespace platform
