#pragma once
// The art of the in-mission aids (target arrows, missile warning, hit flash, hints).
#include <string>
#include <vector>

#include "uiart/Art.h"

namespace uiart {

/// Headings the target arrow is drawn at, evenly round the circle, the first straight up.
constexpr int kTargetArrowSteps = 16;
/// "GamePlay/TargetArrow_00" ... for step 0 ... kTargetArrowSteps - 1; the stem names the
/// kind: "TargetArrow" (red), "MustStopArrow" (yellow), "AllyArrow" (blue).
std::string targetArrowPath(int step, const char* stem = "TargetArrow");

void missionAidArt(std::vector<ArtPiece>& out, const IconLibrary& icons);

}  // namespace uiart
