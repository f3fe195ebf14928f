#include "game/hud/HitFeedback.h"

#include <algorithm>

#include "game/hud/MissionView.h"
#include "game/hud/ViewJolt.h"
#include "game/weapons/Helicopter_Weapon_Script.h"

void HitFeedback::onStart() {
    flashTex_ = resources().texture("GamePlay/HitFlash");
    if (Object* cam = world().find("main_Camera")) {
        ViewJolt* j = cam->getComponent<ViewJolt>();
        jolt_ = j ? j : &cam->addComponent<ViewJolt>();
    }
}

void HitFeedback::onUpdate() {
    // The frame time, not game time: a hit that ends the mission stops the clock, and the
    // flash must not hang over the failed dialog (which hides it anyway).
    const float dt = time().unscaledDeltaTime;
    if (flash > 0.f) flash = std::max(0.f, flash - (flashSeconds > 0.f ? dt / flashSeconds : 1.f));
    Helicopter_Weapon_Script* w = MissionView::FlownWeapons(world());
    if (!w) return;
    if (seen_ && w->HealthValue < lastHealth_) {
        ++hits;
        flash = 1.f;
        if (jolt_) jolt_->Jolt(joltMetres);
    }
    lastHealth_ = w->HealthValue;
    seen_ = true;
}

void HitFeedback::onGui() {
    if (flash <= 0.f || !MissionView::InPlay()) return;
    const Color before = Gui::color();
    Gui::setColor({1.f, 1.f, 1.f, flash * flashOpacity});
    Gui::drawTexture({0.f, 0.f, screenWidth(), screenHeight()}, flashTex_);
    Gui::setColor(before);
}
