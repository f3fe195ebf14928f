// The sandbox's landing pad: a concrete disc with a painted ring and the letter H.
#include "modelkit/Palette.h"
#include "modelkit/RecipeMain.h"

using namespace modelkit;
using namespace modelkit::palette;

void buildModel(Model& m) {
    m.setBudget(400);
    Part& pad = m.root("Pad");
    pad.cylinder({0.f, 0.2f, 0.f}, 12.f, 0.4f, 24, kConcrete);
    pad.cylinder({0.f, 0.41f, 0.f}, 9.f, 0.02f, 24, kPlayerWhite);
    pad.cylinder({0.f, 0.43f, 0.f}, 8.2f, 0.02f, 24, kGreyDark);
    pad.box({-2.2f, 0.46f, 0.f}, {0.9f, 0.03f, 6.f}, kPlayerWhite);
    pad.box({2.2f, 0.46f, 0.f}, {0.9f, 0.03f, 6.f}, kPlayerWhite);
    pad.box({0.f, 0.46f, 0.f}, {3.6f, 0.03f, 0.9f}, kPlayerWhite);
}
