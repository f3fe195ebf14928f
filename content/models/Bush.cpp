// A low scrub bush.
#include "modelkit/Palette.h"
#include "modelkit/RecipeMain.h"

using namespace modelkit;
using namespace modelkit::palette;

// Overlaps two coarse spheres in one node, the smaller and darker one off-centre, so the outline
// is uneven.
void buildModel(Model& m) {
    m.setBudget(200);
    Part& b = m.root("Bush");
    b.sphere({0.f, 0.4f, 0.f}, {0.9f, 0.55f, 0.8f}, 6, 3, kScrub);
    b.sphere({0.5f, 0.3f, 0.3f}, {0.5f, 0.35f, 0.5f}, 5, 3, kFoliageDark);
}
