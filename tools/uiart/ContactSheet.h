#pragma once
// A review page of every texture: each drawn on a checkerboard (so transparency shows) with
// its resource path and pixel size under it. The PNGs are embedded, so the page stands alone.
#include <string>
#include <vector>

namespace uiart {

/// Writes the page as SVG; false with `error` when a PNG is missing or unreadable.
bool writeContactSheet(const std::vector<std::string>& paths, const std::string& textureDir,
                       const std::string& outFile, std::string& error);

}  // namespace uiart
