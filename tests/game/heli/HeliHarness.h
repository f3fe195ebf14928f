#pragma once
// Runs a fixture scene headless through the real app: input goes in through the Input
// feed (touches in the zones, the accelerometer), frames of a fixed 1/60 s.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/GameScripts.h"
#include "game/heli/Helicopter_Script.h"
#include "platform/app/App.h"

class HeliHarness {
public:
    explicit HeliHarness(const std::string& scene, float dt = 1.f / 60.f) {
        static int n = 0;
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("corvane-heli-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        platform::AppOptions o;
        o.headless = true;
        o.scene = scene;
        o.fixedDt = dt;
        o.assetDir = CORVANE_ASSET_DIR;
        o.dataDir = dataDir_.string();
        o.seedSet = true;
        o.seed = 7;
        app_ = std::make_unique<platform::App>(o);
        registerGameScripts(app_->registry());
        app_->onSceneBuilt = prepareGameScene;
        const int status = app_->start();
        EXPECT_EQ(status, 0) << app_->error();
    }
    ~HeliHarness() {
        app_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    platform::App& app() { return *app_; }
    platform::World& world() { return app_->world(); }
    platform::Input& input() { return world().input(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app_->frame();
    }
    platform::Object& object(const std::string& path) {
        platform::Object* o = world().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    Helicopter_Script& heli(const std::string& name = "Corvane") {
        return *object(name).getComponent<Helicopter_Script>();
    }
    /// Pixels from the bottom-left of the centre of a zone given from the top-left.
    platform::Vec2 centreOf(const platform::Vec4& zone) const {
        const auto& s = app_->world().screen();
        return {zone.x + zone.z / 2.f, static_cast<float>(s.height) - (zone.y + zone.w / 2.f)};
    }
    int W() const { return app_->world().screen().width; }
    int H() const { return app_->world().screen().height; }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<platform::App> app_;
};

/// The process-wide flags belong to the run; each test starts from the app's first state.
inline void resetHeliStatics() {
    Helicopter_Script::main_Rotor_Active = true;
    Helicopter_Script::tail_Rotor_Active = true;
    Helicopter_Script::moveForward = false;
    Helicopter_Script::moveBackward = false;
}
