// The in-mission aids: the arrows towards targets off the screen, the incoming-missile
// warning, the red flash of a hit and the panels of the control hints. Sized like the
// combat HUD on the 2560-pixel-wide reference screen.
#include "uiart/AidArt.h"

#include <cmath>
#include <cstdio>

#include "uiart/Draw.h"
#include "uiart/Style.h"

namespace uiart {
namespace {

using namespace style;
constexpr double kW = 2560;  // reference screen width

/// A band of `colour` along one edge of the canvas, fading to nothing inwards.
void edgeGlow(Svg& s, const std::string& colour, double depth, double opacity) {
    const double w = s.width(), h = s.height();
    struct Edge {
        const char* x1;
        const char* y1;
        const char* x2;
        const char* y2;
        double x, y, bw, bh;
    };
    const Edge edges[] = {{"0", "0", "0", "1", 0, 0, w, depth},
                          {"0", "1", "0", "0", 0, h - depth, w, depth},
                          {"0", "0", "1", "0", 0, 0, depth, h},
                          {"1", "0", "0", "0", w - depth, 0, depth, h}};
    for (const Edge& e : edges) {
        const std::string id = s.newId("glow");
        s.def("<linearGradient id=\"" + id + "\" x1=\"" + e.x1 + "\" y1=\"" + e.y1 + "\" x2=\"" +
              e.x2 + "\" y2=\"" + e.y2 + "\"><stop offset=\"0\" stop-color=\"" + colour +
              "\" stop-opacity=\"" + num(opacity) + "\"/><stop offset=\"1\" stop-color=\"" +
              colour + "\" stop-opacity=\"0\"/></linearGradient>");
        s.add("<rect x=\"" + num(e.x) + "\" y=\"" + num(e.y) + "\" width=\"" + num(e.bw) +
              "\" height=\"" + num(e.bh) + "\" fill=\"url(#" + id + ")\"/>");
    }
}

}  // namespace

std::string targetArrowPath(int step, const char* stem) {
    char name[48];
    std::snprintf(name, sizeof name, "GamePlay/%s_%02d", stem, step);
    return name;
}

void missionAidArt(std::vector<ArtPiece>& out, const IconLibrary& icons) {
    // One arrow per heading step, drawn turned rather than turned when drawn: the GUI
    // draws pictures upright.
    // Red towards the targets, yellow towards what must be stopped (its rim white, so that
    // it does not melt into gold), blue towards the allied jet.
    struct ArrowLook {
        const char* stem;
        const char* fill;
        const char* rim;
    };
    const double side = std::round(0.04 * kW);
    for (const ArrowLook look :
         {ArrowLook{"TargetArrow", kRed, kGold}, ArrowLook{"MustStopArrow", kYellow, kWhite},
          ArrowLook{"AllyArrow", kBlue, kWhite}}) {
        for (int step = 0; step < kTargetArrowSteps; ++step) {
            const double deg = 360.0 * step / kTargetArrowSteps;
            out.push_back(
                {targetArrowPath(step, look.stem), side, side, [&icons, deg, look](Svg& s) {
                     const double c = s.width() / 2;
                     s.open("transform=\"rotate(" + num(deg) + " " + num(c) + " " + num(c) + ")\"");
                     haloIcon(s, icons, "pointer", c, c, s.width() * 0.86, look.fill);
                     // The rim over the fill, as the game's buttons have it.
                     icon(s, icons, "pointer", c, c, s.width() * 0.86, look.rim,
                          "fill-opacity=\"0\" stroke=\"" + std::string(look.rim) +
                              "\" stroke-width=\"5\"");
                     s.close();
                 }});
        }
    }

    // Stretched over the whole screen while a missile homes in; it pulses.
    out.push_back({"GamePlay/MissileWarningEdge", 640, 360, [](Svg& s) {
                       edgeGlow(s, kRed, 40, 0.75);
                       box(s, 2, 2, s.width() - 4, s.height() - 4, 8, "none", kRed, 4,
                           "stroke-opacity=\"0.9\"");
                   }});
    out.push_back({"GamePlay/MissileWarning_title", std::round(0.3 * kW), std::round(0.03 * kW),
                   [&icons](Svg& s) {
                       const double w = s.width(), h = s.height();
                       box(s, 3, 3, w - 6, h - 6, kRadius, kInk, kRed, 4, "fill-opacity=\"0.7\"");
                       words(s, w / 2, h / 2, w * 0.66, h * 0.55, kWhite, "MISSILE INCOMING");
                       for (double x : {0.08, 0.92})
                           icon(s, icons, "missile", w * x, h / 2, h * 0.7, kRed);
                   }});

    // The hit: red from the edges inwards, stretched over the screen and faded out.
    out.push_back(
        {"GamePlay/HitFlash", 640, 360, [](Svg& s) {
             const std::string id = s.newId("hit");
             s.def("<radialGradient id=\"" + id +
                   "\" cx=\"0.5\" cy=\"0.5\" r=\"0.72\"><stop offset=\"0.2\" stop-color=\"" +
                   std::string(kRed) +
                   "\" stop-opacity=\"0.18\"/><stop offset=\"1\" stop-color=\"" + kRed +
                   "\" stop-opacity=\"0.8\"/></radialGradient>");
             s.add("<rect width=\"" + num(s.width()) + "\" height=\"" + num(s.height()) +
                   "\" fill=\"url(#" + id + ")\"/>");
         }});

    // The control hints: a panel behind each line (nine-sliced by its 32-pixel corners),
    // and a pointer down to the button a hint is about.
    out.push_back({"GamePlay/HintPanel", 256, 96, [](Svg& s) {
                       box(s, 3, 3, s.width() - 6, s.height() - 6, kRadius, kInk, kGold, 4,
                           "fill-opacity=\"0.8\"");
                   }});
    out.push_back({"GamePlay/HintPointer", 64, 48, [](Svg& s) {
                       s.add("<path d=\"M6 4 L58 4 L32 42 Z\" fill=\"" + std::string(kGold) +
                             "\" stroke=\"" + kInk +
                             "\" stroke-width=\"3\" stroke-linejoin=\"round\"/>");
                   }});
}

}  // namespace uiart
