/*
 * Draws the objective line while its time runs. onUpdate adds up game time, and Showing decides
 * from that sum, the text and the process-wide mission state whether onGui draws anything.
 */
#include "game/mission/MissionObjective.h"

#include "game/data/AppLevelData.h"
#include "game/mission/GamePlayGUI.h"
#include "game/text/Strings.h"

void MissionObjective::onUpdate() {
    shown += time().deltaTime;
}

bool MissionObjective::Showing() const {
    return !text.empty() && shown < showFor && GamePlayGUI::gameState == PLAY;
}

void MissionObjective::onGui() {
    if (!Showing()) return;
    const Screen& screen = world().screen();
    const float W = static_cast<float>(screen.width), H = static_cast<float>(screen.height);
    TextStyle.fontSize = AppLevelData::FrameFontSize(34, screen);
    TextStyle.alignment = TextAnchor::MiddleCenter;
    TextStyle.wordWrap = true;
    // Copied after the size, alignment and wrapping are set, so the shadow breaks its lines just
    // as the text does; drawn first, it lies underneath.
    GuiStyle shadow = TextStyle;
    shadow.normal.textColor = {0.f, 0.f, 0.f, 0.7f};
    // Below the missile warning's banner, above the crosshair's usual place.
    const Rect line{0.15f * W, 0.19f * H, 0.7f * W, 0.08f * H};
    const float off = std::max(1.f, 0.002f * W);
    const std::string words = Strings::Scene(text);
    Gui::label({line.x + off, line.y + off, line.width, line.height}, words, shadow);
    Gui::label(line, words, TextStyle);
}
