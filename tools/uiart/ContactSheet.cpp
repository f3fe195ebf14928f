/*
 * Builds one SVG page showing the given textures in a grid eight wide. Each PNG is read whole, its
 * size taken from its header, and its bytes embedded as base64, so the page needs no image files
 * beside it. The output file is opened only after the last texture has been added, so a bad PNG
 * ends the run with an existing page untouched.
 */
#include "uiart/ContactSheet.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "uiart/Draw.h"
#include "uiart/Style.h"

namespace uiart {
namespace {

// Reads four bytes, highest first, the order PNG uses for its integers: 0, 0, 1, 44 gives 300. The
// caller must ensure that four bytes are there.
unsigned be32(const unsigned char* p) {
    return (unsigned(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

}  // namespace

bool writeContactSheet(const std::vector<std::string>& paths, const std::string& textureDir,
                       const std::string& outFile, std::string& error) {
    const int columns = 8;
    const double cell = 230, thumb = 190, captionH = 44, margin = 30, headerH = 90;
    // Rounds up so that a part-filled last row gets its height: 17 paths give 24 / 8 = 3 rows, and
    // an empty list gives 0, leaving just the header.
    const int rows = int((paths.size() + columns - 1) / columns);
    Svg svg(margin * 2 + columns * cell, headerH + margin + rows * (cell + captionH));
    svg.def(
        "<pattern id=\"checker\" width=\"16\" height=\"16\" patternUnits=\"userSpaceOnUse\"><rect "
        "width=\"16\" height=\"16\" fill=\"#5A6670\"/><rect width=\"8\" height=\"8\" "
        "fill=\"#76828C\"/><rect x=\"8\" y=\"8\" width=\"8\" height=\"8\" "
        "fill=\"#76828C\"/></pattern>");
    svg.add("<rect width=\"100%\" height=\"100%\" fill=\"#101418\"/>");
    svg.add("<text x=\"" + num(margin) + "\" y=\"58\" font-family=\"" + style::kFont +
            "\" font-weight=\"bold\" font-size=\"34\" fill=\"" + style::kGold +
            "\">Corvane Vektorun - interface textures (" + std::to_string(paths.size()) +
            ")</text>");
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::string file = textureDir + "/" + paths[i] + ".png";
        std::ifstream in(file, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        // A file that can't be opened yields an empty vector and fails here too. The 24-byte
        // minimum also covers the header reads below, which end at byte 23.
        if (bytes.size() < 24 || bytes[1] != 'P' || bytes[2] != 'N' || bytes[3] != 'G') {
            error = file + " is missing or not a PNG";
            return false;
        }
        const double w = be32(bytes.data() + 16), h = be32(bytes.data() + 20);
        // Fits the longer side into the thumbnail and never enlarges: 380 x 190 is drawn at 190 x
        // 95, while 64 x 64 keeps its size. The caption still reports the unscaled w and h.
        const double scale = std::min(1.0, thumb / std::max(w, h)), tw = w * scale, th = h * scale;
        // The integer division happens before the conversion, so i = 10 lands in column 2 of row
        // 1.
        const double x = margin + double(i % columns) * cell,
                     y = headerH + double(i / columns) * (cell + captionH);
        const double ix = x + (cell - tw) / 2, iy = y + (thumb - th) / 2 + 10;
        svg.add("<rect x=\"" + num(ix) + "\" y=\"" + num(iy) + "\" width=\"" + num(tw) +
                "\" height=\"" + num(th) + "\" fill=\"url(#checker)\"/>");
        svg.add("<image x=\"" + num(ix) + "\" y=\"" + num(iy) + "\" width=\"" + num(tw) +
                "\" height=\"" + num(th) +
                "\" preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64," +
                base64(bytes) + "\"/>");
        const std::string caption =
            "font-family=\"" + std::string(style::kFont) + "\" text-anchor=\"middle\" fill=\"";
        svg.add("<text x=\"" + num(x + cell / 2) + "\" y=\"" + num(y + thumb + 30) + "\" " +
                caption + style::kWhite + "\" font-size=\"14\">" + xml(paths[i]) + "</text>");
        svg.add("<text x=\"" + num(x + cell / 2) + "\" y=\"" + num(y + thumb + 48) + "\" " +
                caption + style::kSteel + "\" font-size=\"12\">" + num(w) + " x " + num(h) +
                "</text>");
    }
    std::ofstream out(outFile);
    out << svg.document();
    if (!out) {
        error = "cannot write " + outFile;
        return false;
    }
    return true;
}

}  // namespace uiart
