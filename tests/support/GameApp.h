#pragma once
// The game as the executable wires it, inside a test: an App with the game's scripts and
// scene preparation, headless or in an offscreen window, fixed frames of 1/60 s, a
// private data directory. Tests reach the world, the renderer and the frame loop.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/GameScripts.h"
#include "platform/app/App.h"
#include "platform/render/Renderer.h"
#include "tests/support/Offscreen.h"

namespace testsupport {

class GameApp {
public:
    struct Options {
        std::string scene;
        bool window = false;
        int width = 640, height = 360;
        double dt = 1.0 / 60.0;
        std::string inputFile;
    };
    explicit GameApp(const Options& opt) {
        static int n = 0;
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("corvane-app-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        if (opt.window) useOffscreenVideo();
        platform::AppOptions o;
        o.headless = !opt.window;
        o.scene = opt.scene;
        o.fixedDt = opt.dt;
        o.width = opt.width;
        o.height = opt.height;
        o.assetDir = CORVANE_ASSET_DIR;
        o.dataDir = dataDir_.string();
        o.inputFile = opt.inputFile;
        o.seedSet = true;
        o.seed = 7;
        app_ = std::make_unique<platform::App>(o);
        registerGameScripts(app_->registry());
        app_->onSceneBuilt = prepareGameScene;
        status_ = app_->start();
        EXPECT_EQ(status_, 0) << app_->error();
    }
    ~GameApp() {
        app_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    bool started() const { return status_ == 0; }
    platform::App& app() { return *app_; }
    platform::World& world() { return app_->world(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app_->frame();
    }
    platform::Object& object(const std::string& path) {
        platform::Object* o = world().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    /// Null when headless or before the first frame.
    platform::Renderer* renderer() { return world().service<platform::Renderer>(); }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<platform::App> app_;
    int status_ = -1;
};

}  // namespace testsupport
