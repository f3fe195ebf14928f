#pragma once
// What a mission tells the player before play starts: its name, its setting in a line, what
// wins it, what loses it and the weapons of the aircraft flown. The words are the mission's
// own (its recipe, or the scene for the first mission); the mission GUI shows the card under
// its own pause and starts play on the first tap, click, Return or pad A. The same words name
// the mission on the level selection's cards, and `parTime` is the time a win earns its
// time star within.
#include <string>
#include <vector>

#include "game/Prelude.h"

class MissionBriefing : public GameScript {
    CORVANE_COMPONENT(MissionBriefing)

  public:
    std::string missionName;  ///< "Convoy Intercept"
    std::string setting;      ///< one line on where and why
    std::string objective;    ///< what wins it
    std::string loses;        ///< what loses it besides being shot down ("" when nothing does)
    static constexpr float kDefaultParTime = 120.f;
    float parTime = kDefaultParTime;  ///< seconds of play; a win within it earns a star
    /// What the last pass drew, a line per row ("OBJECTIVE: ...").
    std::vector<std::string> shown;
    CORVANE_FIELDS(missionName, setting, objective, loses, parTime, shown)

    /// The card on a W x H screen: 0.7 W wide, centred, no taller than the screen allows.
    static Rect CardRect(float W, float H);
    /// What loses every mission, then the mission's own way to lose, a line each.
    std::vector<std::string> LossLines() const;

    /// Draws the card; `mission` is the build index (0: not numbered), `weapons` the line of
    /// the aircraft's weapons, `tapLine` whether the blinking start line is in its visible half.
    void Draw(float W, float H, int mission, const std::string& weapons, bool tapLine);

    void onStart() override;

  private:
    GuiStyle card_, title_, label_, text_, tap_;
};
