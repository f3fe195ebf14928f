#pragma once
// A fence that is invisible until something solid touches it.
#include "game/Prelude.h"

class BlockingFenceScript : public GameScript {
    CORVANE_COMPONENT(BlockingFenceScript)

    void onStart() override { show(false); }
    void onContactBegin(const Collision&) override { show(true); }
    void onContactEnd(const Collision&) override { show(false); }

  private:
    void show(bool on);
};
