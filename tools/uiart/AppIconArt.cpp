#include "uiart/AppIconArt.h"

#include "uiart/Draw.h"
#include "uiart/Style.h"

namespace uiart {

void appIconArt(std::vector<ArtPiece>& out, const IconLibrary& icons) {
    // Drawn at 256 px; the rim and the helicopter are thick enough to read at 16 px, where
    // a desktop's panel or window list shows it.
    out.push_back({"App/Icon", 256, 256, [&icons](Svg& s) {
                       using namespace style;
                       const double side = s.width(), rim = side * 0.045, r = side * 0.2;
                       box(s, rim / 2, rim / 2, side - rim, side - rim, r,
                           vertical(s, kPanelLight, kInk), kGold, rim);
                       // The horizon the helicopter flies over, and the gun sight ahead of it.
                       box(s, side * 0.14, side * 0.72, side * 0.72, side * 0.035, side * 0.02,
                           kSteel, "none", 0, "fill-opacity=\"0.8\"");
                       icon(s, icons, "helicopter", side * 0.5, side * 0.47, side * 0.78, kGold);
                       icon(s, icons, "crosshair", side * 0.8, side * 0.8, side * 0.22, kRed);
                   }});
}

}  // namespace uiart
