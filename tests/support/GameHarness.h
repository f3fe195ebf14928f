#pragma once
// The game as every test runs it: a real App with installGame (the same call the
// executable makes), headless unless asked, a scratch data folder removed afterwards, a
// fixed frame time and seed, and the game's process-wide values back at their first
// values before the scene loads. Input goes in through the app's Input feed.
//
//   GameHarness h("HeliFlight");                 // started, frames of 1/60 s
//   GameRun run("HeliFlight", 1.f / 30.f);
//   run.beforeStart = [] { AppLevelData::PlayerHelicopter = "Corvane"; };
//   GameHarness h(run);
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/GameScripts.h"
#include "platform/app/App.h"
#include "platform/core/Rect.h"
#include "platform/gui/GuiSystem.h"
#include "platform/world/ComponentRegistry.h"

struct GameRun {
    explicit GameRun(std::string scene_ = {}, float dt_ = 1.f / 60.f)
        : scene(std::move(scene_)), dt(dt_) {}
    std::string scene;
    float dt;
    bool headless = true;
    int width = 1280, height = 720;
    uint64_t seed = 7;
    /// After the statics are restored, before the scene is built: set what the scene's
    /// creation steps should find.
    std::function<void()> beforeStart;
    /// Last changes to the options (an input script, a dump file).
    std::function<void(platform::AppOptions&)> options;
};

class GameHarness {
  public:
    explicit GameHarness(const std::string& scene, float dt = 1.f / 60.f)
        : GameHarness(GameRun(scene, dt)) {}
    explicit GameHarness(const GameRun& run) {
        static int n = 0;
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("corvane-game-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        platform::AppOptions o;
        o.headless = run.headless;
        o.scene = run.scene;
        o.fixedDt = run.dt;
        o.width = run.width;
        o.height = run.height;
        o.assetDir = CORVANE_ASSET_DIR;
        o.dataDir = dataDir_.string();
        o.seedSet = true;
        o.seed = run.seed;
        if (run.options) run.options(o);
        app_ = std::make_unique<platform::App>(o);
        installGame(*app_);
        app_->registry().restoreStatics();
        if (run.beforeStart) run.beforeStart();
        status_ = app_->start();
        EXPECT_EQ(status_, 0) << app_->error();
    }
    ~GameHarness() {
        app_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    /// The game's process-wide values back at their first values, for tests without an app.
    static void restoreGameStatics() {
        platform::ComponentRegistry registry;
        registerGameScripts(registry);
        registry.restoreStatics();
    }

    int startStatus() const { return status_; }
    platform::App& app() { return *app_; }
    platform::World& world() { return app_->world(); }
    platform::Input& input() { return world().input(); }
    bool frame() { return app_->frame(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app_->frame();
    }
    platform::Object& object(const std::string& path) {
        platform::Object* o = world().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    /// The first component of type T on the object at `path`.
    template <class T>
    T& component(const std::string& path) {
        T* c = object(path).getComponent<T>();
        EXPECT_NE(c, nullptr) << path << " has no " << T::kTypeName;
        return *c;
    }
    /// Pixels from the bottom-left (where input positions live) of the centre of a zone
    /// given from the top-left.
    platform::Vec2 centreOf(const platform::Vec4& zone) const {
        const auto& s = app_->world().screen();
        return {zone.x + zone.z / 2.f, static_cast<float>(s.height) - (zone.y + zone.w / 2.f)};
    }
    /// The mouse as the desktop feeds it, at a point from the top-left: the pointer and
    /// finger 0 together.
    void mouse(bool down, platform::Vec2 at) {
        const platform::Vec2 p{at.x, static_cast<float>(H()) - at.y};
        input().pointerEvent(down, p);
        if (down) {
            input().fingerDown(0, p);
        } else {
            input().fingerMove(0, p);
            input().fingerUp(0);
        }
    }
    /// A click: the button goes down in one frame and up in the next.
    void click(platform::Vec2 at) {
        mouse(true, at);
        frames(1);
        mouse(false, at);
        frames(1);
    }
    /// The rectangles (from the top-left) of the quads the last paint pass drew with this
    /// texture resource.
    std::vector<platform::Rect> drawn(const std::string& texturePath) {
        std::vector<platform::Rect> out;
        platform::TextureHandle t = app_->resources().texture(texturePath);
        if (auto* gui = world().service<platform::GuiSystem>())
            for (const auto& q : gui->drawList().quads)
                if (t && q.texture == t) out.push_back(platform::Rect(q.rect));
        return out;
    }
    int W() const { return app_->world().screen().width; }
    int H() const { return app_->world().screen().height; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

  private:
    std::filesystem::path dataDir_;
    std::unique_ptr<platform::App> app_;
    int status_ = -1;
};
