// A draw is lit only by the lamps whose range reaches its bounds and looks up the sun's
// shadow map only where its bounds meet the map's volume. What it leaves out could not
// have changed its pixels: a lamp or a shadow that reaches any part of a draw still
// shows there, even where the draw's centre lies far outside its reach, and the picture
// is the one the one-draw-per-mesh shader (every lamp, every lookup, everywhere) makes.
// Likewise the fog of a landscape of small faces, worked out at their corners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/app/DesktopHost.h"
#include "platform/assets/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/Renderer.h"
#include "platform/world/World.h"
#include "tests/support/Offscreen.h"
#include "tests/support/PixelProbe.h"

using namespace platform;

namespace {

class LightReach : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(testsupport::openTestWindow(host, 320, 240, error)) << error;
        world.setService<Resources>(&resources);
    }
    void TearDown() override { world.clear(); }

    // The camera looks down at two long grey slabs of ground side by side, 2 m apart (x
    // from -11 to -1 and from 1 to 11): two draws of their own, each big enough to be
    // lit by what reaches it alone.
    void buildScene(bool shadows) {
        world.clear();
        Object& camObj = world.createObject("main_Camera");
        camObj.setTag("MainCamera");
        camObj.transform().setPosition({0, 9, -10});
        camObj.transform().setEulerAngles({35, 0, 0});
        cam = &camObj.addComponent<Camera>();
        world.createObject("Environment").addComponent<Environment>().fogEnabled = false;
        Object& sun = world.createObject("Sun");
        sun.transform().setEulerAngles({50, 30, 0});
        Light& s = sun.addComponent<Light>();
        s.shadows = shadows;
        s.intensity = 0.6f;
        slab("Left", {-6.f, 0.f, 2.f}, {10.f, 1.f, 80.f});
        slab("Right", {6.f, 0.f, 2.f}, {10.f, 1.f, 80.f});
    }
    // The scene without its two slabs: the camera, the air and the sun only.
    void clearSlabs() {
        world.remove(*world.find("Left"));
        world.remove(*world.find("Right"));
    }
    Object& slab(const char* name, const Vec3& at, const Vec3& size) {
        Object& o = world.createObject(name);
        o.transform().setPosition(at);
        auto& p = o.addComponent<PrimitiveMesh>();
        p.shape = "plane";
        p.size = size;
        p.shapeColor = {0.5f, 0.5f, 0.5f, 1.f};
        return o;
    }
    void lamp(const Vec3& at, float range) {
        Object& o = world.createObject("Lamp");
        o.transform().setPosition(at);
        Light& l = o.addComponent<Light>();
        l.type = "Point";
        l.color = {1.f, 0.2f, 0.1f, 1.f};
        l.intensity = 8.f;
        l.range = range;
    }
    std::vector<uint8_t> grab(bool batching) {
        world.runCreationSteps();
        EXPECT_TRUE(host.pumpEvents(world));
        world.input().beginFrame();
        world.frame(1.f / 60.f);
        Renderer* r = host.renderer();
        EXPECT_NE(r, nullptr);
        if (!r) return {};
        r->setBatching(batching);
        r->render();
        std::vector<uint8_t> px;
        EXPECT_TRUE(r->readPixels(w, h, px));
        r->setBatching(true);
        return px;
    }
    int red(const std::vector<uint8_t>& px, const Vec3& world) const {
        const Vec3 s = cam->worldToScreenPoint(world);
        const int x = static_cast<int>(s.x), row = h - 1 - static_cast<int>(s.y);
        return px[(static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
    }

    // 120 m of flat land in cells of 2 m with a steep ridge 20 m high along x = 0, from
    // z = -40 to 40: landscape (every face turned up, see Mesh::ground).
    static std::shared_ptr<Mesh> ridgeLand() {
        auto land = std::make_shared<Mesh>();
        auto height = [](float x, float z) {
            return 20.f * std::exp(-x * x / 18.f) *
                   std::clamp((40.f - std::fabs(z)) / 10.f, 0.f, 1.f);
        };
        for (int i = 0; i < 60; ++i)
            for (int j = 0; j < 60; ++j) {
                const float x0 = -60.f + 2.f * static_cast<float>(i),
                            z0 = -60.f + 2.f * static_cast<float>(j);
                const Vec3 a(x0, height(x0, z0), z0), b(x0 + 2.f, height(x0 + 2.f, z0), z0),
                    c(x0 + 2.f, height(x0 + 2.f, z0 + 2.f), z0 + 2.f),
                    d(x0, height(x0, z0 + 2.f), z0 + 2.f);
                for (const Vec3& p : {a, d, c, a, c, b}) {
                    MeshVertex v;
                    v.position = p;
                    v.color = {0.5f, 0.5f, 0.5f, 1.f};
                    land->indices.push_back(static_cast<uint32_t>(land->vertices.size()));
                    land->vertices.push_back(v);
                }
            }
        land->flattenNormals();
        land->computeBounds();
        for (const MeshVertex& v : land->vertices)
            EXPECT_GT(v.normal.y, 0.f) << "every face turned up";
        land->ground = true;
        return land;
    }

    DesktopHost host;  // declared first: the world goes before the window
    Resources resources{CORVANE_ASSET_DIR};
    World world;
    Camera* cam = nullptr;
    int w = 0, h = 0;
};

}  // namespace

