/*
 * Paints a landscape into an Svg from back to front: sky, stars, sun with its glow, three ridges
 * with an optional sea, then silhouettes. Later markup covers earlier markup, so the order of the
 * steps is the depth of the picture. Stars and ridges draw from one seeded generator, so the same
 * Landscape and size give the same random numbers.
 */
#include "uiart/Scenery.h"

#include <cmath>

namespace uiart {
namespace {

class Rng {
  public:
    explicit Rng(uint32_t seed) : s_(seed * 2654435761u + 1) {}
    double next() {  // [0, 1)
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        // The divisor is 2^32, one more than the largest state, so the result stays below 1.
        return double(s_) / 4294967296.0;
    }

  private:
    uint32_t s_;
};

// Midpoint displacement: a ridge that is rough at every scale, like the generated terrain.
std::string ridgePath(Rng& rng, double w, double h, double level, double roughness) {
    // A power of two, so that halving the step reaches each inner point once: 32, then 16 and 48,
    // then 8, 24, 40 and 56, down to the odd ones. Both neighbours at distance step are already
    // set by then. The two end points stay at the base level.
    const int n = 64;
    std::vector<double> y(n + 1, level * h);
    double amp = roughness * h;
    for (int step = n / 2; step >= 1; step /= 2, amp *= 0.55)
        for (int i = step; i < n; i += 2 * step)
            y[i] = (y[i - step] + y[i + step]) / 2 + (rng.next() * 2 - 1) * amp;
    std::string d = "M0 " + num(h) + " L0 " + num(y[0]);
    for (int i = 1; i <= n; ++i) d += " L" + num(w * i / n) + " " + num(y[i]);
    return d + " L" + num(w) + " " + num(h) + " Z";
}

}  // namespace

void drawLandscape(Svg& svg, const IconLibrary& icons, const Landscape& land) {
    const double w = svg.width(), h = svg.height();
    Rng rng(land.seed);
    svg.add("<rect width=\"" + num(w) + "\" height=\"" + num(h) + "\" fill=\"" +
            vertical(svg, land.skyTop, land.skyBottom) + "\"/>");
    // The stars take 360 numbers from the generator, so switching them on also changes the ridges
    // of the same seed.
    if (land.stars)
        for (int i = 0; i < 90; ++i)
            svg.add("<circle cx=\"" + num(rng.next() * w) + "\" cy=\"" + num(rng.next() * h * 0.5) +
                    "\" r=\"" + num(0.6 + rng.next() * w / 500) +
                    "\" fill=\"#ffffff\" fill-opacity=\"" + num(0.3 + rng.next() * 0.6) + "\"/>");
    if (!land.sun.empty()) {
        const double cx = land.sunX * w, cy = land.sunY * h, r = land.sunSize * w;
        const std::string glow = svg.newId("sun");
        svg.def("<radialGradient id=\"" + glow + "\"><stop offset=\"0\" stop-color=\"" + land.sun +
                "\" stop-opacity=\"0.55\"/><stop offset=\"1\" stop-color=\"" + land.sun +
                "\" stop-opacity=\"0\"/></radialGradient>");
        svg.add("<circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" r=\"" + num(r * 4) +
                "\" fill=\"url(#" + glow + ")\"/>");
        svg.add("<circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" r=\"" + num(r) +
                "\" fill=\"" + land.sun + "\"/>");
    }
    for (int layer = 0; layer < 3; ++layer) {
        // Painted over the far ridge and under the middle one. With level 0.5, roughness 0.12 and
        // a height of 1000 the water starts at 500 + 60 = 560.
        if (layer == 1 && !land.sea.empty())
            svg.add("<rect y=\"" + num(land.ridgeLevels[0] * h + land.roughness[0] * h * 0.5) +
                    "\" width=\"" + num(w) + "\" height=\"" + num(h) + "\" fill=\"" + land.sea +
                    "\"/>");
        svg.add("<path d=\"" +
                ridgePath(rng, w, h, land.ridgeLevels[layer], land.roughness[layer]) +
                "\" fill=\"" + land.ridges[layer] + "\"/>");
    }
    for (const auto& s : land.silhouettes) {
        const double size = s.size * w;
        if (s.mirrored) {
            // Maps x to 2c - x, which flips the icon about its own centre c and leaves it in
            // place. Note that y is scaled by the width too.
            svg.open("transform=\"translate(" + num(2 * s.x * w) + " 0) scale(-1 1)\"");
            icon(svg, icons, s.icon, s.x * w, s.y * w, size, s.colour);
            svg.close();
        } else {
            icon(svg, icons, s.icon, s.x * w, s.y * w, size, s.colour);
        }
    }
}

}  // namespace uiart
