#pragma once
// A menu scene run headless through the game harness, with a data directory seeded with
// stored progress (and settings): frames of 1/60 s, clicks and keys through the same
// input feed the desktop devices use, and what the GUI drew in the last paint pass.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/data/AppLevelData.h"
#include "platform/app/NullHost.h"
#include "platform/core/Rect.h"
#include "platform/gui/GuiSystem.h"
#include "tests/support/GameHarness.h"

class MenuHarness {
  public:
    /// `prefs` and `settings` are written to prefs.json and settings.json before the start
    /// (null: no file).
    explicit MenuHarness(const std::string& scene, const nlohmann::json& prefs = nullptr,
                         const nlohmann::json& settings = nullptr)
        : dataDir_(seed(prefs, settings)), game_(run(scene, dataDir_)) {}
    ~MenuHarness() {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    platform::App& app() { return game_.app(); }
    platform::World& world() { return game_.world(); }
    platform::Input& input() { return world().input(); }
    std::string scene() { return app().scenes().sceneName(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    /// The stored progress as a fresh read of prefs.json sees it.
    nlohmann::json storedPrefs() const {
        std::ifstream in(dataDir_ / "prefs.json");
        if (!in) return nlohmann::json::object();
        return nlohmann::json::parse(in);
    }
    platform::NullHost& host() {
        return *static_cast<platform::NullHost*>(world().service<platform::Host>());
    }

    void frames(int n) { game_.frames(n); }
    template <class T>
    T& script(const std::string& object) {
        platform::Object* o = world().find(object);
        EXPECT_NE(o, nullptr) << object;
        T* t = o ? o->getComponent<T>() : nullptr;
        EXPECT_NE(t, nullptr) << object;
        return *t;
    }

    /// A mouse click at a point of the screen (pixels from the top-left): the button goes
    /// down in one frame and up in the next, as the desktop's mouse does.
    void click(platform::Vec2 at) { game_.click(at); }
    void clickCentre(const platform::Rect& r) { click(r.center()); }
    void mouse(bool down, platform::Vec2 at) { game_.mouse(down, at); }
    /// A key pressed in one frame and let go in the next.
    void key(platform::Key k) {
        input().keyEvent(k, true);
        frames(1);
        input().keyEvent(k, false);
        frames(1);
    }

    /// The quads the last paint pass drew with this texture resource.
    std::vector<platform::Rect> drawn(const std::string& texturePath) {
        std::vector<platform::Rect> out;
        platform::TextureHandle t = app().resources().texture(texturePath);
        for (const auto& q : world().service<platform::GuiSystem>()->drawList().quads)
            if (t && q.texture == t) out.push_back(platform::Rect(q.rect));
        return out;
    }
    bool drawnAt(const std::string& texturePath, const platform::Rect& r) {
        for (const platform::Rect& q : drawn(texturePath))
            if (std::abs(q.x - r.x) < 0.5f && std::abs(q.y - r.y) < 0.5f &&
                std::abs(q.width - r.width) < 0.5f && std::abs(q.height - r.height) < 0.5f)
                return true;
        return false;
    }
    /// The short note shown now ("" when none).
    std::string note() {
        auto* n = world().service<platform::GuiNotice>();
        return n ? n->text(world().time().unscaledTime) : std::string();
    }

    int H() { return world().screen().height; }

  private:
    static std::filesystem::path seed(const nlohmann::json& prefs, const nlohmann::json& settings) {
        static int n = 0;
        const auto dir = std::filesystem::temp_directory_path() /
                         ("corvane-menu-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (!prefs.is_null()) std::ofstream(dir / "prefs.json") << prefs.dump();
        if (!settings.is_null()) std::ofstream(dir / "settings.json") << settings.dump();
        return dir;
    }
    static GameRun run(const std::string& scene, const std::filesystem::path& dir) {
        GameRun r(scene);
        r.seed = 3;
        r.options = [dir](platform::AppOptions& o) { o.dataDir = dir.string(); };
        return r;
    }
    std::filesystem::path dataDir_;
    GameHarness game_;
};
