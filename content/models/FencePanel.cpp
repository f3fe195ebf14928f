// The warning fence the player sees ahead when the helicopter is held at the edge of the
// flight area: a straight section of the ring fence's striped panels between posts. It hangs
// in front of the chase camera, so it is drawn from both sides. Origin at its centre.
#include "modelkit/Palette.h"
#include "modelkit/RecipeMain.h"

using namespace modelkit;
using namespace modelkit::palette;

void buildModel(Model& m) {
    m.setBudget(600);
    Part& f = m.root("Panel");
    const int panels = 10;
    const float width = 60.f, half = width * 0.5f, bottom = -8.f, top = 8.f;
    for (int i = 0; i < panels; ++i) {
        const float x0 = -half + width * i / panels, x1 = -half + width * (i + 1) / panels;
        const Color c = (i % 2) ? kEnemyRed : kTracer;
        for (const Vec3 n : {Vec3(0, 0, -1), Vec3(0, 0, 1)}) {
            const float z = n.z * 0.1f;  // the two sides apart, so they never fight for pixels
            f.face({x0, bottom, z}, {x1, bottom, z}, {x1, top, z}, n, c);
            f.face({x0, bottom, z}, {x1, top, z}, {x0, top, z}, n, c);
        }
        f.box({x0, 0, 0}, {0.5f, top - bottom + 1.f, 0.5f}, kGreyDark, {0, 0, 0});
    }
    f.box({half, 0, 0}, {0.5f, top - bottom + 1.f, 0.5f}, kGreyDark, {0, 0, 0});
}
