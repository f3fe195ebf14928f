#pragma once
// The air strike as the player follows it: from the call to the first bomb "Air strike
// inbound" stands in the top left corner with the seconds until the bombs fall, counted
// from the jet's way (to its entry point, then level to the bombing point, where the
// stick starts within 10 m) at its speed. The jet itself carries a blue bracket while it
// is on the screen, on the way in and out; off the screen TargetArrows points to it.
//
// Only while the mission is in play.
#include <string>

#include "game/Prelude.h"

class Allied_Fighters_AI;

class AirStrikeNotice : public GameScript {
    CORVANE_COMPONENT(AirStrikeNotice)

    /// Text size: the smaller screen side divided by this.
    int fontDivisor = 34;
    /// Side of the jet's bracket, fractions of the screen width, and its lines' width.
    float minSide = 0.03f;
    float maxSide = 0.2f;
    float lineWidth = 0.0025f;
    /// The text's style (font, colour); the notice sets its size and alignment.
    GuiStyle TextStyle;
    /// What the last paint pass showed: the seconds to the first bomb (-1 when no strike
    /// is inbound), the line drawn ("" for none), the jet, and its bracket (centre in
    /// pixels from the top-left, side in pixels; side 0 when not drawn).
    float secondsLeft = -1.f;
    std::string shown;
    Ref<Object> jet;
    Vec3 jetCentre{0.f};
    float jetSide = 0.f;
    CORVANE_FIELDS(fontDivisor, minSide, maxSide, lineWidth, TextStyle, secondsLeft, shown, jet,
                   jetCentre, jetSide)

    /// Seconds until `jet` drops its first bomb; negative once it has, or when it has no
    /// way to fly (the scene lacks its entry or exit point).
    static float SecondsToFirstBomb(World& world, const Allied_Fighters_AI& jet);

    void onGui() override;
};
