// A real window and GL (SDL's offscreen driver when there is no display, Mesa's software
// rasteriser): a tiny scene is drawn and its pixels read back.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <filesystem>

#include "platform/app/DesktopHost.h"
#include "platform/app/SceneManager.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/input/VirtualControls.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/GuiDrawList.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/Renderer.h"
#include "platform/world/World.h"
#include "tests/support/Offscreen.h"
#include "tests/support/PixelProbe.h"

using namespace platform;

namespace {

// Notes each camera hook it gets; with `wire` set it draws its camera as edges, the way
// the game's wireframe script does.
class HookProbe : public Script {
    CORVANE_COMPONENT(HookProbe)
  public:
    // Each probe needs this set before the first draw: both hooks write through it without a null
    // check.
    std::vector<std::string>* log = nullptr;
    bool wire = false;
    void onBeforeRender(Component& cam) override {
        log->push_back("before " + cam.object().name());
        // The switch belongs to the renderer, which all cameras share, so onAfterRender has to
        // turn it off again or the next camera would be drawn as edges too.
        if (wire) world().service<Renderer>()->setWireframe(true);
    }
    void onAfterRender(Component& cam) override {
        log->push_back("after " + cam.object().name());
        if (wire) world().service<Renderer>()->setWireframe(false);
    }
};

// Channels are widened from bytes to int, so sums such as sky.r + 40 read plainly and a failure
// message prints numbers, not characters.
struct Pixel {
    int r, g, b;
};

class Windowed : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        // A fatal failure here makes gtest skip the test body, so no test runs with cam or red
        // still null. TearDown runs all the same.
        ASSERT_TRUE(testsupport::openTestWindow(host, 320, 240, error)) << error;

        Object& camObj = world.createObject("main_Camera");
        camObj.setTag("MainCamera");
        camObj.transform().setPosition({0, 2, -10});
        cam = &camObj.addComponent<Camera>();
        Object& env = world.createObject("Environment");
        Environment& e = env.addComponent<Environment>();
        e.skyTopColor = {0.1f, 0.2f, 0.9f, 1};
        e.skyHorizonColor = {0.6f, 0.7f, 0.9f, 1};
        // Without fog a surface keeps its own hue at any distance, which the fixed colour bounds
        // in the tests count on.
        e.fogEnabled = false;
        e.ambientColor = {0.5f, 0.5f, 0.5f, 1};
        Object& sun = world.createObject("Sun");
        sun.transform().setEulerAngles({50, 30, 0});
        Light& l = sun.addComponent<Light>();
        l.color = {1, 1, 1, 1};
        l.intensity = 0.6f;
        l.shadows = true;
        Object& box = world.createObject("RedBox");
        box.transform().setPosition({2, 1, 5});
        red = &box.addComponent<PrimitiveMesh>();
        red->shape = "box";
        red->size = {2, 2, 2};
        red->shapeColor = {1, 0, 0, 1};
        Object& ground = world.createObject("Ground");
        ground.addComponent<PrimitiveMesh>().shape = "plane";
        ground.getComponent<PrimitiveMesh>()->size = {100, 1, 100};
        ground.getComponent<PrimitiveMesh>()->shapeColor = {0.3f, 0.6f, 0.3f, 1};
        // Covers the objects made above. Tests that add objects later do not repeat it; they run
        // frame() before they look at the picture.
        world.runCreationSteps();
    }
    void TearDown() override { world.clear(); }

    void frame() {
        ASSERT_TRUE(host.pumpEvents(world));
        world.input().beginFrame();
        world.frame(1.f / 60.f);
        host.present(world);
    }
    bool grab() {
        // Draw again into the back buffer and read it, as the screenshot does.
        host.renderer()->render();
        return host.renderer()->readPixels(w, h, px);
    }
    Pixel at(int x, int yFromBottom) const {
        const int row = h - 1 - yFromBottom;
        const size_t i =
            (static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }

    // One opaque red particle 2 m across that stays where it is born, at `at`.
    ParticleEmitter& redPuff(const Vec3& at) {
        Object& fx = world.createObject("Puff");
        fx.transform().setPosition(at);
        ParticleEmitter& e = fx.addComponent<ParticleEmitter>();
        e.rate = 0.f;
        e.burst = 1;
        e.speed = 0.f;
        e.lifetime = 100.f;
        e.startSize = e.endSize = 2.f;
        e.startColor = e.endColor = {1, 0, 0, 1};
        return e;
    }

    DesktopHost host;  // declared first: the world goes before the window
    World world;
    Camera* cam = nullptr;
    PrimitiveMesh* red = nullptr;
    int w = 0, h = 0;
    std::vector<uint8_t> px;
};

}  // namespace

