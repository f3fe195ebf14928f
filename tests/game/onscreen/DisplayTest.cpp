// The display settings in a window, through the App's own wiring: the render scale draws
// the 3D view smaller and stretches it while the interface keeps every pixel (checked by
// the pixels), anti-aliasing smooths the view's edges where the driver can, the frame-rate
// cap holds the window's frames back, and fullscreen is remembered from one start to the
// next.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/menus/MainMenu.h"
#include "platform/app/Host.h"
#include "platform/app/PlayerSettings.h"
#include "platform/gui/GuiSystem.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Offscreen.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RunGame.h"

using namespace platform;
using namespace testsupport;

namespace {

// A window on the offscreen driver, its settings file in `dataDir` (holding `settings`).
GameRun windowed(const std::string& scene, const std::filesystem::path& dataDir,
                 const std::string& settings = {}) {
    useOffscreenVideo();
    GameRun run(scene, 1.f / 60.f);
    run.headless = false;
    run.width = 640;
    run.height = 360;
    run.options = [dataDir, settings](AppOptions& o) {
        o.dataDir = dataDir.string();
        std::filesystem::create_directories(dataDir);
        if (!settings.empty()) std::ofstream(dataDir / "settings.json") << settings;
    };
    return run;
}

Renderer& renderer(GameHarness& g) {
    Renderer* r = g.world().service<Renderer>();
    EXPECT_NE(r, nullptr) << "no renderer: the window did not open";
    return *r;
}

// How much the picture changes from one pixel to the next across a region: fine detail.
double detail(const Shot& s, Region r) {
    double sum = 0.0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0 + 1; x < r.x1; ++x) {
            const Vec3 d = s.at(x, y) - s.at(x - 1, y);
            sum += std::abs(d.x) + std::abs(d.y) + std::abs(d.z);
        }
    return sum / std::max(1, r.area());
}

// The quads of one texture in the last paint pass, as regions from the bottom-left.
std::vector<Region> drawnWith(GameHarness& g, const std::string& texture, int H) {
    std::vector<Region> out;
    const TextureHandle t = g.app().resources().texture(texture);
    for (const GuiQuad& q : g.world().service<GuiSystem>()->drawList().quads)
        if (t && q.texture == t) {
            const int x0 = static_cast<int>(std::ceil(q.rect.x)),
                      x1 = static_cast<int>(q.rect.x + q.rect.z);
            const int top = static_cast<int>(std::ceil(q.rect.y)),
                      bottom = static_cast<int>(q.rect.y + q.rect.w);
            out.push_back({x0, H - bottom, x1, H - top});
        }
    return out;
}

}  // namespace

TEST(Display, RenderScaleHalfDrawsTheViewAtHalfSizeAndLeavesTheInterfaceAsItWas) {
    ScratchDir dir("display-scale");
    GameHarness g(windowed("Mission1", dir.path() / "data", R"({"renderScale": 0.5})"));
    ASSERT_EQ(g.startStatus(), 0);
    g.frames(3);
    Renderer& r = renderer(g);
    const GuiDrawList& gui = g.world().service<GuiSystem>()->drawList();
    const Shot half = grabWithGui(r, gui), halfView = grab(r);
    EXPECT_EQ(r.stats().sceneWidth, 320) << "half the window's 640 pixels";
    EXPECT_EQ(r.stats().sceneHeight, 180);
    EXPECT_EQ(half.w, 640) << "stretched over the whole window";

    // The same frame at full scale, through the host as the display page sets it.
    g.world().service<Host>()->setDisplay(PlayerSettings{}.display());
    const Shot full = grabWithGui(r, gui), fullView = grab(r);
    EXPECT_EQ(r.stats().sceneWidth, 640);
    EXPECT_EQ(r.stats().sceneHeight, 360);

    // The view: softer at half scale (less difference from pixel to pixel), and changed.
    const Region view = whole(halfView);
    std::printf("detail of the view: %.2f at 50 %%, %.2f at 100 %%\n", detail(halfView, view),
                detail(fullView, view));
    EXPECT_LT(detail(halfView, view), 0.8 * detail(fullView, view))
        << "the 3D view is drawn smaller and stretched";
    EXPECT_GT(changedPixels(halfView, fullView, view, 10), view.area() / 20);
    // The interface: the pause button, its bars' sharp edges and all, as it was (only the
    // few soft pixels of its rim let the view through, a little).
    const auto pause = drawnWith(g, "GamePlay/Pause_Off", 360);
    ASSERT_FALSE(pause.empty());
    const Region button = pause.front();
    ASSERT_GT(button.area(), 400);
    std::printf("pause button: %d of %d pixels differ at all\n",
                changedPixels(half, full, button, 0), button.area());
    EXPECT_EQ(changedPixels(half, full, button, 30), 0) << "the interface keeps every pixel";
}

