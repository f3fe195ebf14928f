// What a world dump's "gui" list says was drawn, piece by piece, and the geometry the
// size table and the languages' fit check ask of it.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace guipieces {

struct Piece {
    std::string kind, image, text;
    double x, y, w, h;
    double cx, cy, cw, ch;                  // the clip
    double shape = 1;                       // drawn aspect over the picture's own (1: kept)
    double bx = 0, by = 0, bw = 0, bh = 0;  // a text's box
    double right() const { return x + w; }
    double bottom() const { return y + h; }
};

inline std::vector<Piece> piecesOf(const nlohmann::json& dump) {
    std::vector<Piece> out;
    if (!dump.is_object() || !dump.contains("gui")) return out;
    for (const nlohmann::json& p : dump["gui"]) {
        const nlohmann::json &r = p["rect"], &c = p["clip"];
        Piece q{p["kind"],
                p.value("image", ""),
                p.value("text", ""),
                r[0],
                r[1],
                r[2],
                r[3],
                c[0],
                c[1],
                c[2],
                c[3]};
        q.shape = p.value("shape", 1.0);
        if (p.contains("box")) {
            const nlohmann::json& b = p["box"];
            q.bx = b[0], q.by = b[1], q.bw = b[2], q.bh = b[3];
        }
        out.push_back(q);
    }
    return out;
}

inline bool overlap(const Piece& a, const Piece& b) {
    const double e = 0.5;  // touching edges are apart
    return a.x < b.right() - e && b.x < a.right() - e && a.y < b.bottom() - e &&
           b.y < a.bottom() - e;
}

inline bool inside(const Piece& a, const Piece& outer) {
    const double e = 0.5;
    return a.x >= outer.x - e && a.y >= outer.y - e && a.right() <= outer.right() + e &&
           a.bottom() <= outer.bottom() + e;
}

inline std::string where(const Piece& p) {
    return p.kind + " " + (p.image.empty() ? "\"" + p.text + "\"" : p.image) + " at " +
           std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) + " " +
           std::to_string(int(p.w)) + " x " + std::to_string(int(p.h));
}

}  // namespace guipieces