TEST_F(Windowed, SkyOnTopAndTheRedBoxWhereTheProjectionSaysIt) {
    frame();
    ASSERT_NE(host.renderer(), nullptr);
    EXPECT_EQ(world.screen().width, 320);
    ASSERT_TRUE(grab());
    ASSERT_EQ(w, 320);

    const Pixel sky = at(160, h - 2);
    EXPECT_GT(sky.b, 150) << "sky at the top";
    // The margin fits either end of the gradient: even the horizon colour has blue 0.9 against red
    // 0.6, about 230 against 153.
    EXPECT_GT(sky.b, sky.r + 40);

    const Vec3 s = cam->worldToScreenPoint({2, 1, 5});
    // A positive z means the point is in front of the camera; only then do x and y name a pixel
    // worth reading.
    ASSERT_GT(s.z, 0.f);
    const Pixel box = at(static_cast<int>(s.x), static_cast<int>(s.y));
    EXPECT_GT(box.r, 80) << "the red box at its projected centre";
    EXPECT_LT(box.g, 30);
    EXPECT_LT(box.b, 30);
    EXPECT_GT(host.renderer()->stats().meshesDrawn, 0);

    // Switched off, the box is gone and what lies behind shows.
    red->setEnabled(false);
    ASSERT_TRUE(grab());
    const Pixel gone = at(static_cast<int>(s.x), static_cast<int>(s.y));
    // The line of sight drops from height 2 to 1 over the 15 m to the box's centre, so it meets
    // the green ground 30 m out. Red may be present there; what must not be is red without green
    // and blue.
    EXPECT_FALSE(gone.r > 80 && gone.g < 30 && gone.b < 30);
}

TEST_F(Windowed, WireframeCameraAndGuiQuadsAndScreenshot) {
    frame();
    ASSERT_NE(host.renderer(), nullptr);
    cam->wireframe = true;
    ASSERT_TRUE(grab());
    // Edges only: the box's centre shows what is behind its faces.
    const Vec3 s = cam->worldToScreenPoint({2, 1, 5});
    const Pixel inside = at(static_cast<int>(s.x), static_cast<int>(s.y));
    EXPECT_FALSE(inside.r > 80 && inside.g < 30 && inside.b < 30);
    cam->wireframe = false;

    GuiDrawList gui;
    GuiQuad q;
    // Spans x 10 to 50 and rows 10 to 40. The probe at (30, h - 25) is row 24, since at() counts y
    // from the bottom: 240 - 1 - 215 = 24.
    q.rect = {10, 10, 40, 30};  // from the top-left
    q.color = {0, 1, 0, 1};
    gui.quads.push_back(q);
    GuiQuad clipped = q;
    clipped.rect = {100, 10, 40, 30};
    clipped.clip = {0, 0, 50, 50};  // entirely outside its clip rectangle
    gui.quads.push_back(clipped);
    GuiQuad half = q;
    // Spans x 200 to 240 and is cut at 220, so the probe at x = 210 must be green and the one at x
    // = 230 must not.
    half.rect = {200, 10, 40, 30};
    half.clip = {0, 0, 220, 240};  // only its left half is inside
    gui.quads.push_back(half);
    world.setService<GuiDrawList>(&gui);
    frame();
    host.renderer()->render();
    host.renderer()->drawGui(gui);
    // Read directly and not through grab(), which would render the scene again without the
    // drawGui() call.
    ASSERT_TRUE(host.renderer()->readPixels(w, h, px));
    const Pixel green = at(30, h - 25);
    EXPECT_GT(green.g, 200);
    EXPECT_LT(green.r, 40);
    const Pixel notDrawn = at(120, h - 25);
    EXPECT_FALSE(notDrawn.g > 200 && notDrawn.r < 40);
    EXPECT_GT(at(210, h - 25).g, 200);
    EXPECT_FALSE(at(230, h - 25).g > 200 && at(230, h - 25).r < 40);

    // The screenshot is the frame as drawn, GUI and all: the same pixels as read back.
    const std::string file = testing::TempDir() + "/corvane_shot.png";
    // A picture left by an earlier run must not stand in for one that was never written.
    std::filesystem::remove(file);
    EXPECT_TRUE(host.screenshot(file));
    const testsupport::Shot png = testsupport::loadPng(file);
    ASSERT_EQ(png.w, w);
    ASSERT_EQ(png.h, h);
    EXPECT_EQ(png.px, px);
    EXPECT_GT(png.at(30, h - 25).y, 200) << "the green GUI quad is in the file";
    // The list is a local and the world outlives it, so the pointer is withdrawn before it
    // dangles.
    world.setService<GuiDrawList>(nullptr);
}

