#pragma once
// The weapon range (MissionFlow) as a mission of the campaign, headless through the game
// harness, for the mission GUI's tests: put at a build index of the test's choosing, with
// stored progress of its own, flown by a chosen aircraft.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/data/AppLevelData.h"
#include "game/mission/GamePlayGUI.h"
#include "game/weapons/Helicopter_Weapon_Script.h"
#include "platform/app/Host.h"
#include "platform/gui/GuiSystem.h"
#include "platform/gui/GuiText.h"
#include "tests/support/GameHarness.h"

namespace missionrange {

using namespace platform;
using nlohmann::json;

/// Stored progress written to prefs.json before the run; null: no file.
inline std::filesystem::path seeded(const json& prefs) {
    static int n = 0;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("corvane-mission-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (!prefs.is_null()) std::ofstream(dir / "prefs.json") << prefs.dump();
    return dir;
}

inline GameRun missionRun(const std::filesystem::path& dir, const std::string& aircraft) {
    GameRun r("MissionFlow");
    r.beforeStart = [aircraft] {
        AppLevelData::GetInstance();
        AppLevelData::PlayerHelicopter = aircraft;
    };
    r.options = [dir](AppOptions& o) { o.dataDir = dir.string(); };
    return r;
}

class Mission {
  public:
    /// The fixture as the mission with build index `index`, flown by `aircraft`, with no
    /// targets left when `cleared` (the target list is taken on the first frame).
    explicit Mission(int index = 1, const json& prefs = nullptr,
                     const std::string& aircraft = "Corvane", bool cleared = false)
        : dir_(seeded(prefs)), game_(missionRun(dir_, aircraft)) {
        std::vector<std::string> list(static_cast<size_t>(index), "Loading");
        list.push_back("MissionFlow");
        list.push_back("MainMenu");
        app().scenes().setBuildList(list);
        if (cleared)
            for (Object* o : world().findAllWithTag("target")) o->setTag("Untagged");
    }
    ~Mission() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    App& app() { return game_.app(); }
    World& world() { return game_.world(); }
    Input& input() { return world().input(); }
    std::string scene() { return app().scenes().sceneName(); }
    void frames(int n) { game_.frames(n); }
    json storedPrefs() const {
        std::ifstream in(dir_ / "prefs.json");
        if (!in) return json::object();
        return json::parse(in);
    }
    template <class T>
    T& script(const std::string& object) {
        Object* o = world().find(object);
        EXPECT_NE(o, nullptr) << object;
        return *o->getComponent<T>();
    }
    /// The mouse down in one frame and up in the next, at a point from the top-left.
    void click(Vec2 at) { game_.click(at); }
    void clickCentre(const Rect& r) { click(r.center()); }
    void mouse(bool down, Vec2 at) { game_.mouse(down, at); }
    /// A key through the device side, as the desktop's keyboard reaches the game.
    void key(Key k) {
        Host& host = *world().service<Host>();
        host.keyEvent(world(), k, true);
        frames(1);
        host.keyEvent(world(), k, false);
        frames(1);
    }
    /// The quads the last paint pass drew with this texture resource.
    std::vector<Rect> drawn(const std::string& path) {
        std::vector<Rect> out;
        TextureHandle t = app().resources().texture(path);
        for (const auto& q : world().service<GuiSystem>()->drawList().quads)
            if (t && q.texture == t) out.push_back(Rect(q.rect));
        return out;
    }
    bool drawnAt(const std::string& path, const Rect& r) {
        for (const Rect& q : drawn(path))
            if (std::abs(q.x - r.x) < 0.5f && std::abs(q.y - r.y) < 0.5f &&
                std::abs(q.width - r.width) < 0.5f && std::abs(q.height - r.height) < 0.5f)
                return true;
        return false;
    }

    GamePlayGUI& gui() { return script<GamePlayGUI>("MissionGUI"); }
    /// The weapon system of the helicopter that flies (the other one is switched off).
    Helicopter_Weapon_Script& weapons() {
        Object* o = world().findWithTag("Player");
        EXPECT_NE(o, nullptr);
        return *o->getComponent<Helicopter_Weapon_Script>();
    }
    float timeScale() { return world().time().timeScale; }
    float W() { return static_cast<float>(world().screen().width); }
    float Hf() { return static_cast<float>(world().screen().height); }
    Rect dialogButton(float x) {
        const Rect& b = gui().DialogBoxRect;
        return {b.x + x * b.width, b.y + 0.5f * b.height, 0.2f * b.width, 0.1f * b.width};
    }
    /// The glyphs (atlas cells) of the text drawn inside `r` by the last paint pass, in
    /// drawing order: the same text in the same style gives the same list anywhere.
    std::vector<Vec4> glyphsIn(const Rect& r) {
        std::vector<Vec4> out;
        for (const auto& q : world().service<GuiSystem>()->drawList().quads)
            if (q.atlas && q.rect.x >= r.x - 0.5f && q.rect.y >= r.y - 0.5f &&
                q.rect.x + q.rect.z <= r.x + r.width + 0.5f &&
                q.rect.y + q.rect.w <= r.y + r.height + 0.5f)
                out.push_back(q.uv);
        return out;
    }
    /// The glyphs of `text` in the default label style, drawn by a screen text of our own
    /// for one frame (time moves on by that frame).
    std::vector<Vec4> glyphsOf(const std::string& text, const Rect& size) {
        Object& o = world().createObject("ReferenceText");
        auto& t = o.addComponent<GuiText>();
        t.style = world().service<GuiSystem>()->skin().label;
        t.text = text;
        const Rect at{0.4f * W(), 0.45f * Hf(), size.width, size.height};
        t.setPixelRect(at);
        world().runCreationSteps();
        frames(1);
        std::vector<Vec4> out = glyphsIn(at);
        world().remove(o);
        frames(1);
        return out;
    }
    /// The counter label's area in a counter button's rectangle.
    static Rect counterLabel(const Rect& b) {
        return {b.x + 0.7f * b.width, b.y + 0.2f * b.height, 0.3f * b.width, 0.3f * b.width};
    }
    Rect pauseButton() { return {0.94f * W(), 0.01f * Hf(), 0.05f * W(), 0.039f * W()}; }
    Rect finishPrompt() { return {0.35f * W(), 0.04f * Hf(), 0.3f * W(), 0.06f * W()}; }

  private:
    std::filesystem::path dir_;
    GameHarness game_;
};

}  // namespace missionrange
