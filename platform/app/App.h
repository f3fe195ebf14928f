#pragma once
// The application: one world, its engine systems and services, the scene switches, the
// input script, the run limits and the end-of-run outputs. One call of frame() is one
// frame, so the same loop serves the desktop, headless runs and the browser later.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/AppOptions.h"
#include "platform/app/Host.h"
#include "platform/app/NullHost.h"
#include "platform/app/SceneManager.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoader.h"
#include "platform/input/InputScript.h"
#include "platform/input/PadBindings.h"
#include "platform/input/VirtualControls.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/Settings.h"
#include "platform/world/ComponentRegistry.h"
#include "platform/world/World.h"

namespace platform {

class AudioDevice;

class App {
  public:
    enum Exit { kOk = 0, kOutputError = 1, kBadCommandLine = 2, kContentError = 3 };
    /// Shown at each scene while another game holds the data directory.
    static constexpr const char* kReadOnlyNotice =
        "Another game is using the saved data: progress here is not saved";

    explicit App(AppOptions options);
    ~App();

    /// Types the game adds before start().
    ComponentRegistry& registry() { return registry_; }
    /// Called once the services exist and before the first scene loads (the game adds its
    /// own scenes here); false ends the start with `error` as a content error.
    std::function<bool(App&, std::string& error)> onStarting;
    /// Called after a scene is built and before its creation steps run.
    std::function<void(World&, const std::string& scene, int buildIndex)> onSceneBuilt;
    /// A file the player handed to the host (the page's file picker or a drop): its plain
    /// name and its bytes, at most Host::kMaxReceivedBytes.
    std::function<void(App&, const std::string& name, const std::string& bytes)> onFileReceived;
    /// The scene started when --scene is not given (the game names it).
    std::string defaultScene;
    /// The texture (resource path) the window shows as its icon; "" for none.
    std::string windowIcon;
    /// What the keyboard and gamepad press (the game's bindings), handed to the host at
    /// start().
    PadBindings& padBindings() { return padBindings_; }
    /// The player's bindings from the settings file, over the game's defaults; called once
    /// the settings are open (null: padBindings() as they are).
    std::function<PadBindings(Settings&)> bindingsFromSettings;
    /// The engine's own notices in the player's language: the text of `id` (the game's
    /// string tables); null, or an empty answer, for the English given.
    std::function<std::string(const std::string& id)> textOf;

    /// Opens the host and loads the first scene; on failure returns the exit status and
    /// sets error().
    int start();
    /// Runs one frame; false once the run is over (quit, limits, window closed, error).
    bool frame();
    /// start(), frames until the end, then the end-of-run outputs. Returns the exit status.
    int run();
    /// Writes --dump and --screenshot; returns false if one failed.
    bool finish();
    /// After the last frame: finish(), and the run's exit status.
    int end();

    const std::string& error() const { return error_; }
    const AppOptions& options() const { return options_; }
    /// Where the progress lives: --data-dir, else the data directory of the desktop.
    const std::string& dataDir() const { return dataDir_; }
    int exitStatus() const { return exit_; }
    World& world() { return world_; }
    Prefs& prefs() { return *prefs_; }
    Settings& settings() { return *settings_; }
    SceneManager& scenes() { return scenes_; }
    SceneLoader& loader() { return *loader_; }
    Resources& resources() { return *resources_; }
    long framesRun() const { return frame_; }

    /// Writes the world dump now.
    bool dump(const std::string& file);

  private:
    /// The notice `id` in the player's language (textOf), or its English.
    std::string said(const std::string& id, const std::string& english) const;
    bool switchScene(const std::string& nameOrIndex);
    bool buildParsed(const std::string& name, const nlohmann::json& scene, const std::string& file);
    void startAsync();
    /// The background load is to be switched in now.
    bool asyncDue() const;
    std::string resolveSceneName(const std::string& nameOrIndex) const;
    void rememberFullscreen();

    AppOptions options_;
    std::string dataDir_;
    ComponentRegistry registry_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<SceneLoader> loader_;
    std::unique_ptr<Host> host_;
    std::unique_ptr<AudioDevice> audioDevice_;  // outlives the world and its audio system
    VirtualControls controls_;
    World world_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    SceneManager scenes_;
    InputScript script_;
    bool hasScript_ = false;
    std::string error_;
    int exit_ = kOk;
    long frame_ = 0;
    double elapsed_ = 0.0;
    double lastFrameClock_ = 0.0;
    bool over_ = false;
    std::string pendingScene_;
    PadBindings padBindings_;
    bool fullscreenSeen_ = false;

    struct AsyncJob {
        std::string name, file, error;
        nlohmann::json parsed;
        std::shared_ptr<AsyncLoad> handle;
        std::thread thread;
        std::atomic<bool> ready{false};
        bool ok = false;
        long startFrame = 0;  ///< frames run when it started
    };
    std::unique_ptr<AsyncJob> async_;
};

/// The engine systems of a world (physics, animation, audio, GUI...), created for the app.
/// The audio device is opened on the first call (silent when headless) and kept by the app.
std::vector<std::unique_ptr<EngineSystem>> createEngineSystems(World& world, bool headless,
                                                               std::unique_ptr<AudioDevice>& audio);
/// The window host of this build (the desktop's or the browser page's: whichever host
/// source the build compiled); null when this build has none.
std::unique_ptr<Host> createWindowHost();
/// A message box over the desktop with a fatal error, for a player who started the game
/// from a menu and sees no terminal (nothing in a build without one, nor when
/// CORVANE_NO_MESSAGE_BOX is set: tests and scripts). Returns when it is closed.
void showErrorBox(const std::string& title, const std::string& message);

}  // namespace platform
