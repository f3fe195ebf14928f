// uiart svg MANIFEST ICONDIR OUTDIR     writes OUTDIR/<path>.svg for every texture path
// uiart sheet MANIFEST TEXTUREDIR OUT   writes the contact sheet page (SVG) of the PNGs
// uiart photo PATH SHOT.png ICONDIR OUT  writes the SVG of a mission picture (PATH, e.g.
//                                       SelectionMenu/Mission1) made from a view of the
//                                       mission's scene, framed like the placeholders
// A manifest path without a drawing, or a drawing the manifest does not list, fails the
// build: the manifest is what the scenes and scripts are checked against.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "uiart/Art.h"
#include "uiart/ContactSheet.h"
#include "uiart/IconLibrary.h"

namespace {

// Appends one path per line, skipping empty lines and those starting with '#'. An empty manifest
// still counts as read; false means only that the file could not be opened.
bool readManifest(const std::string& file, std::vector<std::string>& paths) {
    std::ifstream in(file);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        // Done before the tests below, so a blank line with a Windows line ending counts as empty
        // as well.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] != '#') paths.push_back(line);
    }
    return true;
}

// Checks drawings and manifest against each other in both directions while writing. Problems are
// reported and counted rather than ending the run, so one run shows them together; only an icon
// folder that fails to load returns at once.
int writeSvgs(const std::vector<std::string>& paths, const std::string& iconDir,
              const std::string& outDir) {
    uiart::IconLibrary icons;
    std::string error;
    if (!icons.load(iconDir, error)) {
        std::fprintf(stderr, "uiart: %s\n", error.c_str());
        return 1;
    }
    const std::set<std::string> listed(paths.begin(), paths.end());
    std::set<std::string> drawn;
    int failures = 0;
    for (const auto& piece : uiart::artPieces(icons)) {
        // An unlisted piece is neither written nor entered in drawn.
        if (!listed.count(piece.path)) {
            std::fprintf(stderr, "uiart: %s is drawn but not listed in the manifest\n",
                         piece.path.c_str());
            ++failures;
            continue;
        }
        // insert tells whether the path is new. A repeated path is a failure, yet it is still
        // written and replaces the earlier file.
        if (!drawn.insert(piece.path).second) {
            std::fprintf(stderr, "uiart: %s is drawn twice\n", piece.path.c_str());
            ++failures;
        }
        uiart::Svg svg(piece.width, piece.height);
        piece.draw(svg);
        const std::filesystem::path file = outDir + "/" + piece.path + ".svg";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file);
        out << svg.document();
        // Tested after writing, so a file that could not be opened shows up here too.
        if (!out) {
            std::fprintf(stderr, "uiart: cannot write %s\n", file.c_str());
            ++failures;
        }
    }
    // The other direction: what remains are listed paths that no piece claimed.
    for (const auto& path : paths)
        if (!drawn.count(path)) {
            std::fprintf(stderr, "uiart: %s is listed in the manifest but nothing draws it\n",
                         path.c_str());
            ++failures;
        }
    // The count is reduced to 0 or 1, since an exit status commonly keeps only eight bits and 256
    // failures would read as success.
    return failures ? 1 : 0;
}

// Looks up the piece with this path for its width and height only; its own draw is not called, and
// the picture is made from the screenshot instead.
int writePhoto(const std::string& path, const std::string& shot, const std::string& iconDir,
               const std::string& out) {
    uiart::IconLibrary icons;
    std::string error;
    if (!icons.load(iconDir, error)) {
        std::fprintf(stderr, "uiart: %s\n", error.c_str());
        return 1;
    }
    std::ifstream in(shot, std::ios::binary);
    const std::vector<unsigned char> png((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    // The size is tested first so that the indexing is valid. A screenshot that could not be
    // opened leaves the vector empty and ends here as well. The letters PNG stand at bytes 1 to 3
    // of the signature.
    if (png.size() < 8 || png[1] != 'P' || png[2] != 'N' || png[3] != 'G') {
        std::fprintf(stderr, "uiart: %s is not a PNG picture\n", shot.c_str());
        return 1;
    }
    for (const auto& piece : uiart::artPieces(icons)) {
        if (piece.path != path) continue;
        uiart::Svg svg(piece.width, piece.height);
        uiart::drawMissionPicture(svg, [&](uiart::Svg& s) { uiart::drawPhoto(s, png); });
        std::filesystem::create_directories(std::filesystem::path(out).parent_path());
        std::ofstream file(out);
        file << svg.document();
        if (!file) {
            std::fprintf(stderr, "uiart: cannot write %s\n", out.c_str());
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "uiart: nothing draws %s\n", path.c_str());
    return 1;
}

}  // namespace

// Exit codes: 0 for success, 1 when the work failed, 2 for a wrong command line.
int main(int argc, char** argv) {
    // The photo mode takes four arguments after its name, the others three, and it runs without a
    // manifest.
    if (argc == 6 && std::string(argv[1]) == "photo")
        return writePhoto(argv[2], argv[3], argv[4], argv[5]);
    if (argc != 5 || (std::string(argv[1]) != "svg" && std::string(argv[1]) != "sheet")) {
        std::fprintf(stderr,
                     "usage: %s svg MANIFEST ICONDIR OUTDIR | sheet MANIFEST TEXTUREDIR OUT.svg | "
                     "photo PATH SHOT.png ICONDIR OUT.svg\n",
                     argv[0]);
        return 2;
    }
    std::vector<std::string> paths;
    if (!readManifest(argv[2], paths)) {
        std::fprintf(stderr, "uiart: cannot read manifest %s\n", argv[2]);
        return 1;
    }
    // The third argument depends on the mode: the icon folder for svg, the folder of finished
    // textures for sheet.
    if (std::string(argv[1]) == "svg") return writeSvgs(paths, argv[3], argv[4]);
    std::string error;
    if (!uiart::writeContactSheet(paths, argv[3], argv[4], error)) {
        std::fprintf(stderr, "uiart: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