TEST_F(Windowed, ParticlesAreSimulatedAndDrawnWithoutAParticleSystem) {
    Object& fx = world.createObject("Explosion");
    fx.transform().setPosition({-2, 2, 3});
    ParticleEmitter& e = fx.addComponent<ParticleEmitter>();
    e.burst = 50;
    e.additive = true;
    e.spread = 360.f;
    e.startColor = {1, 0.8f, 0.3f, 1};
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_GT(e.particleCount(), 40);
    const int lit =
        testsupport::featurePixels(*host.renderer(), testsupport::around(*cam, {-2, 2, 3}, 15),
                                   [&](bool on) { e.setEnabled(on); });
    EXPECT_GT(lit, 200) << "of 900 around the burst";
}

// One opaque red particle 6 m ahead of the camera, 2 m across: solid red over its disc,
// fading only at the rim, and the corners of its square untouched.
TEST_F(Windowed, AParticleCoversItsDiscAndLeavesTheCornersOfItsSquare) {
    red->setEnabled(false);
    const Vec3 at{0, 2, -4};
    ParticleEmitter& e = redPuff(at);
    frame();
    ASSERT_EQ(e.particleCount(), 1);
    const Vec3 c = cam->worldToScreenPoint(at);
    const float r = std::abs(cam->worldToScreenPoint(at + Vec3(1, 0, 0)).x - c.x);  // 1 m in pixels
    ASSERT_GT(r, 20.f);
    e.setEnabled(false);
    const testsupport::Shot off = testsupport::grab(*host.renderer());
    e.setEnabled(true);
    const testsupport::Shot on = testsupport::grab(*host.renderer());
    auto isRed = [](const Vec3& p) { return p.x > 200 && p.y < 40 && p.z < 40; };
    const int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y);
    EXPECT_TRUE(isRed(on.at(cx, cy))) << "the centre";
    EXPECT_TRUE(isRed(on.at(cx + static_cast<int>(0.5f * r), cy))) << "half way to the rim";
    EXPECT_FALSE(isRed(off.at(cx, cy)));
    const int k = static_cast<int>(0.85f * r);  // 1.2 radii from the centre
    for (const auto& [dx, dy] : {std::pair{k, k}, {-k, k}, {k, -k}, {-k, -k}})
        EXPECT_EQ(testsupport::changedPixels(on, off,
                                             {cx + dx - 2, cy + dy - 2, cx + dx + 2, cy + dy + 2}),
                  0)
            << "a corner of the square, outside the disc";
}