TEST_F(LightReach, ALampLightsWhatItsRangeTouchesAndNothingElse) {
    // Points on the ground: the inner edges of the two slabs and the right one's far side.
    const Vec3 leftEdge{-1.8f, 0.f, 4.f}, rightEdge{1.8f, 0.f, 4.f}, rightFar{9.f, 0.f, 4.f};
    struct Row {
        const char* where;
        Vec3 at;
        float range;
        bool leftEdge, rightEdge;  // where the lamp must show
    } rows[] = {
        // The right slab's centre is 7.5 m from the lamp, beyond its 6 m: only the
        // slab's bounds say that its edge is within reach.
        {"in the gap, reaching both slabs", {-0.3f, 0.8f, 4.f}, 6.f, true, true},
        {"over the left slab's edge", {-2.f, 0.8f, 4.f}, 2.5f, true, false},
        {"over the right slab's edge", {2.f, 0.8f, 4.f}, 2.5f, false, true},
    };
    buildScene(false);
    const std::vector<uint8_t> dark = grab(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.where);
        buildScene(false);
        lamp(row.at, row.range);
        const std::vector<uint8_t> lit = grab(true);
        const std::vector<uint8_t> everyLamp = grab(false);
        ASSERT_EQ(lit.size(), dark.size());
        EXPECT_EQ(red(lit, leftEdge) > red(dark, leftEdge) + 40, row.leftEdge)
            << "the left slab's inner edge";
        EXPECT_EQ(red(lit, rightEdge) > red(dark, rightEdge) + 40, row.rightEdge)
            << "the right slab's inner edge";
        EXPECT_EQ(red(lit, rightFar), red(dark, rightFar)) << "beyond the lamp's reach";
        EXPECT_LT(testsupport::pixelsDifferingBy(lit, everyLamp, 2), lit.size() / 4 / 1000)
            << "as the lamp lights every draw";
    }
}

