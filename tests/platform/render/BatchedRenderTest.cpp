// Instanced drawing in a real window: copies of a model share their draws, look as they
// do drawn one by one, and a recolour, a hidden node, a removal or a spawn changes only
// its own copy's pixels, never the number of draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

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

struct Rgb {
    int r, g, b;
    int distance(const Rgb& o) const {
        return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b);
    }
};

class Batched : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(testsupport::openTestWindow(host, 320, 240, error)) << error;
        world.setService<Resources>(&resources);
        buildScene();
    }
    void TearDown() override { world.clear(); }

    // The camera, the air, the sun, a ground and five tanks.
    void buildScene() {
        tanks.clear();
        Object& camObj = world.createObject("main_Camera");
        camObj.setTag("MainCamera");
        camObj.transform().setPosition({0, 9, -14});
        camObj.transform().setEulerAngles({28, 0, 0});
        cam = &camObj.addComponent<Camera>();
        env = &world.createObject("Environment").addComponent<Environment>();
        env->fogEnabled = false;
        Object& sun = world.createObject("Sun");
        sun.transform().setEulerAngles({50, 30, 0});
        sun.addComponent<Light>().shadows = true;
        Object& ground = world.createObject("Ground");
        auto& g = ground.addComponent<PrimitiveMesh>();
        g.shape = "plane";
        g.size = {80, 1, 80};
        g.shapeColor = {0.3f, 0.6f, 0.3f, 1};
        for (int i = 0; i < 5; ++i)
            tanks.push_back(&addTank({-9.f + 4.5f * static_cast<float>(i), 0.f, 4.f}));
        world.runCreationSteps();
    }

    // A tank of the game's model: its hull and, on it, its turret.
    Object& addTank(const Vec3& at) {
        Object& t = world.createObject("Tank");
        t.transform().setPosition(at);
        t.transform().setEulerAngles({0, 160, 0});
        Object& hull = world.createObject("Hull", &t.transform());
        auto& h = hull.addComponent<MeshRenderer>();
        h.model.path = "LauncherTank";
        h.node = "Hull";
        Object& turret = world.createObject("Turret", &hull.transform());
        turret.transform().setLocalPosition({0, 1.9f, 0.75f});
        auto& r = turret.addComponent<MeshRenderer>();
        r.model.path = "LauncherTank";
        r.node = "Turret";
        return t;
    }
    MeshRenderer* part(int tank, const char* name) {
        return tanks[static_cast<size_t>(tank)]
            ->transform()
            .find(name)
            ->object()
            .getComponent<MeshRenderer>();
    }
    void frame() {
        ASSERT_TRUE(host.pumpEvents(world));
        if (Renderer* r = host.renderer(); r && !detailChosen) {
            // Batched against one by one: both at full detail (the far copies' own test
            // switches it back on).
            r->setDetailLevels(false);
            detailChosen = true;
        }
        world.input().beginFrame();
        world.frame(1.f / 60.f);
        host.present(world);
    }
    std::vector<uint8_t> grab() {
        host.renderer()->render();
        std::vector<uint8_t> px;
        EXPECT_TRUE(host.renderer()->readPixels(w, h, px));
        return px;
    }
    // The same frame drawn one mesh at a time (the renderer before batching).
    std::vector<uint8_t> grabOneByOne() {
        host.renderer()->setBatching(false);
        std::vector<uint8_t> px = grab();
        host.renderer()->setBatching(true);
        return px;
    }
    // The pixel where the centre of a renderer's mesh lands.
    static Vec3 centre(MeshRenderer* r) {
        return r->transform().transformPoint(r->mesh()->boundsCenter());
    }
    Rgb at(const std::vector<uint8_t>& px, MeshRenderer* r) { return at(px, centre(r)); }
    Rgb at(const std::vector<uint8_t>& px, const Vec3& c) {
        const Vec3 s = cam->worldToScreenPoint(c);
        const int x = static_cast<int>(s.x), row = h - 1 - static_cast<int>(s.y);
        const size_t i =
            (static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }

    DesktopHost host;  // declared first: the world goes before the window
    Resources resources{CORVANE_ASSET_DIR};
    World world;
    Camera* cam = nullptr;
    Environment* env = nullptr;
    bool detailChosen = false;
    std::vector<Object*> tanks;
    int w = 0, h = 0;
};

}  // namespace