// The same opaque red particle, 2 m across, ever nearer the camera: whole while it is at
// most half the screen's height, fading as it grows from half the height to the whole, and
// not drawn at all beyond (the fade off, it covers the screen's middle in full red).
TEST_F(Windowed, AParticleFadesOutAsItNearsTheCamera) {
    red->setEnabled(false);
    enum Look { Solid, Faded, Gone };
    struct Case {
        float depth;  // metres ahead of the camera
        bool fade;
        Look look;
    };
    // A 2 m particle is 2 * 1.732 / (2 * depth) screen heights tall at a 60-degree view.
    const Case cases[] = {
        {6.f, true, Solid},   // 0.29 of the height
        {3.6f, true, Solid},  // 0.48
        {2.6f, true, Faded},  // 0.67
        {1.6f, true, Gone},   // 1.08
        {1.6f, false, Solid},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.depth << " m, fade " << (k.fade ? "on" : "off"));
        const Vec3 at = cam->transform().position() + cam->transform().forward() * k.depth;
        ParticleEmitter& e = redPuff(at);
        frame();
        ASSERT_EQ(e.particleCount(), 1);
        host.renderer()->setNearParticleFade(k.fade);
        e.setEnabled(false);
        const testsupport::Shot off = testsupport::grab(*host.renderer());
        e.setEnabled(true);
        const testsupport::Shot on = testsupport::grab(*host.renderer());
        host.renderer()->setNearParticleFade(true);
        const Vec3 c = cam->worldToScreenPoint(at);
        const Vec3 centre = on.at(static_cast<int>(c.x), static_cast<int>(c.y));
        const Vec3 under = off.at(static_cast<int>(c.x), static_cast<int>(c.y));
        const bool solid = centre.x > 200 && centre.y < 40 && centre.z < 40;
        switch (k.look) {
            case Solid:
                EXPECT_TRUE(solid) << centre.x << " " << centre.y << " " << centre.z;
                break;
            case Faded:
                EXPECT_FALSE(solid) << "whole red at the centre";
                EXPECT_GT(centre.x, under.x + 40.f) << "no red at the centre";
                EXPECT_LT(centre.y, under.y - 40.f) << "what lies behind shows through unchanged";
                break;
            case Gone:
                EXPECT_EQ(testsupport::changedPixels(on, off, testsupport::whole(on), 6), 0);
                break;
        }
        world.remove(e.object());
        frame();
    }
}

// Drawn by a software rasteriser, the sun's map has half the side: the red box's shadow on
// the ground falls where the full map puts it, its edge at most a pixel or two off.
TEST_F(Windowed, TheSoftwareShadowMapCastsTheSameShadow) {
    Light& sun = *world.find("Sun")->getComponent<Light>();
    cam->transform().setPosition({2, 9, -6});
    cam->transform().setEulerAngles({45, 0, 0});
    frame();
    Renderer& r = *host.renderer();
    if (!r.softwareShadowMap()) GTEST_SKIP() << "drawn by a GPU: the full map everywhere";
    sun.shadows = false;
    const testsupport::Shot unshadowed = testsupport::grab(r);
    sun.shadows = true;
    r.setSoftwareShadowMap(false);
    const testsupport::Shot full = testsupport::grab(r);
    r.setSoftwareShadowMap(true);
    const testsupport::Shot small = testsupport::grab(r);
    const int shadow = testsupport::changedPixels(full, unshadowed, testsupport::whole(full));
    ASSERT_GT(shadow, 150) << "the box's shadow on the ground";
    EXPECT_LE(testsupport::changedPixels(small, full, testsupport::whole(full)), shadow / 20);
    EXPECT_GE(testsupport::changedPixels(small, unshadowed, testsupport::whole(full)),
              shadow * 9 / 10);
}

