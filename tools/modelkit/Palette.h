#pragma once
// The game's colours (content/ART.md). Every recipe takes its colours from here so that
// the land, the vehicles and the two sides stay one look.
#include "modelkit/Part.h"

namespace modelkit::palette {

// Land
constexpr Color kSand{0.80f, 0.68f, 0.47f};
constexpr Color kDune{0.86f, 0.75f, 0.55f};
constexpr Color kOchre{0.70f, 0.52f, 0.30f};
constexpr Color kOliveLand{0.52f, 0.52f, 0.30f};
constexpr Color kScrub{0.40f, 0.44f, 0.24f};
constexpr Color kRock{0.55f, 0.47f, 0.40f};
constexpr Color kRockDark{0.42f, 0.36f, 0.31f};
constexpr Color kRoad{0.58f, 0.50f, 0.40f};
constexpr Color kFoliage{0.33f, 0.42f, 0.20f};
constexpr Color kFoliageDark{0.25f, 0.33f, 0.16f};
constexpr Color kBark{0.40f, 0.30f, 0.20f};
// Vehicles and buildings
constexpr Color kOlive{0.38f, 0.40f, 0.24f};
constexpr Color kOliveDark{0.28f, 0.30f, 0.18f};
constexpr Color kSandPaint{0.72f, 0.63f, 0.45f};
constexpr Color kGrey{0.50f, 0.51f, 0.52f};
constexpr Color kGreyDark{0.30f, 0.31f, 0.33f};
constexpr Color kGunmetal{0.20f, 0.21f, 0.23f};
constexpr Color kRubber{0.12f, 0.12f, 0.12f};
constexpr Color kConcrete{0.66f, 0.63f, 0.58f};
constexpr Color kWood{0.55f, 0.40f, 0.25f};
constexpr Color kWoodDark{0.40f, 0.28f, 0.17f};
constexpr Color kRust{0.55f, 0.33f, 0.20f};
constexpr Color kRoof{0.60f, 0.35f, 0.25f};
// Sides: the enemy is marked red, the player's aircraft wear blue and white.
constexpr Color kEnemyRed{0.78f, 0.12f, 0.10f};
constexpr Color kPlayerBlue{0.16f, 0.46f, 0.82f};
constexpr Color kPlayerWhite{0.92f, 0.93f, 0.95f};
constexpr Color kPlayerGrey{0.60f, 0.64f, 0.68f};
constexpr Color kGlass{0.25f, 0.45f, 0.55f};
// Effects
constexpr Color kTracer{1.00f, 0.85f, 0.30f};
constexpr Color kFlame{1.00f, 0.55f, 0.15f};
constexpr Color kLightRed{1.00f, 0.10f, 0.08f};
constexpr Color kWater{0.25f, 0.45f, 0.50f};
constexpr Color kCloth{0.55f, 0.52f, 0.38f};
constexpr Color kSkin{0.72f, 0.55f, 0.42f};

}  // namespace modelkit::palette