TEST_F(Batched, CopiesOfAModelShareTheirDrawsAndLookAsDrawnOneByOne) {
    frame();
    ASSERT_NE(host.renderer(), nullptr);
    const std::vector<uint8_t> batched = grab();
    const int batchedDraws = host.renderer()->stats().drawCalls;
    EXPECT_EQ(host.renderer()->stats().meshesDrawn, 11);
    host.renderer()->setBatching(false);
    const std::vector<uint8_t> single = grab();
    const int singleDraws = host.renderer()->stats().drawCalls;
    host.renderer()->setBatching(true);

    // One by one: 11 meshes and the sky, 11 shadow casters. Batched: the ground and the
    // tanks in each pass, and the sky.
    EXPECT_EQ(singleDraws, 23);
    EXPECT_EQ(batchedDraws, 5);
    ASSERT_EQ(batched.size(), single.size());
    size_t off = 0;
    for (size_t i = 0; i < batched.size(); i += 4) {
        int d = 0;
        for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(batched[i + k] - single[i + k]));
        off += d > 8;
    }
    EXPECT_LT(off, batched.size() / 4 / 500) << "pixels that differ by more than 8 levels";
}

// Twenty copies of a model are drawn node by node (all hulls in one draw, all turrets in
// another), each node's copies reading their records per instance: one draw more a pass
// than one combined draw, the same picture.
TEST_F(Batched, ManyCopiesAreDrawnNodeByNodeAndLookAsDrawnOneByOne) {
    for (int i = 0; i < 15; ++i)
        tanks.push_back(&addTank({-12.f + 6.f * static_cast<float>(i % 5), 0.f,
                                  10.f + 6.f * static_cast<float>(i / 5)}));
    world.runCreationSteps();
    frame();
    ASSERT_NE(host.renderer(), nullptr);
    const std::vector<uint8_t> batched = grab();
    EXPECT_EQ(host.renderer()->stats().meshesDrawn, 41);
    // The ground, the hulls and the turrets in each pass, and the sky.
    EXPECT_EQ(host.renderer()->stats().drawCalls, 7);
    const std::vector<uint8_t> single = grabOneByOne();
    EXPECT_LT(testsupport::pixelsDifferingBy(batched, single, 8), batched.size() / 4 / 500)
        << "pixels that differ by more than 8 levels";
}

TEST_F(Batched, RecolourHideRemoveAndSpawnChangeOnlyTheirOwnCopy) {
    frame();
    ASSERT_NE(host.renderer(), nullptr);
    const std::vector<uint8_t> before = grab();
    const int draws = host.renderer()->stats().drawCalls;

    part(1, "Hull")->color = {0.f, 0.f, 1.f, 1.f};  // a wreck's recolour, in blue
    part(2, "Hull/Turret")->object().setActive(false);
    const Vec3 goneHull = centre(part(3, "Hull"));
    const Rgb goneBefore = at(before, goneHull);
    world.remove(*tanks[3]);
    Object& fresh = addTank({0.f, 0.f, 12.f});
    MeshRenderer* freshHull = fresh.transform().find("Hull")->object().getComponent<MeshRenderer>();
    const Rgb emptyBefore = at(before, freshHull);
    frame();
    const std::vector<uint8_t> after = grab();

    const Rgb blue = at(after, part(1, "Hull"));
    EXPECT_GT(blue.b, blue.r + 20) << "the recoloured hull";
    EXPECT_GT(blue.b, blue.g + 20);
    EXPECT_LT(at(after, part(0, "Hull")).distance(at(before, part(0, "Hull"))), 12)
        << "its neighbour unchanged";
    EXPECT_LT(at(after, part(4, "Hull/Turret")).distance(at(before, part(4, "Hull/Turret"))), 12);
    EXPECT_GT(at(after, part(2, "Hull/Turret")).distance(at(before, part(2, "Hull/Turret"))), 30)
        << "the hidden turret is not drawn";
    EXPECT_GT(at(after, goneHull).distance(goneBefore), 30) << "the removed tank is not drawn";
    EXPECT_GT(at(after, freshHull).distance(emptyBefore), 30) << "the spawned tank is drawn";
    EXPECT_EQ(host.renderer()->stats().drawCalls, draws) << "instance data changed, not batches";
}

