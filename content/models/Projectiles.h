#pragma once
// Shapes shared by the projectile recipes: every projectile points +z with its origin at
// its centre of mass.
#include <cmath>

#include "modelkit/Model.h"
#include "modelkit/Palette.h"

namespace projectiles {

using namespace modelkit;
using namespace modelkit::palette;

/// A finned missile of length `len` and radius `r`: body, nose cone, four fins, exhaust.
inline void missile(Model& m, float len, float r, Color bodyColor, Color noseColor,
                    Color finColor) {
    Part& p = m.root("Body");
    p.cylinder({0.f, 0.f, 0.f}, r, len * 0.8f, 8, bodyColor, {90, 0, 0});
    p.cone({0.f, 0.f, len * 0.5f}, r, 0.f, len * 0.2f, 8, noseColor, {90, 0, 0});
    for (int i = 0; i < 4; ++i) {
        const float a = 90.f * i + 45.f;
        p.box(Vec3(std::sin(glm::radians(a)), std::cos(glm::radians(a)), 0.f) * (r * 1.6f) +
                  Vec3(0, 0, -len * 0.33f),
              {0.02f, r * 1.4f, len * 0.14f}, finColor, {0, 0, -a});
    }
    p.cylinder({0.f, 0.f, -len * 0.41f}, r * 0.7f, len * 0.02f, 8, kFlame, {90, 0, 0});
    p.point("Exhaust", {0.f, 0.f, -len * 0.42f});
}

}  // namespace projectiles