// Drawn by a software rasteriser, a view of few triangles has its opaque depth drawn
// first and each pixel lit once: the same picture as lit as the meshes come. A lamp lights
// the scene; a yellow box behind the red one, drawn after it, is hidden where the red one
// stands and shows beside it; one with many triangles in view is lit as before.
TEST_F(Windowed, DepthDrawnFirstKeepsThePicture) {
    Object& back = world.createObject("YellowBox");
    back.transform().setPosition({3, 1.5f, 8});
    PrimitiveMesh& yellow = back.addComponent<PrimitiveMesh>();
    yellow.shape = "box";
    yellow.size = {4, 3, 1};
    yellow.shapeColor = {1, 1, 0, 1};
    Object& lamp = world.createObject("Lamp");
    lamp.transform().setPosition({0, 3, 3});
    Light& l = lamp.addComponent<Light>();
    l.type = "Point";
    l.color = {0.3f, 0.3f, 1, 1};
    l.range = 12.f;
    world.runCreationSteps();
    frame();
    Renderer& r = *host.renderer();
    if (!r.depthPrepass()) GTEST_SKIP() << "drawn by a GPU: lit as the meshes come";
    // Each shot is drawn over a magenta one: a pixel it leaves undrawn shows.
    auto over = [&](bool first) {
        cam->clearFlags = "Color";
        cam->clearColor = {1, 0, 1, 1};
        r.render();
        cam->clearFlags = "Sky";
        r.setDepthPrepass(first);
        return testsupport::grab(r);
    };
    const testsupport::Shot asTheyCome = over(false);
    EXPECT_EQ(r.stats().depthPrepasses, 0);
    const testsupport::Shot depthFirst = over(true);
    EXPECT_EQ(r.stats().depthPrepasses, 1);
    EXPECT_EQ(testsupport::changedPixels(depthFirst, asTheyCome, testsupport::whole(depthFirst), 0),
              0);
    const Vec3 red = cam->worldToScreenPoint({2, 1, 5});
    const Vec3 shown = depthFirst.at(static_cast<int>(red.x), static_cast<int>(red.y));
    EXPECT_TRUE(shown.x > 80 && shown.y < 40) << "the red box in front";
    const Vec3 side = cam->worldToScreenPoint({4.6f, 2.6f, 7.4f});
    const Vec3 beside = depthFirst.at(static_cast<int>(side.x), static_cast<int>(side.y));
    EXPECT_TRUE(beside.x > 80 && beside.y > 80 && beside.z < 60) << "the yellow box beside it";

    for (const float x : {-2.f, -4.f}) {
        Object& ball = world.createObject("Ball");
        ball.transform().setPosition({x, 1, 4});
        ball.addComponent<MeshRenderer>().setMesh(Mesh::sphere(1.5f, {0.8f, 0.8f, 0.8f, 1}, 64));
    }
    world.runCreationSteps();
    frame();
    ASSERT_GT(r.stats().triangles, 6000);
    EXPECT_EQ(r.stats().depthPrepasses, 0);
}

TEST_F(Windowed, CamerasDrawInDepthOrderBetweenTheirHooks) {
    std::vector<std::string> log;
    cam->object().addComponent<HookProbe>().log = &log;
    cam->depth = 5;  // drawn last, over the others
    Object& early = world.createObject("EarlyCam");
    early.transform().setPosition({0, 2, -10});
    Camera& ec = early.addComponent<Camera>();
    ec.depth = -1;
    HookProbe& probe = early.addComponent<HookProbe>();
    probe.log = &log;
    Object& off = world.createObject("OffCam");
    off.addComponent<Camera>().setEnabled(false);
    off.addComponent<HookProbe>().log = &log;
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"before EarlyCam", "after EarlyCam",
                                             "before main_Camera", "after main_Camera"}));
    EXPECT_EQ(host.renderer()->stats().cameras, 2);

    // The wireframe switched on in a camera's own hooks affects that camera only: the
    // last camera covers the screen, so the box is drawn solid again when the early one
    // is the wire one, and as edges when the last one is.
    const Vec3 s = cam->worldToScreenPoint({2, 1, 5});
    auto boxIsSolid = [&] {
        grab();
        const Pixel p = at(static_cast<int>(s.x), static_cast<int>(s.y));
        return p.r > 80 && p.g < 30 && p.b < 30;
    };
    probe.wire = true;
    EXPECT_TRUE(boxIsSolid());
    probe.wire = false;
    cam->object().getComponent<HookProbe>()->wire = true;
    EXPECT_FALSE(boxIsSolid());
    EXPECT_FALSE(host.renderer()->wireframe());
}

