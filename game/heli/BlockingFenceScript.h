#pragma once
// A fence that is invisible until something solid touches it.
#include "platform/world/Script.h"

class BlockingFenceScript : public platform::Script {
    CORVANE_COMPONENT(BlockingFenceScript)

    void onStart() override { show(false); }
    void onContactBegin(const platform::Collision&) override { show(true); }
    void onContactEnd(const platform::Collision&) override { show(false); }

private:
    void show(bool on);
};
