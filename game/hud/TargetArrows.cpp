/*
 * While the mission is in play, draws an arrow for each object tagged target, and each active
 * allied jet, whose position lies outside the camera's view. A GUI pass first gathers them all,
 * then moves crowded centres apart, and only then draws, since the spreading needs the whole set.
 * The target, centre, heading and kind lists share one index. Pictures are loaded at the start and
 * picked by kind and rounded heading.
 */
#include "game/hud/TargetArrows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/hud/MissionView.h"
#include "game/weapons/Allied_Fighters_AI.h"

std::string TargetArrows::ArrowTexture(int step) {
    return ArrowTexture(BracketView::Kind::Target, step);
}

std::string TargetArrows::ArrowTexture(BracketView::Kind kind, int step) {
    const char* stem = kind == BracketView::Kind::MustStop ? "MustStopArrow"
                       : kind == BracketView::Kind::Ally   ? "AllyArrow"
                                                           : "TargetArrow";
    char name[48];
    // The double remainder brings a negative step into range: -1 becomes 15, as 31 does.
    std::snprintf(name, sizeof name, "GamePlay/%s_%02d", stem,
                  ((step % kHeadings) + kHeadings) % kHeadings);
    return name;
}

void TargetArrows::onStart() {
    // The kind's number is the row, so the BracketView kinds must stay numbered 0 to kKinds - 1.
    for (int k = 0; k < kKinds; ++k)
        for (int i = 0; i < kHeadings; ++i)
            textures_[k][i] =
                resources().texture(ArrowTexture(static_cast<BracketView::Kind>(k), i));
}

