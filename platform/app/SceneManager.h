#pragma once
// Scene management as scripts see it (the world's service SceneManager): the build list,
// switching scenes at the end of the frame, background loads, quit and links.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

/// A background load: progress runs to 0.9 while the file is read and parsed off the main
/// thread, and to 1 (done) once the scene is switched in at the end of a frame.
class AsyncLoad {
  public:
    float progress() const { return progress_.load(); }
    bool isDone() const { return done_.load(); }

  private:
    friend class App;
    std::atomic<float> progress_{0.f};
    std::atomic<bool> done_{false};
};

class SceneManager {
  public:
    /// The scenes a build index names, in order; the game supplies them when it installs
    /// itself (empty until then: no scene has an index).
    void setBuildList(std::vector<std::string> scenes) { buildList_ = std::move(scenes); }
    const std::vector<std::string>& buildList() const { return buildList_; }
    /// -1 when the name is not in the build list.
    int buildIndexOf(const std::string& name) const;
    /// The name at a build index; "" when the index is outside the build list.
    std::string sceneAt(int buildIndex) const;

    /// Switches to the scene at the end of this frame.
    void loadScene(const std::string& name) { request_ = name; }
    void loadScene(int buildIndex);
    /// Starts reading the scene in the background; it replaces the current scene at the
    /// end of the first frame after it is ready.
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);

    /// Asks for a scene's files ahead of its load, so that it starts at once when picked
    /// (a page fetches a mission's files while the level selection shows it); nothing
    /// where every file is at hand.
    void prefetch(const std::string& name) {
        if (prefetcher_ && !name.empty()) prefetcher_(name);
    }

    const std::string& sceneName() const { return name_; }
    /// The scene that was loaded before this one ("" for the run's first scene; the same
    /// name again when the scene was reloaded).
    const std::string& previousSceneName() const { return previous_; }
    /// Build index of the loaded scene (-1 for a scene outside the build list).
    int buildIndex() const { return buildIndexOf(name_); }

    void quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    /// Opens a link in the browser (http, https or mailto only).
    void openLink(const std::string& url);
    /// Shares a text the way the system does; on the desktop it is copied to the
    /// clipboard and a short note says so.
    void share(const std::string& text);

  private:
    friend class App;
    std::vector<std::string> buildList_;
    std::string name_;
    std::string previous_;
    std::string request_;
    std::string asyncName_;
    std::shared_ptr<AsyncLoad> async_;
    bool quit_ = false;
    std::function<void(const std::string&)> linkOpener_;
    std::function<void(const std::string&)> sharer_;
    std::function<void(const std::string&)> prefetcher_;
};

}  // namespace platform