// The software rasteriser compiles a shader the first time a draw uses it, which stops the
// game for a moment: a scene's first frame has every look its materials can call for built
// and compiled at once, without a mark on the picture, so that a lamp first reaching a
// slab later on needs nothing new.
TEST_F(LightReach, TheFirstFrameReadiesWhatALampLaterCallsForAndLeavesNoMark) {
    const Vec3 slabMiddle{-6.f, 0.f, 4.f};
    buildScene(true);
    lamp({0.f, 2.f, 300.f}, 4.f);  // far beyond both slabs
    // An unlit marker too: its looks drawn over a lit slab would show.
    Object& marker = world.createObject("Marker");
    marker.transform().setPosition({0.f, 0.5f, 20.f});
    auto& m = marker.addComponent<PrimitiveMesh>();
    m.shader = "Unlit";
    m.shapeColor = {1.f, 1.f, 0.f, 1.f};
    world.runCreationSteps();
    ASSERT_TRUE(host.pumpEvents(world));
    Renderer* r = host.renderer();
    ASSERT_NE(r, nullptr);
    // One render at a time (not the world's frame, which renders too), each looked at.
    auto render = [&](std::vector<uint8_t>& px) {
        r->render();
        EXPECT_TRUE(r->readPixels(w, h, px));
        return r->stats().programsBuilt;
    };
    std::vector<uint8_t> first, second, lampLit;
    EXPECT_GT(render(first), 0) << "the first frame builds its looks";
    EXPECT_EQ(render(second), 0);
    EXPECT_EQ(testsupport::pixelsDifferingBy(first, second, 0), 0u)
        << "the readying draws leave no pixel behind";
    world.find("Lamp")->transform().setPosition({-6.f, 0.8f, 4.f});
    EXPECT_EQ(render(lampLit), 0) << "a lamp first reaching the slab needs no new program";
    EXPECT_GT(red(lampLit, slabMiddle), red(second, slabMiddle) + 40)
        << "and the lamp lights the slab";
}

