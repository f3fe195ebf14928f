/*
 * Turns the number of projectiles steering at the player into a looping tone and a pulsing
 * picture. onUpdate alone changes the count, the active flag and the clock; onGui only reads them,
 * so the number of GUI passes does not affect the pulse.
 */
#include "game/hud/MissileWarning.h"

#include <cmath>

#include "game/hud/MissionView.h"
#include "game/weapons/SteeredProjectile.h"

void MissileWarning::onStart() {
    edgeTex_ = resources().texture("GamePlay/MissileWarningEdge");
    bannerTex_ = resources().texture("GamePlay/MissileWarning_title");
}

int MissileWarning::HomingOnPlayer(World& world) {
    int n = 0;
    for (SteeredProjectile* p : world.components<SteeredProjectile>()) {
        if (!p->isLive() || p->object().isRemoved() || !p->object().activeInHierarchy()) continue;
        // The enemies' members hunt "Player"; the player's own missiles hunt "target".
        if (p->targetTag != "Player" || !p->target || p->target->tag() != "Player") continue;
        if (!p->homingMissile || p->turn <= 0.f) continue;
        ++n;
    }
    return n;
}

void MissileWarning::onUpdate() {
    homing = HomingOnPlayer(world());
    const bool was = active;
    active = homing > 0 && MissionView::InPlay();
    // Restarted only as the warning comes on, so the pulse begins at full strength.
    if (active && !was) clock_ = 0.f;
    clock_ += time().unscaledDeltaTime;
    AudioSource* tone = object().getComponent<AudioSource>();
    if (!tone) return;
    // Checked first, so a tone already sounding is not started again each frame.
    if (active && !tone->isPlaying()) tone->play();
    if (!active && tone->isPlaying()) tone->stop();
}

void MissileWarning::onGui() {
    if (!active || !MissionView::InPlay()) return;
    const float W = screenWidth(), H = screenHeight();
    const float phase = pulsePeriod > 0.f ? clock_ / pulsePeriod : 0.f;
    // Swings between 1 and 0.2: with a period of 0.5, a clock of 0 gives 1 and 0.25 gives 0.2.
    const float pulse = 0.6f + 0.4f * std::cos(6.2831853f * phase);
    const Color before = Gui::color();
    Gui::setColor({1.f, 1.f, 1.f, pulse});
    Gui::drawTexture({0.f, 0.f, W, H}, edgeTex_);
    Gui::setColor(before);
    // Both sizes come from the width, which keeps the banner's shape: 1000 gives 300 by 30.
    const float bw = bannerWidth * W, bh = bannerHeight * W;
    Gui::drawTexture({0.5f * (W - bw), bannerTop * H, bw, bh}, bannerTex_);
}
