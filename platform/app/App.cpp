#include "platform/app/App.h"

#include <chrono>
#include <cmath>
#include <filesystem>

#include "platform/app/LiveBindings.h"
#include "platform/app/PlatformComponents.h"
#include "platform/app/PlayerSettings.h"
#include "platform/assets/WorldDump.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/gui/GuiNotice.h"
#include "platform/gui/GuiSystem.h"
#include "platform/gui/ScreenLayout.h"
#include "platform/input/VirtualControls.h"
#include "platform/prefs/SettingsPlace.h"

namespace platform {

namespace {

// A scene of the build list whose file is not there is one this build has not made yet,
// not a broken install: the message says which.
std::string missingScene(const SceneManager& scenes, const std::string& name,
                         const std::string& file) {
    const int index = scenes.buildIndexOf(name);
    if (index < 0) return "no scene \"" + name + "\" (" + file + ")";
    return "no scene \"" + name + "\" yet: build index " + std::to_string(index) +
           " is in the build list, but this build has no file for it (" + file + ")";
}

}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {
    registerPlatformComponents(registry_);
    if (options_.verbose) setLogLevel(LogLevel::Debug);
}

App::~App() {
    if (async_ && async_->thread.joinable()) async_->thread.join();
    world_.clear();
    systems_.clear();
}

std::string App::resolveSceneName(const std::string& s) const {
    if (!s.empty() && s.find_first_not_of("0123456789") == std::string::npos) {
        const long i = std::strtol(s.c_str(), nullptr, 10);
        return i > 1000 ? "" : scenes_.sceneAt(static_cast<int>(i));
    }
    return s;
}

int App::start() {
    resources_ = std::make_unique<Resources>(options_.assetDir.empty() ? Resources::defaultRoot()
                                                                       : options_.assetDir);
    std::error_code ec;
    if (!std::filesystem::is_directory(resources_->root(), ec)) {
        if (!options_.assetDir.empty()) {
            error_ = "no asset tree at " + resources_->root();
        } else {
            std::string places;
            for (const std::string& p : Resources::rootCandidates())
                places += (places.empty() ? "" : ", ") + p;
            error_ = "no asset tree in " + places + " (build it with ./run, or reinstall the game)";
        }
        return exit_ = kContentError;
    }
    // --data-dir keeps progress and settings in one directory (tests, scripts, the page);
    // otherwise the settings live with the desktop's configuration.
    const std::string dataDir = dataDir_ =
        options_.dataDir.empty() ? Prefs::defaultDir() : options_.dataDir;
    prefs_ = std::make_unique<Prefs>(dataDir);
    std::string settingsDir = dataDir;
    if (options_.dataDir.empty()) {
        settingsDir = SettingsPlace::defaultDir();
        // Only the game that holds the data directory moves what is in it.
        if (!prefs_->readOnly() &&
            SettingsPlace::moveFromOldPlace(dataDir, settingsDir) == SettingsPlace::Move::Failed)
            settingsDir = dataDir;
    }
    settings_ = std::make_unique<Settings>(settingsDir);
    if (bindingsFromSettings) padBindings_ = bindingsFromSettings(*settings_);
    loader_ = std::make_unique<SceneLoader>(*resources_, registry_);
    world_.setService<Resources>(resources_.get());
    world_.setService<Prefs>(prefs_.get());
    world_.setService<SceneLoader>(loader_.get());
    if (onStarting && !onStarting(*this, error_)) return exit_ = kContentError;
    if (!options_.inputFile.empty()) {
        if (!script_.load(options_.inputFile, error_)) return exit_ = kBadCommandLine;
        // A scene the script switches to is part of the script: a wrong name is its error.
        for (const ScriptEvent& e : script_.events()) {
            if (e.command != "scene") continue;
            const std::string name = resolveSceneName(e.text);
            if (name.empty() || !loader_->sceneExists(name)) {
                error_ = options_.inputFile + ":" + std::to_string(e.line) + ": no scene \"" +
                         e.text + "\"";
                return exit_ = kBadCommandLine;
            }
        }
        hasScript_ = true;
    }
    WorldDump::removeLeftover(options_.dumpFile);
    if (options_.fixedDt <= 0 && options_.headless) options_.fixedDt = 1.0 / 60.0;

    if (!options_.headless) host_ = createWindowHost();
    if (!host_) {
        if (!options_.headless) {
            error_ = "this build has no window; run with --headless";
            return exit_ = kBadCommandLine;
        }
        host_ = std::make_unique<NullHost>();
    }
    HostOptions ho;
    ho.width = options_.width;
    ho.height = options_.height;
    // The window opens as the player left it: fullscreen and vsync from the settings.
    const bool firstScale = !settings_->hasKey(PlayerSettings::kRenderScale);
    bool added = PlayerSettings::declare(*settings_);
    if (firstScale && host_->defaultRenderScale() < 1.f) {
        // In hundredths, as the file shows it (0.6, not the float's 0.6000000238).
        settings_->setNumber(PlayerSettings::kRenderScale,
                             std::round(host_->defaultRenderScale() * 100.0) / 100.0);
        added = true;
    }
    if (added) settings_->save();
    const PlayerSettings chosen = PlayerSettings::read(*settings_);
    ho.fullscreen = options_.fullscreen || chosen.fullscreen;
    ho.vsync = chosen.vsync;
    ho.drawGui = !options_.noGui;
    if (!windowIcon.empty()) ho.iconFile = resources_->filePath(AssetKind::Texture, windowIcon);
    if (!host_->open(ho, error_)) return exit_ = kContentError;
    host_->setPadBindings(padBindings_);
    fullscreenSeen_ = host_->fullscreen();
    host_->fileReceived = [this](const std::string& name, const std::string& bytes) {
        if (onFileReceived) onFileReceived(*this, name, bytes);
    };

    world_.setRegistry(&registry_);
    world_.screen() = Screen{options_.width, options_.height};
    world_.random().seed(
        options_.seedSet
            ? options_.seed
            : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    world_.setService<Resources>(resources_.get());
    world_.setService<Prefs>(prefs_.get());
    world_.setService<Settings>(settings_.get());
    world_.setService<SceneManager>(&scenes_);
    world_.setService<SceneLoader>(loader_.get());
    world_.setService<Host>(host_.get());
    // The game's touch zones, which keys press in every host (each scene registers its own).
    world_.setService<VirtualControls>(&controls_);
    // Which keys and pad controls press those zones, for screens that show them.
    world_.setService<PadBindings>(&padBindings_);
    LiveBindings::navKeys(world_.input(), padBindings_);
    scenes_.linkOpener_ = [this](const std::string& url) { host_->openLink(url); };
    scenes_.prefetcher_ = [this](const std::string& name) {
        host_->sceneData(resolveSceneName(name));
    };
    scenes_.sharer_ = [this](const std::string& text) {
        host_->share(text);
        if (auto* note = world_.service<GuiNotice>())
            note->show(said("notice.copied", "Copied to the clipboard"),
                       world_.time().unscaledTime);
    };
    systems_ = createEngineSystems(world_, host_->headless(), audioDevice_);
    // The player's tilt and volumes hold from the first frame of the first scene on.
    chosen.apply(world_);

    const std::string first = options_.scene.empty() ? defaultScene : options_.scene;
    if (first.empty()) {
        error_ =
            "no scene to start: give --scene (the game names its first scene when it installs "
            "itself)";
        return exit_ = kBadCommandLine;
    }
    if (!switchScene(first)) return exit_;
    return kOk;
}

bool App::buildParsed(const std::string& name, const nlohmann::json& scene,
                      const std::string& file) {
    world_.clear();
    controls_.clear();  // a menu must not inherit the mission's zones
    scenes_.previous_ = scenes_.name_;
    scenes_.name_ = name;
    if (!loader_->build(scene, file, world_, error_)) {
        exit_ = kContentError;
        return false;
    }
    if (onSceneBuilt) onSceneBuilt(world_, name, scenes_.buildIndexOf(name));
    world_.runCreationSteps();
    // A second game on the same data directory saves nothing: the player must know before
    // winning a mission that will not be kept, not only the log. Said at every scene.
    if (prefs_->readOnly()) {
        if (auto* note = world_.service<GuiNotice>())
            note->show(said("notice.readOnly", kReadOnlyNotice),
                       static_cast<float>(world_.time().unscaledTime), 8.f);
    }
    logDebug("scene " + name + " loaded");
    return true;
}

bool App::switchScene(const std::string& nameOrIndex) {
    const std::string name = resolveSceneName(nameOrIndex);
    if (name.empty()) {
        error_ = "no scene with build index " + nameOrIndex;
        exit_ = kContentError;
        return false;
    }
    if (!loader_->sceneExists(name)) {
        error_ = missingScene(scenes_, name, loader_->sceneFile(name));
        exit_ = kContentError;
        return false;
    }
    nlohmann::json j;
    if (!SceneLoader::readJson(loader_->sceneFile(name), j, error_)) {
        exit_ = kContentError;
        return false;
    }
    return buildParsed(name, j, loader_->sceneFile(name));
}

void App::startAsync() {
    const std::string name = resolveSceneName(scenes_.asyncName_);
    auto job = std::make_unique<AsyncJob>();
    job->name = name;
    job->handle = scenes_.async_;
    scenes_.async_.reset();
    scenes_.asyncName_.clear();
    if (async_ && async_->thread.joinable()) async_->thread.join();
    job->file = loader_->sceneFile(name);
    AsyncJob* j = job.get();
    const bool exists = !name.empty() && loader_->sceneExists(name);
    if (!exists)
        job->error = missingScene(scenes_, name, job->file);  // the build list is the main thread's
    auto read = [j, exists] {
        j->handle->progress_ = 0.1f;
        if (exists) {
            j->ok = SceneLoader::readJson(j->file, j->parsed, j->error);
        }
        j->handle->progress_ = 0.9f;
        j->ready = true;
    };
#if CORVANE_NO_THREADS
    // A toolchain built without threads (wasm without shared memory, which a page served
    // over plain http on the local network cannot have): the read happens right here;
    // the switch still waits for the end of the next frame, as it does with a thread.
    read();
#else
    job->thread = std::thread(read);
#endif
    async_ = std::move(job);
}

bool App::frame() {
    if (over_) return false;
    if (options_.frames >= 0 && frame_ >= options_.frames) return false;
    if (options_.seconds >= 0 && elapsed_ + 1e-9 >= options_.seconds) return false;

    double dt = options_.fixedDt;
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (dt <= 0) dt = frame_ == 0 ? 1.0 / 60.0 : now - lastFrameClock_;
    lastFrameClock_ = now;

    if (hasScript_) {
        InputScript::Actions actions;
        actions.dump = [this](const std::string& f) { dump(f); };
        actions.scene = [this](const std::string& s) { pendingScene_ = s; };
        actions.quit = [this] { scenes_.quit(); };
        actions.key = [this](Key k, bool down) { host_->keyEvent(world_, k, down); };
        actions.focus = [this](bool focused) { host_->focusEvent(world_, focused); };
        actions.resize = [this](int w, int h) { host_->resize(world_, w, h); };
        script_.apply(frame_, elapsed_, world_.screen().width, world_.screen().height,
                      world_.input(), actions);
    }
    if (!host_->pumpEvents(world_)) over_ = true;
    rememberFullscreen();
    world_.input().beginFrame();
    world_.frame(static_cast<float>(dt));
    if (!world_.contentError().empty()) {
        error_ = world_.contentError();
        exit_ = kContentError;
        over_ = true;
        return false;
    }
    host_->present(world_);
    ++frame_;
    elapsed_ += dt;

    // End of frame: scene switches.
    if (!scenes_.asyncName_.empty()) {
        startAsync();
        async_->startFrame = frame_;
    }
    std::string next = pendingScene_.empty() ? scenes_.request_ : pendingScene_;
    pendingScene_.clear();
    scenes_.request_.clear();
    if (!next.empty()) {
        // A scene whose files are still coming is switched to once they are here; the
        // scene on screen runs on meanwhile.
        switch (host_->sceneData(resolveSceneName(next))) {
            case SceneData::Ready:
                break;
            case SceneData::Coming:
                scenes_.request_ = next;
                next.clear();
                break;
            case SceneData::Unavailable:
                logError("the files of scene " + next + " could not be fetched; it stays unloaded");
                if (auto* note = world_.service<GuiNotice>())
                    note->show("Could not download this mission: no network?",
                               world_.time().unscaledTime);
                next.clear();
                break;
        }
    }
    if (!next.empty()) {
        if (!switchScene(next)) {
            over_ = true;
            return false;
        }
    } else if (asyncDue()) {
        if (async_->thread.joinable()) async_->thread.join();
        if (!async_->ok) {
            error_ = async_->error;
            exit_ = kContentError;
            over_ = true;
            return false;
        }
        if (!buildParsed(async_->name, async_->parsed, async_->file)) {
            over_ = true;
            return false;
        }
        async_->handle->progress_ = 1.f;
        async_->handle->done_ = true;
    }
    if (scenes_.quitRequested()) over_ = true;
    return !over_;
}

void App::rememberFullscreen() {
    // F11, Alt+Enter or the display page: the next start opens the window the same way.
    const bool on = host_->fullscreen();
    if (on == fullscreenSeen_) return;
    fullscreenSeen_ = on;
    settings_->setFlag(PlayerSettings::kFullscreen, on);
    settings_->save();
}

std::string App::said(const std::string& id, const std::string& english) const {
    const std::string text = textOf ? textOf(id) : std::string();
    return text.empty() ? english : text;
}

bool App::asyncDue() const {
    if (!async_ || async_->handle->isDone()) return false;
    // With a fixed frame time a run must come out the same every time: the scene read in
    // the background is switched in at the end of the frame after the one that asked for
    // it, waiting for the read if need be, rather than whenever the thread happens to end.
    if (options_.fixedDt > 0) return frame_ > async_->startFrame;
    return async_->ready;
}

namespace {

// The screen and what the GUI's last paint pass drew on it (see GuiContext::Piece).
void addScreen(nlohmann::json& d, World& world) {
    const Screen& s = world.screen();
    d["screen"] = {{"width", s.width},
                   {"height", s.height},
                   {"safeLeft", s.safeLeft},
                   {"safeTop", s.safeTop},
                   {"safeRight", s.safeRight},
                   {"safeBottom", s.safeBottom},
                   {"minTouch", ScreenLayout::fingerPixels(s)}};
    auto* gui = world.service<GuiSystem>();
    if (!gui) return;
    nlohmann::json pieces = nlohmann::json::array();
    const auto rect = [](const Rect& r) {
        return nlohmann::json::array({r.x, r.y, r.width, r.height});
    };
    for (const GuiContext::Piece& p : gui->context().pieces()) {
        using K = GuiContext::Piece::Kind;
        nlohmann::json j = {{"kind", p.kind == K::Button  ? "button"
                                     : p.kind == K::Label ? "label"
                                                          : "picture"},
                            {"rect", rect(p.rect)},
                            {"clip", rect(p.clip)}};
        if (!p.image.empty()) j["image"] = p.image;
        if (!p.text.empty()) j["text"] = p.text;
        if (p.kind == K::Picture) j["shape"] = p.shape;
        if (p.kind == K::Label) j["box"] = rect(p.box);
        pieces.push_back(std::move(j));
    }
    d["gui"] = std::move(pieces);
}

}  // namespace

bool App::dump(const std::string& file) {
    nlohmann::json d = WorldDump::build(world_, registry_, prefs_.get(), scenes_.sceneName(),
                                        scenes_.buildIndex());
    addScreen(d, world_);
    return WorldDump::write(file, d);
}

bool App::finish() {
    bool ok = true;
    if (!options_.dumpFile.empty()) ok = dump(options_.dumpFile) && ok;
    if (!options_.screenshotFile.empty()) ok = host_->screenshot(options_.screenshotFile) && ok;
    return ok;
}

int App::run() {
    if (const int s = start(); s != kOk) return s;
    host_->runFrames([this] { return frame(); }, [this] { return end(); });
    return exit_;
}

int App::end() {
    if (exit_ != kOk) return exit_;
    if (!finish()) {
        error_ = "the run ended but its --dump or --screenshot could not be written";
        exit_ = kOutputError;
    }
    return exit_;
}

}  // namespace platform