TEST(Display, AntiAliasingSmoothsTheViewsEdgesWhereTheDriverHasIt) {
    ScratchDir dir("display-aa");
    GameHarness g(windowed("Mission1", dir.path() / "data", R"({"antiAliasing": true})"));
    ASSERT_EQ(g.startStatus(), 0);
    g.frames(3);
    Renderer& r = renderer(g);
    Host& host = *g.world().service<Host>();
    if (!host.antiAliasingAvailable()) GTEST_SKIP() << "this driver cannot multisample";
    const Shot smooth = grab(r);
    EXPECT_EQ(r.stats().sceneSamples, PlayerSettings::kAntiAliasSamples);
    EXPECT_EQ(r.stats().sceneWidth, 640) << "at full scale";
    host.setDisplay(PlayerSettings{}.display());
    const Shot plain = grab(r);
    EXPECT_EQ(r.stats().sceneSamples, 0);
    // Only edges change, a little: some pixels of the view, never most of them.
    const int changed = changedPixels(smooth, plain, whole(plain), 10);
    std::printf("anti-aliasing changed %d of %d pixels\n", changed, whole(plain).area());
    EXPECT_GT(changed, 50);
    EXPECT_LT(changed, whole(plain).area() / 4);
}

TEST(Display, TheFrameRateCapHoldsTheWindowsFramesBack) {
    // Only a lower bound: a frame never comes sooner than its share of a second, however
    // busy the machine is; no limit is looked for in a test. A cap of 5 a second (the file
    // takes any number up to 240; the page offers 30 and 60) is far below what the window
    // draws even on a busy machine, so the wait is the cap's and not the drawing's.
    ScratchDir dir("display-cap");
    GameHarness g(windowed("MainMenu", dir.path() / "data", R"({"frameCap": 5, "vsync": false})"));
    ASSERT_EQ(g.startStatus(), 0);
    g.frames(2);
    const auto t0 = std::chrono::steady_clock::now();
    g.frames(10);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_GE(seconds, 9.0 / 5.0) << "10 frames at 5 a second at most";
}

TEST(Display, FullscreenIsRememberedFromOneStartToTheNext) {
    ScratchDir dir("display-full");
    const auto data = dir.path() / "data";
    auto saved = [&] {
        std::ifstream in(data / "settings.json");
        return nlohmann::json::parse(in)[PlayerSettings::kFullscreen];
    };
    {
        GameHarness g(windowed("MainMenu", data));
        ASSERT_EQ(g.startStatus(), 0);
        g.frames(2);
        Host& host = *g.world().service<Host>();
        EXPECT_FALSE(host.fullscreen()) << "a window at first";
        host.setFullscreen(true);  // what F11 does
        g.frames(1);
        EXPECT_TRUE(host.fullscreen());
        EXPECT_EQ(saved(), true);
    }
    {
        GameHarness g(windowed("MainMenu", data));
        ASSERT_EQ(g.startStatus(), 0);
        g.frames(1);
        Host& host = *g.world().service<Host>();
        EXPECT_TRUE(host.fullscreen()) << "the next start opens fullscreen";
        host.setFullscreen(false);
        g.frames(1);
        EXPECT_EQ(saved(), false);
    }
    GameHarness g(windowed("MainMenu", data));
    g.frames(1);
    EXPECT_FALSE(g.world().service<Host>()->fullscreen()) << "and a window again";
}

// An input script's fullscreen key switches the window as a real key does, and the key is
// the player's choice: after `keys.fullscreen: "F10"` F11 does nothing and F10 switches.
TEST(Display, TheFullscreenKeyOfAnInputScriptSwitchesTheWindow) {
    const struct {
        const char* settings;
        const char* script;
        bool fullscreen;
    } cases[] = {
        {"", "f2 key F11 down\nf3 key F11 up\n", true},
        {"", "f2 key F11 down\nf3 key F11 up\nf5 key F11 down\nf6 key F11 up\n", false},
        {R"({"keys.fullscreen": "F10"})", "f2 key F11 down\nf3 key F11 up\n", false},
        {R"({"keys.fullscreen": "F10"})", "f2 key F10 down\nf3 key F10 up\n", true},
    };
    for (const auto& c : cases) {
        ScratchDir dir("display-key");
        const auto data = dir.path() / "data";
        GameRun run = windowed("MainMenu", data, c.settings);
        const std::string script = dir.file("input.txt", c.script);
        run.options = [inner = run.options, script](AppOptions& o) {
            inner(o);
            o.inputFile = script;
        };
        GameHarness g(run);
        ASSERT_EQ(g.startStatus(), 0);
        g.frames(8);
        EXPECT_EQ(g.world().service<Host>()->fullscreen(), c.fullscreen)
            << c.settings << " " << c.script;
        std::ifstream in(data / "settings.json");
        EXPECT_EQ(nlohmann::json::parse(in)[PlayerSettings::kFullscreen], c.fullscreen)
            << "remembered";
    }
}
