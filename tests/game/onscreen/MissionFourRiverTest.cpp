// Mission 4's river: water in the valley's bed and nowhere else, drawn as water (an even,
// moving surface) and not as the bed's faceted ground.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "game/scene/AddBuoyancy.h"
#include "platform/assets/Heightmap.h"
#include "platform/render/Camera.h"
#include "platform/render/OceanSurface.h"
#include "platform/render/Renderer.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Offscreen.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RunGame.h"

using namespace platform;
using namespace testsupport;
namespace fs = std::filesystem;

namespace {

// The river's course and width as the terrain recipe cuts it: its valleys.
struct Reach {
    Vec2 from, to;
    float width;
};

std::vector<Reach> riverReaches() {
    const nlohmann::json recipe = nlohmann::json::parse(
        slurp(fs::path(CORVANE_TEST_DIR) / "../../../content/terrain/Mission4.json"));
    std::vector<Reach> out;
    for (const auto& v : recipe["valleys"])
        out.push_back({{v["from"][0], v["from"][1]}, {v["to"][0], v["to"][1]}, v["width"]});
    return out;
}

float distanceTo(const Reach& r, Vec2 p) {
    const Vec2 d = r.to - r.from;
    const float t = std::clamp(glm::dot(p - r.from, d) / glm::dot(d, d), 0.f, 1.f);
    return glm::length(p - (r.from + d * t));
}

// Brightness spread over a region: the faceted ground's triangles each have a shade of
// their own, calm water has one.
float brightnessSpread(const Shot& s, Region r) {
    double sum = 0.0, sq = 0.0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const Vec3 c = s.at(x, y);
            const double l = (c.x + c.y + c.z) / 3.0;
            sum += l;
            sq += l * l;
        }
    const double n = r.area();
    return static_cast<float>(std::sqrt(std::max(0.0, sq / n - (sum / n) * (sum / n))));
}

}  // namespace

// Headless: the water's level against the ground the collider holds. Below it lies only
// the river's bed (within half a valley's width of its course), the course is under water
// but for a few sandbars and fords, and every ground target and prop stands dry.
TEST(MissionFourRiver, FillsItsBedAndNothingElse) {
    GameHarness h("Mission4");
    ASSERT_EQ(h.startStatus(), 0);
    h.frames(2);
    World& w = h.world();
    OceanSurface& river = h.component<OceanSurface>("River");
    const float level = river.seaLevel();
    Heightmap map;
    std::string error;
    ASSERT_TRUE(map.load(std::string(CORVANE_ASSET_DIR) + "/terrain/Mission4.height", error))
        << error;
    const Vec3 corner = h.object("Terrain").transform().position();
    auto ground = [&](Vec2 p) { return map.heightAt(p.x - corner.x, p.y - corner.z); };
    const std::vector<Reach> reaches = riverReaches();
    auto inBed = [&](Vec2 p) {
        for (const Reach& r : reaches)
            if (distanceTo(r, p) < r.width * 0.5f) return true;
        return false;
    };

    int wet = 0;
    for (float z = -600.f; z <= 600.f; z += 5.f)
        for (float x = -600.f; x <= 600.f; x += 5.f) {
            const Vec2 p(x, z);
            if (glm::length(p) > 600.f || ground(p) >= level) continue;
            ++wet;
            EXPECT_TRUE(inBed(p)) << "water at (" << x << ", " << z << "), out of the river's bed";
        }
    EXPECT_GT(wet, 1000) << "25 m² a sample: a river of some size";
    int course = 0, underWater = 0;
    for (const Reach& r : reaches)
        for (float t = 0.f; t <= 1.f; t += 0.02f) {
            const Vec2 p = r.from + (r.to - r.from) * t;
            if (glm::length(p) > 600.f) continue;
            ++course;
            underWater += ground(p) < level;
        }
    EXPECT_GE(underWater, course * 4 / 5)
        << "of the course's points, a few sandbars and fords aside";
    for (Object* o : w.objects()) {
        if (o->transform().parent() || o->getComponent<AddBuoyancy>()) continue;
        const std::string& n = o->name();
        const bool prop = n.rfind("Tree", 0) == 0 || n.rfind("Rock", 0) == 0 ||
                          n.rfind("Bush", 0) == 0 || n.rfind("Tent", 0) == 0 ||
                          n.rfind("Crates", 0) == 0 || n.rfind("Bunker", 0) == 0;
        if (!prop && o->tag() != "target") continue;
        const Vec3 p = o->transform().position();
        EXPECT_GT(ground({p.x, p.z}), level + 0.5f) << n << " stands in the water";
    }
}

// In a window: the camera 40 m over the bank looks down on the middle of the river. What
// it sees there is the water (switched off, the bed shows instead), in a more even tone than
// the bed's faces, bluer than it is red, and moving: a second later the ripples have run on
// (the bed alone would not change at all).
TEST(MissionFourRiver, ReadsAsWaterAndNotAsFacets) {
    useOffscreenVideo();
    GameRun run("Mission4", 1.f / 60.f);
    run.headless = false;
    run.width = 640;
    run.height = 360;
    run.options = [](AppOptions& o) { o.noGui = true; };
    GameHarness h(run);
    ASSERT_EQ(h.startStatus(), 0);
    h.frames(2);
    Renderer* renderer = h.world().service<Renderer>();
    ASSERT_NE(renderer, nullptr) << "no renderer: the window did not open";
    Camera* cam = Camera::main(h.world());
    ASSERT_NE(cam, nullptr);
    OceanSurface& river = h.component<OceanSurface>("River");
    const Vec3 middle(-225.f, 0.f,
                      -125.f);  // halfway along the reach from (-350, -50) to (-100, -200)
    auto look = [&] {
        cam->transform().setPosition(middle + Vec3(0.f, 40.f, -45.f));
        cam->transform().setRotation(
            lookRotation(glm::normalize(middle - cam->transform().position()), kUp));
    };
    look();
    const Region region = around(*cam, middle, 24);
    const Shot water = grab(*renderer);
    river.setEnabled(false);
    const Shot bed = grab(*renderer);
    river.setEnabled(true);
    EXPECT_GT(changedPixels(water, bed, region, 30), region.area() * 3 / 4)
        << "the water covers the bed";
    const float waterSpread = brightnessSpread(water, region),
                bedSpread = brightnessSpread(bed, region);
    EXPECT_LT(waterSpread, bedSpread) << "the bed shows its faces, the water one tone";
    const Vec3 tone = meanColour(water, region);
    EXPECT_GT(tone.z, tone.x) << "water, bluer than it is red";

    h.frames(60);
    look();
    const Shot later = grab(*renderer);
    EXPECT_GT(changedPixels(water, later, region, 3), region.area() / 10) << "the ripples run on";
}