TEST_F(LightReach, TheSunsShadowShowsOnEveryDrawTheShadowMapReaches) {
    struct Row {
        const char* ground;
        Vec3 at, size;
    } rows[] = {
        {"a slab under the caster", {0.f, 0.f, 4.f}, {20.f, 1.f, 20.f}},
        // 300 m wide with its centre 150 m to the side, far outside the map's volume;
        // the caster's shadow falls on its near corner.
        {"a wide slab mostly outside the map", {152.f, 0.f, 152.f}, {300.f, 1.f, 300.f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ground);
        auto scene = [&](bool shadows) {
            buildScene(shadows);
            clearSlabs();
            slab("Ground", row.at, row.size);
            Object& box = world.createObject("Caster");
            box.transform().setPosition({3.f, 3.f, 5.f});
            auto& b = box.addComponent<PrimitiveMesh>();
            b.shape = "box";
            b.size = {3.f, 0.3f, 3.f};
        };
        scene(false);
        const std::vector<uint8_t> unshadowed = grab(true);
        scene(true);
        const std::vector<uint8_t> shadowed = grab(true);
        const std::vector<uint8_t> everyLookup = grab(false);
        const size_t pixels = shadowed.size() / 4;
        EXPECT_GT(testsupport::pixelsDifferingBy(shadowed, unshadowed, 20), pixels / 200)
            << "the shadow shows";
        EXPECT_LT(testsupport::pixelsDifferingBy(shadowed, everyLookup, 2), pixels / 1000)
            << "as with the lookup on every draw";
    }
}

// The landscape's faces are small for where the fog begins: its fog comes from the faces'
// corners and looks as the fog worked out pixel by pixel.
TEST_F(LightReach, FogSpreadFromTheCornersOfSmallFacesLooksAsWorkedOutByThePixel) {
    buildScene(false);
    clearSlabs();
    Environment* env = world.find("Environment")->getComponent<Environment>();
    env->fogEnabled = true;
    env->fogStart = 260.f;
    env->fogEnd = 700.f;
    env->fogColor = {0.9f, 0.3f, 0.9f, 1.f};
    Object& tile = world.createObject("Land");
    auto& r = tile.addComponent<MeshRenderer>();
    r.model.path = "Mission1";
    r.node = "Tile_1_1";
    world.runCreationSteps();
    ASSERT_TRUE(r.mesh());
    const Vec3 centre = r.mesh()->boundsCenter();
    cam->transform().setPosition(centre + Vec3(0.f, 60.f, -420.f));
    cam->transform().setEulerAngles({8.f, 0.f, 0.f});
    cam->farClip = 2000.f;
    env->fogEnabled = false;
    const std::vector<uint8_t> clear = grab(true);
    env->fogEnabled = true;
    const std::vector<uint8_t> corners = grab(true);
    const std::vector<uint8_t> byPixel = grab(false);
    const size_t pixels = corners.size() / 4;
    EXPECT_GT(testsupport::pixelsDifferingBy(corners, clear, 20), pixels / 10) << "the fog shows";
    EXPECT_LT(testsupport::pixelsDifferingBy(corners, byPixel, 2), pixels / 1000)
        << "as the fog worked out pixel by pixel";
}

// The landscape gives the shadow map only its faces turned away from the sun: a ridge's
// shadow on the land beside it, and a post's on the land under it, come out as with every
// face of the land in the map (the one-draw-per-mesh way).
TEST_F(LightReach, TheLandscapeCastsWithTheFacesTurnedFromTheSunAsWithEveryFace) {
    // The sun 30 degrees up in the west throws the ridge's shadow east over the flat.
    std::shared_ptr<Mesh> land = ridgeLand();
    auto frame = [&](bool shadows, bool batching) {
        buildScene(shadows);
        clearSlabs();
        world.find("Sun")->transform().setEulerAngles({30.f, 90.f, 0.f});
        world.createObject("Land").addComponent<MeshRenderer>().setMesh(land);
        Object& post = world.createObject("Post");
        post.transform().setPosition({30.f, 3.f, -25.f});
        auto& b = post.addComponent<PrimitiveMesh>();
        b.shape = "box";
        b.size = {1.f, 6.f, 1.f};
        cam->transform().setPosition({25.f, 45.f, -75.f});
        cam->transform().lookAt({25.f, 0.f, -10.f});
        return grab(batching);
    };
    const std::vector<uint8_t> unshadowed = frame(false, true);
    const std::vector<uint8_t> shadowed = frame(true, true);
    const std::vector<uint8_t> everyFace = frame(true, false);
    const size_t pixels = shadowed.size() / 4;
    EXPECT_GT(testsupport::pixelsDifferingBy(shadowed, unshadowed, 20), pixels / 20)
        << "the ridge's shadow shows";
    // The edges of a shadow may move by a pixel: the lit faces' depth is not the one kept.
    EXPECT_LT(testsupport::pixelsDifferingBy(shadowed, everyFace, 2), pixels / 100)
        << "as with every face in the map";
}

// The landscape seen from above leaves out its faces turned away from the eye (the ground
// in front of them hides them); from inside a hill, under the ground, every face shows.
// Either way the picture is the one with every face drawn (the one-draw-per-mesh way).
TEST_F(LightReach, TheLandscapeSeenFromAboveLeavesOutItsFarSidesAndFromBelowShowsThem) {
    std::shared_ptr<Mesh> land = ridgeLand();
    struct Row {
        const char* view;
        Vec3 at, lookAt;
    } rows[] = {
        {"across the ridge from above, low over the land", {-45.f, 12.f, -50.f}, {30.f, 4.f, 20.f}},
        {"along the ridge from inside it, under the ground", {0.f, 8.f, -15.f}, {0.f, 8.f, 30.f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.view);
        auto frame = [&](bool batching) {
            buildScene(false);
            clearSlabs();
            world.createObject("Land").addComponent<MeshRenderer>().setMesh(land);
            cam->transform().setPosition(row.at);
            cam->transform().lookAt(row.lookAt);
            return grab(batching);
        };
        const std::vector<uint8_t> batched = frame(true);
        const std::vector<uint8_t> everyFace = frame(false);
        const size_t pixels = batched.size() / 4;
        EXPECT_LT(testsupport::pixelsDifferingBy(batched, everyFace, 2), pixels / 1000)
            << "as with every face drawn";
    }
}