// Copies of a mesh of one node read their records as per-instance attributes rather than
// from the block: a tint, a hidden copy, a removal and a spawn still change only their own.
TEST_F(Batched, OneNodeCopiesAreTintedHiddenAndRemovedOnTheirOwn) {
    for (Object* t : tanks) t->setActive(false);
    std::vector<Object*> crates;
    auto addCrate = [&](const Vec3& at) {
        Object& o = world.createObject("Crate");
        o.transform().setPosition(at);
        auto& b = o.addComponent<PrimitiveMesh>();
        b.shape = "box";
        b.size = {2.f, 2.f, 2.f};
        b.shapeColor = {0.8f, 0.8f, 0.7f, 1.f};
        world.runCreationSteps();
        return &o;
    };
    for (int i = 0; i < 5; ++i)
        crates.push_back(addCrate({-8.f + 4.f * static_cast<float>(i), 1.f, 0.f}));
    auto crate = [&](int i) {
        return crates[static_cast<size_t>(i)]->getComponent<MeshRenderer>();
    };
    frame();
    ASSERT_NE(host.renderer(), nullptr);
    const std::vector<uint8_t> before = grab();
    const int draws = host.renderer()->stats().drawCalls;

    crate(1)->color = {0.f, 0.f, 1.f, 1.f};
    crates[2]->setActive(false);
    const Vec3 gone = centre(crate(3));
    world.remove(*crates[3]);
    MeshRenderer* fresh = addCrate({0.f, 1.f, -5.f})->getComponent<MeshRenderer>();
    const Rgb emptyBefore = at(before, fresh);
    frame();
    const std::vector<uint8_t> after = grab();

    const Rgb blue = at(after, crate(1));
    EXPECT_GT(blue.b, blue.r + 20) << "the tinted crate";
    EXPECT_GT(blue.b, blue.g + 20);
    EXPECT_LT(at(after, crate(0)).distance(at(before, crate(0))), 12) << "its neighbours unchanged";
    EXPECT_LT(at(after, crate(4)).distance(at(before, crate(4))), 12);
    EXPECT_GT(at(after, crate(2)).distance(at(before, crate(2))), 30)
        << "the hidden crate is not drawn";
    EXPECT_GT(at(after, gone).distance(at(before, gone)), 30) << "the removed crate is not drawn";
    EXPECT_GT(at(after, fresh).distance(emptyBefore), 30) << "the spawned crate is drawn";
    EXPECT_EQ(host.renderer()->stats().drawCalls, draws) << "instance data changed, not batches";
    EXPECT_LT(testsupport::pixelsDifferingBy(after, grabOneByOne(), 8), after.size() / 4 / 500)
        << "as drawn one by one";
}

// Each look of a material and of the light around it is drawn by its own build of the
// instanced shader: the parts a look uses must all be there. Every row changes the
// picture (the feature shows), and batched it looks as the one-by-one shader draws it.
TEST_F(Batched, EveryLookOfMaterialAndLightDrawsAsDrawnOneByOne) {
    struct Row {
        const char* look;
        std::function<void()> apply;
    };
    auto hulls = [this](const std::function<void(MeshRenderer&)>& f) {
        for (int i = 0; i < 5; ++i) f(*part(i, "Hull"));
    };
    auto pointLight = [this](const Vec3& at, const Color& c) {
        Object& o = world.createObject("Lamp");
        o.transform().setPosition(at);
        Light& l = o.addComponent<Light>();
        l.type = "Point";
        l.color = c;
        l.intensity = 2.f;
        l.range = 9.f;
    };
    MeshRenderer* ground = world.find("Ground")->getComponent<MeshRenderer>();
    const std::vector<Row> rows = {
        {"specular hulls",
         [&] { hulls([](MeshRenderer& r) {
                   r.specColor = {1.f, 1.f, 1.f, 1.f};
               }); }},
        {"textured ground", [&] { ground->texture.path = "Scenery/Clouds"; }},
        {"fog",
         [&] {
             env->fogEnabled = true;
             env->fogStart = 8.f;
             env->fogEnd = 30.f;
         }},
        {"one point light",
         [&] {
             pointLight({-4.5f, 2.f, 2.f}, {1.f, 0.2f, 0.1f, 1.f});
         }},
        {"three point lights",
         [&] {
             pointLight({-4.5f, 2.f, 2.f}, {1.f, 0.2f, 0.1f, 1.f});
             pointLight({0.f, 2.f, 2.f}, {0.1f, 1.f, 0.2f, 1.f});
             pointLight({4.5f, 2.f, 2.f}, {0.2f, 0.1f, 1.f, 1.f});
         }},
        {"unlit hulls", [&] { hulls([](MeshRenderer& r) { r.shader = "Unlit"; }); }},
        {"ground without shadows", [&] { ground->receiveShadows = false; }},
        {"blended hulls",
         [&] {
             hulls([](MeshRenderer& r) {
                 r.shader = "Transparent";
                 r.color = {1.f, 1.f, 1.f, 0.5f};
             });
         }},
    };
    frame();
    ASSERT_NE(host.renderer(), nullptr);
    const std::vector<uint8_t> plain = grab();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.look);
        world.clear();
        buildScene();
        ground = world.find("Ground")->getComponent<MeshRenderer>();
        row.apply();
        frame();
        const std::vector<uint8_t> batched = grab();
        const std::vector<uint8_t> single = grabOneByOne();
        const size_t pixels = batched.size() / 4;
        EXPECT_GT(testsupport::pixelsDifferingBy(batched, plain, 8), pixels / 200)
            << "the look shows in the picture";
        EXPECT_LT(testsupport::pixelsDifferingBy(batched, single, 8), pixels / 500)
            << "pixels that differ by more than 8 levels";
    }
}