// The bottom clearance is a share of the width, not the height: with the defaults on 1920 x 1080
// the centres keep to x 61 to 1859 and y 146 to 754. A screen too small for the margins gives a
// zero size, not a negative one.
Rect TargetArrows::Frame(float W, float H) const {
    const float half = 0.5f * arrowSize * W;
    const float x0 = edgeMargin * W + half, x1 = W - edgeMargin * W - half;
    const float y0 = topClearance * H + half, y1 = H - bottomClearance * W - half;
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

TargetArrows::Placement TargetArrows::Place(const Camera& camera, const Vec3& world, float W,
                                            float H, const Rect& frame) {
    Placement out;
    const Vec3 s = camera.worldToScreenPoint(world);
    if (s.z > 0.f && s.x >= 0.f && s.x <= W && s.y >= 0.f && s.y <= H) return out;
    out.offScreen = true;
    const Vec2 mid{0.5f * W, 0.5f * H};
    // The way to the target on the screen, y down.
    Vec2 d;
    if (s.z > 0.f) {
        d = Vec2(s.x, H - s.y) - mid;
    } else {
        // Behind the camera the projection comes out mirrored; the camera's own frame does
        // not: the target's side is its x there, and "behind" is down the screen.
        const Transform& t = camera.transform();
        const Vec3 local = glm::inverse(t.rotation()) * (world - t.position());
        // Height is left out. A target 10 m to the right and 10 m behind gives (10, 10), a heading
        // of 135 degrees.
        d = Vec2(local.x, std::abs(local.z));
    }
    // Straight above or below the camera there is no sideways direction, and a zero vector cannot
    // be normalised, so the arrow points down.
    if (glm::length(d) < 1e-6f) d = Vec2(0.f, 1.f);
    d = glm::normalize(d);
    out.heading = wrapDegrees(glm::degrees(std::atan2(d.x, -d.y)));
    // Out from the middle along d to the frame's edge.
    const Vec2 c{frame.x + 0.5f * frame.width, frame.y + 0.5f * frame.height};
    // The nearest edge along d wins. For d = (0.6, 0.8) in a frame 1800 by 600, the right edge is
    // 1500 away and the lower one 375, so reach is 375.
    float reach = 1e9f;
    if (d.x > 1e-6f) reach = std::min(reach, (frame.x + frame.width - c.x) / d.x);
    if (d.x < -1e-6f) reach = std::min(reach, (frame.x - c.x) / d.x);
    if (d.y > 1e-6f) reach = std::min(reach, (frame.y + frame.height - c.y) / d.y);
    if (d.y < -1e-6f) reach = std::min(reach, (frame.y - c.y) / d.y);
    out.centre = c + d * reach;
    return out;
}

void TargetArrows::Spread(std::vector<Vec2>& centres, const Rect& frame, float spacing) {
    const float x1 = frame.x + frame.width, y1 = frame.y + frame.height;
    // Which edge an arrow sits on (a corner counts for the lower or upper edge), and the
    // arrows' order along it.
    auto edgeOf = [&](const Vec2& c) {
        if (std::abs(c.y - y1) < 0.5f) return 0;
        if (std::abs(c.y - frame.y) < 0.5f) return 1;
        return std::abs(c.x - frame.x) < 0.5f ? 2 : 3;
    };
    for (int edge = 0; edge < 4; ++edge) {
        const bool across = edge < 2;  // lower and upper edges run along x
        std::vector<size_t> on;
        for (size_t i = 0; i < centres.size(); ++i)
            if (edgeOf(centres[i]) == edge) on.push_back(i);
        if (on.size() < 2) continue;
        auto along = [&](size_t i) -> float& { return across ? centres[i].x : centres[i].y; };
        std::sort(on.begin(), on.end(), [&](size_t a, size_t b) { return along(a) < along(b); });
        const float lo = across ? frame.x : frame.y, hi = across ? x1 : y1;
        // This pass may push centres past the end, and the pass back pulls them in. On an edge
        // from 0 to 100 with spacing 40, centres 80 and 90 become 80 and 120, then 60 and 100.
        for (size_t k = 1; k < on.size(); ++k)
            along(on[k]) = std::max(along(on[k]), along(on[k - 1]) + spacing);
        for (size_t k = on.size(); k-- > 0;) {
            const float limit = k + 1 < on.size() ? along(on[k + 1]) - spacing : hi;
            // On an edge too short for all, lo wins over the spacing and the first arrows overlap
            // there.
            along(on[k]) = std::max(lo, std::min(along(on[k]), limit));
        }
    }
}

void TargetArrows::onGui() {
    arrowTargets.clear();
    arrowCentres.clear();
    arrowHeadings.clear();
    arrowKinds.clear();
    if (!MissionView::InPlay()) return;
    Camera* cam = MissionView::ViewCamera(world());
    if (!cam) return;
    const float W = screenWidth(), H = screenHeight();
    const Rect frame = Frame(W, H);
    const float side = arrowSize * W;
    std::vector<Vec2> centres;
    std::vector<BracketView::Kind> kinds;
    auto consider = [&](Object& t, BracketView::Kind kind) {
        const Placement p = Place(*cam, t.transform().position(), W, H, frame);
        if (!p.offScreen) return;
        arrowTargets.push_back(t.ref());
        centres.push_back(p.centre);
        arrowHeadings.push_back(p.heading);
        kinds.push_back(kind);
    };
    for (Object* t : world().findAllWithTag("target")) consider(*t, BracketView::KindOf(*t));
    for (Allied_Fighters_AI* jet : world().components<Allied_Fighters_AI>())
        if (jet->isLive() && !jet->object().isRemoved() && jet->object().activeInHierarchy())
            consider(jet->object(), BracketView::Kind::Ally);
    Spread(centres, frame, side);
    for (size_t i = 0; i < centres.size(); ++i) {
        const Vec2& c = centres[i];
        arrowCentres.emplace_back(c, 0.f);
        arrowKinds.emplace_back(BracketView::NameOf(kinds[i]));
        // 350 degrees is 15.6 steps, which rounds to 16 and wraps to picture 0, straight up.
        const int step =
            static_cast<int>(std::lround(arrowHeadings[i] / (360.f / kHeadings))) % kHeadings;
        Gui::drawTexture({c.x - 0.5f * side, c.y - 0.5f * side, side, side},
                         textures_[static_cast<int>(kinds[i])][step]);
    }
}
