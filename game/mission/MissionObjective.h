#pragma once
// The mission's objective line: shown across the top of the screen for the first seconds of
// play in the mission's text style (white, centred, with a dark shadow so it reads over
// sand and sky alike), then gone. Time spent paused does not count.
#include "game/Prelude.h"

class MissionObjective : public GameScript {
    CORVANE_COMPONENT(MissionObjective)

  public:
    std::string text;
    float showFor = 7.f;  ///< seconds of game time
    float shown = 0.f;
    GuiStyle TextStyle;
    CORVANE_FIELDS(text, showFor, shown, TextStyle)

    void onUpdate() override;
    void onGui() override;
    /// Whether the line is on screen now.
    bool Showing() const;
};
