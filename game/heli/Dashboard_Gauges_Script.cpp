#include "game/heli/Dashboard_Gauges_Script.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "game/text/Strings.h"

std::string Dashboard_Gauges_Script::HeightText(float metres) {
    // nearbyint rounds in the current mode, which is to-nearest-even unless someone changed
    // it; say so explicitly rather than rely on it.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double whole = std::nearbyint(static_cast<double>(metres));
    std::fesetround(mode);
    char buf[48];
    std::snprintf(buf, sizeof(buf), "%.0f m", whole == 0.0 ? 0.0 : whole);  // no "-0 m"
    return buf;
}

void Dashboard_Gauges_Script::onGui() {
    float d = 0.f;
    if (player_gameobject) {
        RaycastHit hit;
        if (physics().raycast(player_gameobject->transform().position() - kUp, -kUp, hit,
                              std::numeric_limits<float>::infinity(), player_gameobject.get()))
            d = hit.distance;
    }
    Gui::drawTexture({0, 0, 128, 128}, altimeter_texture);
    const int n = static_cast<int>(helicopter_throttle * 10.f);
    // A throttle past the pictures the scene gave shows none rather than reading past them.
    if (n >= 0 && static_cast<size_t>(n) < throttle_texture.size())
        Gui::drawTexture({0, 128, 128, 128}, throttle_texture[static_cast<size_t>(n)]);
    Gui::label({40, 40, 256, 256}, HeightText(d));
    Gui::label({20, 182, 256, 256}, Strings::Text("dashboard.engine"));
}
