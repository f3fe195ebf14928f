#pragma once
// Drawing primitives in the house style: gradients, rounded boxes, words, icons, halos.
#include <string>

#include "uiart/IconLibrary.h"
#include "uiart/Svg.h"

namespace uiart {

/// A vertical gradient definition; returns "url(#id)".
std::string vertical(Svg& svg, const std::string& top, const std::string& bottom,
                     double topOpacity = 1, double bottomOpacity = 1);
/// A soft blur used as a dark halo behind icons and words over the 3D view.
std::string haloFilter(Svg& svg, double blur);

/// A rounded rectangle; the radius is capped at half the shorter side.
void box(Svg& svg, double x, double y, double w, double h, double r, const std::string& fill,
         const std::string& stroke = "none", double strokeWidth = 0, const std::string& extra = "");

/// Bold words centred on (cx, cy), shrunk to fit `maxWidth`.
void words(Svg& svg, double cx, double cy, double maxWidth, double size, const std::string& colour,
           const std::string& text, const std::string& extra = "");
/// Words with a dark halo behind them, for use over pictures.
void haloWords(Svg& svg, double cx, double cy, double maxWidth, double size,
               const std::string& colour, const std::string& text);

/// An icon of the library in a square of side `size` centred on (cx, cy).
void icon(Svg& svg, const IconLibrary& icons, const std::string& name, double cx, double cy,
          double size, const std::string& colour, const std::string& extra = "");
/// The same with a dark halo behind it.
void haloIcon(Svg& svg, const IconLibrary& icons, const std::string& name, double cx, double cy,
              double size, const std::string& colour);

}  // namespace uiart
