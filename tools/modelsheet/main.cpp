// modelsheet MODELS_DIR OUT.png [--only NAME,...]: every model of the folder drawn from the
// front-right, above, one tile each, with its name and triangle count. Faces that point
// away from the viewer are culled, so a face wound the wrong way shows as a hole.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "modelsheet/ModelMesh.h"
#include "modelsheet/SoftRaster.h"

using namespace modelsheet;

namespace {
// Parallel projection: each corner is measured along three perpendicular axes from the middle of
// the bounds, so distance does not change size. viewDir points from the model to the viewer and
// may have any length above zero, but must not be vertical, or the cross product with the y axis
// vanishes.
void drawModel(const ModelMesh& mesh, SoftRaster& tile, const glm::vec3& viewDir) {
    const glm::vec3 fwd = glm::normalize(-viewDir);
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), fwd));
    const glm::vec3 up = glm::cross(fwd, right);
    const glm::vec3 centre = (mesh.boundsMin() + mesh.boundsMax()) * 0.5f;
    // Half the diagonal of the bounds, which no corner exceeds from any direction. The minimum
    // keeps the division below valid for an empty mesh.
    const float radius = std::max(0.01f, glm::length(mesh.boundsMax() - mesh.boundsMin()) * 0.5f);
    // The radius takes 46% of the width: 136 of 296 pixels, leaving about 12 free on either side.
    const float scale = tile.width() * 0.46f / radius;
    const glm::vec3 sun = glm::normalize(glm::vec3(-0.35f, 0.85f, 0.4f));
    for (const ColoredTriangle& t : mesh.triangles()) {
        const glm::vec3 n = glm::cross(t.p[1] - t.p[0], t.p[2] - t.p[0]);
        // The length test comes first because a zero normal cannot be normalised below.
        if (glm::length(n) < 1e-12f || glm::dot(n, fwd) >= 0.f) continue;
        // Brightness runs from 0.45 for faces turned from the sun to 1 for those facing it.
        const float light = 0.45f + 0.55f * std::max(0.f, glm::dot(glm::normalize(n), sun));
        glm::vec3 s[3];
        for (int k = 0; k < 3; ++k) {
            const glm::vec3 p = t.p[k] - centre;
            // Height is subtracted because rows count downwards. Depth is relative to the centre
            // and can be negative; smaller is still nearer.
            s[k] = glm::vec3(tile.width() * 0.5f + glm::dot(p, right) * scale,
                             tile.height() * 0.5f - glm::dot(p, up) * scale, glm::dot(p, fwd));
        }
        tile.triangle(s[0], s[1], s[2], t.color * light);
    }
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: modelsheet MODELS_DIR OUT.png [--only NAME,NAME]\n");
        return 2;
    }
    std::vector<std::string> only;
    // The option is recognised only as the third argument. Names must equal the file name without
    // its extension; an empty list admits every model.
    if (argc >= 5 && std::string(argv[3]) == "--only") {
        std::stringstream ss(argv[4]);
        for (std::string n; std::getline(ss, n, ',');) only.push_back(n);
    }
    std::vector<std::filesystem::path> files;
    // With an error code an unreadable folder does not throw but ends in the message below.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(argv[1], ec))
        if (e.path().extension() == ".glb" &&
            (only.empty() ||
             std::find(only.begin(), only.end(), e.path().stem().string()) != only.end()))
            files.push_back(e.path());
    if (ec || files.empty()) {
        std::fprintf(stderr, "modelsheet: no .glb files in %s\n", argv[1]);
        return 1;
    }
    // Directory order is unspecified; sorting keeps the layout the same between runs.
    std::sort(files.begin(), files.end());
    const int tileSize = 300, columns = std::min<int>(6, static_cast<int>(files.size()));
    // Rounds up: 8 files in 6 columns need 2 rows. The early return above guarantees at least one
    // column.
    const int rows = (static_cast<int>(files.size()) + columns - 1) / columns;
    SoftRaster sheet(columns * tileSize, rows * tileSize);
    sheet.clear(glm::vec3(0.2f), glm::vec3(0.2f));
    for (size_t i = 0; i < files.size(); ++i) {
        ModelMesh mesh;
        std::string error;
        // Four pixels smaller than its cell and placed two pixels in, so the sheet's grey shows as
        // a border.
        SoftRaster tile(tileSize - 4, tileSize - 4);
        tile.clear(glm::vec3(0.62f, 0.72f, 0.82f), glm::vec3(0.86f, 0.82f, 0.74f));
        if (!mesh.load(files[i].string(), error)) {
            // A file that fails keeps its tile, captioned with 0 triangles, and the run goes on.
            std::fprintf(stderr, "modelsheet: %s\n", error.c_str());
            tile.text(8, 30, "UNREADABLE", glm::vec3(0.8f, 0.f, 0.f), 2);
        } else {
            drawModel(mesh, tile, glm::vec3(0.75f, 0.5f, 0.9f));
        }
        tile.text(
            6, 6,
            files[i].stem().string() + "  " + std::to_string(mesh.triangles().size()) + " tris",
            glm::vec3(0.05f), 2);
        // Index 7 with 6 columns is column 1, row 1, placed at (302, 302).
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        tile.blitInto(sheet, col * tileSize + 2, row * tileSize + 2);
    }
    if (!sheet.writePng(argv[2])) {
        std::fprintf(stderr, "modelsheet: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("modelsheet: %zu models -> %s\n", files.size(), argv[2]);
    return 0;
}
