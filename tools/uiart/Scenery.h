#pragma once
// Landscape pictures in the flat, layered style of the game's world: sky, sun or moon,
// ridges from far to near, and silhouettes of the vehicles that fight there.
#include <cstdint>
#include <string>
#include <vector>

#include "uiart/Draw.h"

namespace uiart {

struct Silhouette {
    std::string icon;
    double x, y, size;  ///< centre and side, as fractions of the picture's width
    std::string colour;
    bool mirrored = false;
};

struct Landscape {
    std::string skyTop, skyBottom;
    std::string sun;  ///< disc colour ("" for none)
    double sunX = 0.7, sunY = 0.3, sunSize = 0.06;
    bool stars = false;
    std::string ridges[3];                      ///< far, middle, near
    double ridgeLevels[3] = {0.5, 0.62, 0.78};  ///< heights as fractions of the picture
    double roughness[3] = {0.12, 0.08, 0.04};
    std::string sea;  ///< water colour between the far and the middle ridge ("" for none)
    uint32_t seed = 1;
    std::vector<Silhouette> silhouettes;
};

void drawLandscape(Svg& svg, const IconLibrary& icons, const Landscape& land);

}  // namespace uiart
