#include "game/hud/ConvoyClock.h"

#include <cmath>
#include <cstdio>

#include "game/data/AppLevelData.h"
#include "game/enemies/ConvoyTank.h"
#include "game/hud/BracketView.h"
#include "game/hud/HudText.h"
#include "game/hud/MissionView.h"
#include "game/text/Strings.h"
#include "platform/app/PlayerSettings.h"
#include "platform/prefs/Settings.h"

namespace {
constexpr float kNear = 2.f;  // metres: a waypoint counts as reached closer than this
}  // namespace

float ConvoyClock::SecondsToArrival(const ConvoyTank& tank) {
    if (ConvoyTank::StopMovement) return -1.f;
    const Ref<Object> route[] = {tank.Pos1, tank.Pos2, tank.Pos3, tank.Pos4};
    for (const Ref<Object>& w : route)
        if (!w) return -1.f;
    // Where it heads now: its Target (the first waypoint before its first frame).
    int k = 0;
    if (tank.Target) {
        k = -1;
        for (int i = 0; i < 4; ++i)
            if (route[i] == tank.Target) k = i;
        if (k < 0) return -1.f;
    }
    Vec3 at = tank.transform().position();
    float metres = 0.f;
    for (int i = k; i < 4; ++i) {
        const Vec3 goal = route[i]->transform().position();
        const float d = glm::distance(at, goal);
        if (d < kNear) continue;  // turns for the next one at once
        metres += d - kNear;
        at += (goal - at) * ((d - kNear) / d);
    }
    return metres / ConvoyTank::kSpeed;
}

std::string ConvoyClock::ClockText(float seconds) {
    const int s = std::max(0, static_cast<int>(std::ceil(seconds - 1e-3f)));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d:%02d", s / 60, s % 60);
    return buf;
}

bool ConvoyClock::wanted() const {
    const platform::Settings* s = world().service<platform::Settings>();
    return !s || s->flag(platform::PlayerSettings::kConvoyClock);
}

void ConvoyClock::onGui() {
    if (Gui::eventType() != platform::GuiEventType::Paint) return;
    secondsLeft = -1.f;
    convoy = {};
    shown.clear();
    if (!MissionView::InPlay() || !wanted()) return;
    for (ConvoyTank* tank : world().components<ConvoyTank>()) {
        // A vehicle hit in its last seconds still drives (and can still get there) until
        // its engine dies: every convoy script that runs counts.
        if (!tank->isLive() || !tank->enabled() || !tank->object().activeInHierarchy()) continue;
        const float s = SecondsToArrival(*tank);
        if (s < 0.f || (secondsLeft >= 0.f && s >= secondsLeft)) continue;
        secondsLeft = s;
        convoy = tank->object().ref();
    }
    if (secondsLeft < 0.f) return;
    shown = Strings::Text("hud.convoy", {{"time", ClockText(secondsLeft)}});
    const float W = screenWidth(), H = screenHeight();
    TextStyle.fontSize = AppLevelData::FrameFontSize(std::max(1, fontDivisor), world().screen());
    TextStyle.alignment = TextAnchor::MiddleLeft;
    GuiStyle style = TextStyle;
    style.normal.textColor = BracketView::ColourOf(
        secondsLeft < warnBelow ? BracketView::Kind::Target : BracketView::Kind::MustStop);
    // The top left corner is free: the health bar and the pause button keep to the right,
    // the finish prompt and the warnings to the middle.
    HudText::Shadowed({0.02f * W, 0.02f * H, 0.4f * W, 1.6f * static_cast<float>(style.fontSize)},
                      shown, style);
}
