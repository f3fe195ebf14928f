/*
 * Averages frame rates over an interval of game time and writes the mean into the GuiText beside
 * it.
 */
#include "game/scene/FPS.h"

#include <cstdio>

#include "platform/gui/GuiText.h"

using platform::GuiText;

void FPS::onStart() {
    if (!object().getComponent<GuiText>()) {
        logWarning("FPS needs a GuiText on its object (" + object().path() +
                   "): the frame counter is off");
        setEnabled(false);
        return;
    }
    timeleft = updateInterval;
}

void FPS::onUpdate() {
    GuiText* text = object().getComponent<GuiText>();
    if (!text) return;
    const float dt = time().deltaTime;
    // A paused frame lasts no game time: it has no rate, and counting it would write NaN.
    if (dt <= 0.f) return;
    timeleft -= dt;
    // Multiplying by the time scale gives the real rate: at half speed a 60 Hz frame has dt =
    // 1/120, and 0.5 / (1/120) is 60 again.
    accum += time().timeScale / dt;
    ++frames;
    if (timeleft <= 0.f) {
        char buf[64];
        std::snprintf(buf, sizeof(buf), "FPS - %.2f",
                      static_cast<double>(accum / static_cast<float>(frames)));
        text->text = buf;
        timeleft = updateInterval;
        accum = 0.f;
        frames = 0;
    }
}
