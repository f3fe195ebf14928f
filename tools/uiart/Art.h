#pragma once
// Every texture of the interface: its resource path, its pixel size on the 2560-pixel-wide
// reference screen, and how it is drawn.
#include <functional>
#include <string>
#include <vector>

#include "uiart/IconLibrary.h"
#include "uiart/Svg.h"

namespace uiart {

struct ArtPiece {
    std::string path;  ///< "GamePlay/Forward_Off" -> textures/GamePlay/Forward_Off.png
    double width, height;
    std::function<void(Svg&)> draw;
};

std::vector<ArtPiece> artPieces(const IconLibrary& icons);

/// A mission button's picture: `picture` fills it, clipped to the rounded face, with the
/// shade the caption is written over and the gold rim.
void drawMissionPicture(Svg& s, const std::function<void(Svg&)>& picture);
/// A PNG image covering the whole drawing (cropped to keep its aspect).
void drawPhoto(Svg& s, const std::vector<unsigned char>& png);

}  // namespace uiart
