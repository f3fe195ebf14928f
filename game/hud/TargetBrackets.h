#pragma once
// A bracket round every target still standing that the player can see: sized by the
// target at its distance (never smaller than `minSide` of the screen width, so a tank
// 300 m off in the haze is still found), in red, and in yellow for a target whose
// survival loses the mission (a convoy vehicle). A target off the screen gets an arrow
// instead (TargetArrows); one behind a ridge gets neither bracket nor arrow, as the
// crosshair cannot lock it either.
//
// Only while the mission is in play; the setting "targetBrackets" switches them off.
#include <vector>

#include "game/Prelude.h"

class TargetBrackets : public GameScript {
    CORVANE_COMPONENT(TargetBrackets)

    /// Smallest and largest side of a bracket, fractions of the screen width.
    float minSide = 0.03f;
    float maxSide = 0.3f;
    /// Width of a bracket's lines, a fraction of the screen width.
    float lineWidth = 0.0025f;
    /// What the last paint pass drew: each bracket's target, centre (pixels from the
    /// top-left), side (pixels) and kind ("target", "mustStop"); and the targets on the
    /// screen that terrain hid.
    std::vector<Ref<Object>> bracketTargets;
    std::vector<Vec3> bracketCentres;
    std::vector<float> bracketSides;
    std::vector<std::string> bracketKinds;
    std::vector<Ref<Object>> hiddenTargets;
    CORVANE_FIELDS(minSide, maxSide, lineWidth, bracketTargets, bracketCentres, bracketSides,
                   bracketKinds, hiddenTargets)

    void onGui() override;

  private:
    bool wanted() const;
    void clear();
};
