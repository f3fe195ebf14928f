#include "game/hud/NoLockNotice.h"

#include <algorithm>

#include "game/data/AppLevelData.h"
#include "game/hud/BracketView.h"
#include "game/hud/HudText.h"
#include "game/hud/MissionView.h"
#include "game/text/Strings.h"
#include "game/weapons/Helicopter_Weapon_Script.h"

bool NoLockNotice::Locked(const Helicopter_Weapon_Script& w) {
    const Object* t = Helicopter_Weapon_Script::target.get();
    return t && t->tag() == "target" && w.TargetVisible && w.targetDistance <= w.minTargetDistance;
}

void NoLockNotice::onUpdate() {
    left = std::max(0.f, left - time().deltaTime);
    const Helicopter_Weapon_Script* w = MissionView::FlownWeapons(world());
    if (!w) return;
    const int count = w->GuidedMissileCount;
    // A missile leaves the count as it is fired (by the key in the weapon system's own
    // frame step, or by the button in a GUI pass of the frame before).
    if (lastCount_ >= 0 && count < lastCount_ && !Locked(*w)) {
        noLockShots += lastCount_ - count;
        left = showSeconds;
    }
    lastCount_ = count;
}

void NoLockNotice::onGui() {
    if (Gui::eventType() != platform::GuiEventType::Paint) return;
    shown.clear();
    if (left <= 0.f || !MissionView::InPlay()) return;
    const Helicopter_Weapon_Script* w = MissionView::FlownWeapons(world());
    const float W = screenWidth(), H = screenHeight();
    // Under the crosshair, where the eyes are when firing; mid-screen when it is not on it.
    Vec2 at{0.5f * W, 0.5f * H};
    if (w && w->CrossHairPos.z > 0.f) at = {w->CrossHairPos.x, w->h - w->CrossHairPos.y};
    at = {std::clamp(at.x, 0.1f * W, 0.9f * W), std::clamp(at.y, 0.1f * H, 0.75f * H)};
    shown = Strings::Text("hud.noLock");
    TextStyle.fontSize = AppLevelData::FrameFontSize(std::max(1, fontDivisor), world().screen());
    TextStyle.alignment = TextAnchor::MiddleCenter;
    GuiStyle style = TextStyle;
    style.normal.textColor = BracketView::ColourOf(BracketView::Kind::Target);
    const float line = 1.6f * static_cast<float>(style.fontSize);
    HudText::Shadowed({at.x - 0.15f * W, at.y + 0.035f * W, 0.3f * W, line}, shown, style);
}