TEST_F(Windowed, MainTextureAndItsOffsetBelongToTheMaterial) {
    // A texture of two texels, red | blue, on a plane seen from straight above.
    const std::string root = testing::TempDir() + "/corvane_tex";
    std::filesystem::create_directories(root + "/textures/Test");
    const uint8_t split[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    ASSERT_TRUE(stbi_write_png((root + "/textures/Test/Split.png").c_str(), 2, 1, 4, split, 8));
    Resources res(root);
    world.setService<Resources>(&res);
    red->setEnabled(false);
    cam->transform().setPosition({0, 10, 0});
    cam->transform().setEulerAngles({90, 0, 0});
    Object& o = world.createObject("Sheet");
    o.transform().setPosition({0, 1, 0});
    PrimitiveMesh& sheet = o.addComponent<PrimitiveMesh>();
    sheet.shape = "plane";
    sheet.size = {4, 1, 4};
    sheet.shader = "Unlit";
    sheet.texture.path = "Test/Split";
    frame();
    const Vec3 left = cam->worldToScreenPoint({-1, 1, 0}),
               right = cam->worldToScreenPoint({1, 1, 0});
    ASSERT_TRUE(grab());
    Pixel l = at(static_cast<int>(left.x), static_cast<int>(left.y));
    Pixel r = at(static_cast<int>(right.x), static_cast<int>(right.y));
    EXPECT_TRUE(l.r > 200 && l.b < 60) << l.r << " " << l.b;
    EXPECT_TRUE(r.b > 200 && r.r < 60) << r.r << " " << r.b;
    sheet.setTextureOffset({0.5f, 0.f});  // what a scrolling-texture script does
    ASSERT_TRUE(grab());
    l = at(static_cast<int>(left.x), static_cast<int>(left.y));
    EXPECT_TRUE(l.b > 200 && l.r < 60) << l.r << " " << l.b;
    world.setService<Resources>(nullptr);
}

TEST_F(Windowed, TouchZonesLastOneSceneAndTheScreenIsTheDrawable) {
    frame();
    EXPECT_EQ(world.screen().width, 320);
    EXPECT_EQ(world.screen().height, 240);
    VirtualControls* zones = world.service<VirtualControls>();
    ASSERT_NE(zones, nullptr);
    // A zone is a function of the screen size, so it follows a resize; at 320 x 240 this one gives
    // 80 x 60. Only its registration is tested here.
    zones->setZone("forward", [](int w, int h) { return Vec4(0, 0, w / 4, h / 4); });
    world.clear();  // the scene goes
    // The pointer is used after clear(): the service itself stays, and only the zones the scene
    // registered are dropped.
    EXPECT_FALSE(zones->hasZone("forward"));
}

TEST(DesktopLinks, OnlyPlainWebAndMailLinks) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {{"https://example.org/game", true},
                 {"http://example.org", true},
                 {"mailto:team@example.org", true},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"https://example.org/a b", false},
                 {"https://example.org/$(rm -rf ~)", false},
                 {"mailto:team@example.org?subject=Corvane&body=Hello", true},
                 {"mailto:team@example.org?SUBJECT=Corvane", true},
                 {"mailto:team@example.org?attach=/home/player/.ssh/id_rsa", false},
                 {"mailto:team@example.org?subject=Hi&Attachment=file:///etc/passwd", false},
                 {"mailto:team@example.org?bcc=someone@example.org", false},
                 {"mailto:team@example.org?subject=Hi&", false},
                 {"", false}};
    for (const Case& c : cases) EXPECT_EQ(DesktopHost::acceptableLink(c.url), c.ok) << c.url;
}

// A refused link reaches the log quoted, its control characters escaped and cut short:
// whatever a settings file names must not drive the player's terminal.
TEST(DesktopLinks, ARefusedLinkIsLoggedQuotedAndCut) {
    std::vector<std::string> lines;
    setLogSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    SceneManager scenes;
    const std::string evil = "javascript:\x1b[2J\x1b]0;owned\x07" + std::string(3000, 'x');
    scenes.openLink(evil);
    DesktopHost host;
    host.openLink(evil);
    setLogSink({});
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& l : lines) {
        EXPECT_EQ(l.find('\x1b'), std::string::npos) << l;
        EXPECT_EQ(l.find('\x07'), std::string::npos) << l;
        EXPECT_LT(l.size(), 300u);
        EXPECT_NE(l.find("\"javascript:"), std::string::npos) << l;
    }
}