// A copy far away is drawn by its coarse meshes: fewer triangles, the same picture within
// a few pixels of its edges. Near, every copy keeps its full mesh.
TEST_F(Batched, FarCopiesAreDrawnCoarseAndLookAlmostTheSame) {
    frame();
    ASSERT_NE(host.renderer(), nullptr);
    Renderer& r = *host.renderer();
    struct Row {
        const char* where;
        float back;  // metres the camera moves back from the tanks
        bool coarse;
    } rows[] = {{"near", -12.f, false}, {"just past the switch", 25.f, true}, {"far", 60.f, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.where);
        world.clear();
        buildScene();
        cam->transform().setPosition(cam->transform().position() -
                                     cam->transform().forward() * row.back);
        for (Object* t : tanks) t->setActive(false);
        frame();
        r.setDetailLevels(true);
        const std::vector<uint8_t> empty = grab();
        for (Object* t : tanks) t->setActive(true);
        frame();
        const std::vector<uint8_t> coarse = grab();
        const long coarseTriangles = r.stats().triangles;
        r.setDetailLevels(false);
        const std::vector<uint8_t> full = grab();
        const long fullTriangles = r.stats().triangles;
        if (row.coarse)
            EXPECT_LT(coarseTriangles, fullTriangles - 5 * 400) << "the hulls drawn coarse";
        else
            EXPECT_EQ(coarseTriangles, fullTriangles);
        const size_t covered = testsupport::pixelsDifferingBy(full, empty, 24);
        EXPECT_GT(covered, 100u) << "the tanks are in view";
        // A coarse copy is off by two or three pixels at its outline: at these sizes that
        // is a good part of what a tank covers, never most of it.
        EXPECT_LE(testsupport::pixelsDifferingBy(coarse, full, 24), covered / 3)
            << "pixels that changed with the detail";
    }
}

// The far faces of closed meshes are left out of the instanced draws: that must never
// show. A mirrored copy turns its faces' winding round, and an eye inside a closed mesh
// sees only its far faces; both must look as drawn one by one, every face drawn.
TEST_F(Batched, FarFacesLeftOutOnlyWhereNothingCanShowThrough) {
    struct Row {
        const char* where;
        std::function<void()> apply;
    };
    const std::vector<Row> rows = {
        {"a mirrored tank",
         [&] {
             tanks[2]->transform().setLocalScale({1.f, 1.f, -1.f});
         }},
        {"the eye inside a closed box",
         [&] {
             Object& o = world.createObject("Shelter");
             o.transform().setPosition(cam->transform().position());
             auto& b = o.addComponent<PrimitiveMesh>();
             b.shape = "box";
             b.size = {4.f, 4.f, 4.f};
             b.shapeColor = {0.9f, 0.2f, 0.1f, 1.f};
             world.runCreationSteps();
         }},
    };
    frame();
    ASSERT_NE(host.renderer(), nullptr);
    const std::vector<uint8_t> plain = grab();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.where);
        world.clear();
        buildScene();
        row.apply();
        frame();
        const std::vector<uint8_t> batched = grab();
        const std::vector<uint8_t> single = grabOneByOne();
        const size_t pixels = batched.size() / 4;
        EXPECT_GT(testsupport::pixelsDifferingBy(single, plain, 8), pixels / 200)
            << "the change shows in the picture";
        EXPECT_LT(testsupport::pixelsDifferingBy(batched, single, 8), pixels / 500)
            << "pixels that differ by more than 8 levels";
    }
}
