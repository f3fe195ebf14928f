/*
 * Drawing helpers that append SVG text to the caller's drawing. Gradients and filters go into its
 * definitions under a fresh id and come back as a url(#id) string, ready for a fill or filter
 * attribute. The halo variants draw the same shape twice, a blurred ink copy first and the
 * coloured one after it, because SVG paints later elements on top.
 */
#include "uiart/Draw.h"

#include <algorithm>

#include "uiart/Style.h"

namespace uiart {

// The coordinates 0 to 1 are fractions of the painted shape's bounding box, so the gradient runs
// from the top to the bottom of whatever uses it, at any size.
std::string vertical(Svg& svg, const std::string& top, const std::string& bottom, double topOpacity,
                     double bottomOpacity) {
    const std::string id = svg.newId("grad");
    svg.def("<linearGradient id=\"" + id +
            "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" + top +
            "\" stop-opacity=\"" + num(topOpacity) + "\"/><stop offset=\"1\" stop-color=\"" +
            bottom + "\" stop-opacity=\"" + num(bottomOpacity) + "\"/></linearGradient>");
    return "url(#" + id + ")";
}

std::string haloFilter(Svg& svg, double blur) {
    const std::string id = svg.newId("halo");
    // The region reaches half the shape's size past each edge. SVG's default margin is 10%, which
    // would cut a wide blur off in a straight line.
    svg.def(
        "<filter id=\"" + id +
        "\" x=\"-50%\" y=\"-50%\" width=\"200%\" height=\"200%\"><feGaussianBlur stdDeviation=\"" +
        num(blur) + "\"/></filter>");
    return "url(#" + id + ")";
}

void box(Svg& svg, double x, double y, double w, double h, double r, const std::string& fill,
         const std::string& stroke, double strokeWidth, const std::string& extra) {
    // Limits the radius to half the shorter side: w = 100, h = 30, r = 40 gives 15, a pill shape.
    // A negative result becomes 0.
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    svg.add("<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" +
            num(h) + "\" rx=\"" + num(r) + "\" fill=\"" + fill + "\" stroke=\"" + stroke +
            "\" stroke-width=\"" + num(strokeWidth) + "\" " + extra + "/>");
}

void words(Svg& svg, double cx, double cy, double maxWidth, double size, const std::string& colour,
           const std::string& text, const std::string& extra) {
    // DejaVu Sans Bold capitals average about 0.74 em; shrink long words to fit.
    const double estimate = 0.74 * size * double(text.size());
    // Ten letters at size 40 are estimated at 296 wide, so a maxWidth of 148 halves the size to
    // 20. The length is counted in bytes, so multi-byte UTF-8 characters make the text shrink
    // sooner.
    if (estimate > maxWidth) size *= maxWidth / estimate;
    // SVG places text by its baseline, so moving down half the capital height centres capitals on
    // cy.
    const double baseline = cy + size * style::kCapHeight / 2;
    svg.add("<text x=\"" + num(cx) + "\" y=\"" + num(baseline) + "\" font-family=\"" +
            style::kFont + "\" font-weight=\"bold\" font-size=\"" + num(size) +
            "\" text-anchor=\"middle\" fill=\"" + colour + "\" " + extra + ">" + xml(text) +
            "</text>");
}

void haloWords(Svg& svg, double cx, double cy, double maxWidth, double size,
               const std::string& colour, const std::string& text) {
    const std::string halo = haloFilter(svg, std::max(1.5, size * 0.08));
    // Both calls need the same maxWidth and size so that they shrink alike and stay aligned. Blur
    // and outline follow the requested size, not the shrunken one.
    words(svg, cx, cy, maxWidth, size, style::kInk, text,
          "filter=\"" + halo + "\" stroke=\"" + std::string(style::kInk) + "\" stroke-width=\"" +
              num(size * 0.12) + "\" stroke-opacity=\"0.9\"");
    words(svg, cx, cy, maxWidth, size, colour, text);
}

void icon(Svg& svg, const IconLibrary& icons, const std::string& name, double cx, double cy,
          double size, const std::string& colour, const std::string& extra) {
    const double s = size / 100;
    // Maps a 100-unit icon square onto a square of the given size centred on cx, cy. The factor is
    // written in thousandths with an exponent, so size 50 becomes 500e-3, which is 0.5.
    svg.open("transform=\"translate(" + num(cx - size / 2) + " " + num(cy - size / 2) + ") scale(" +
             num(s * 1000) + "e-3)\" color=\"" + colour + "\" " + extra);
    svg.add(icons.markup(name));
    svg.close();
}

void haloIcon(Svg& svg, const IconLibrary& icons, const std::string& name, double cx, double cy,
              double size, const std::string& colour) {
    const std::string halo = haloFilter(svg, std::max(1.5, size * 0.04));
    // The filter sits on an outer group, outside the icon's own scaling, so the blur stays in
    // drawing units. The stroke width of 10 is inside it and scales: at size 50 it is 5 wide.
    svg.open("filter=\"" + halo + "\" opacity=\"0.85\"");
    icon(svg, icons, name, cx, cy, size, style::kInk,
         "stroke=\"" + std::string(style::kInk) + "\" stroke-width=\"10\"");
    svg.close();
    icon(svg, icons, name, cx, cy, size, colour);
}

}  // namespace uiart
