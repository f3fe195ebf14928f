/*
 * Keeps what scripts ask for until it can be acted on, and maps scene names to build indexes and
 * back. Loading by name or index only records the wish in request_ or async_; no scene is read or
 * switched here. Links and shared texts go to a callback when one is set and are logged otherwise.
 */
#include "platform/app/SceneManager.h"

#include "platform/app/Host.h"
#include "platform/core/Log.h"

namespace platform {

int SceneManager::buildIndexOf(const std::string& name) const {
    const auto& l = buildList_;
    // With a name listed twice, the lower index wins.
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i] == name) return static_cast<int>(i);
    return -1;
}

std::string SceneManager::sceneAt(int buildIndex) const {
    const auto& l = buildList_;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(l.size())) return "";
    return l[static_cast<size_t>(buildIndex)];
}

void SceneManager::loadScene(int buildIndex) {
    const std::string name = sceneAt(buildIndex);
    // A bad index leaves an earlier request of the same frame standing. An empty name in the build
    // list is refused the same way.
    if (name.empty()) {
        logError("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    request_ = name;
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(const std::string& name) {
    // A second call replaces the first handle and name here; the earlier caller's shared pointer
    // still keeps its own handle alive.
    async_ = std::make_shared<AsyncLoad>();
    asyncName_ = name;
    return async_;
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(int buildIndex) {
    const std::string name = sceneAt(buildIndex);
    if (name.empty()) {
        logError("no scene with build index " + std::to_string(buildIndex));
        // Callers get a handle, never null, but this one is not kept in async_ and no load belongs
        // to it.
        return std::make_shared<AsyncLoad>();
    }
    return loadSceneAsync(name);
}

void SceneManager::openLink(const std::string& url) {
    const bool allowed = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 ||
                         url.rfind("mailto:", 0) == 0;
    if (!allowed) {
        logWarning("refusing to open a link that is not http, https or mailto: " +
                   Host::quoteLink(url));
        return;
    }
    if (linkOpener_)
        linkOpener_(url);
    else
        logInfo("would open " + Host::quoteLink(url));
}

void SceneManager::share(const std::string& text) {
    if (sharer_)
        sharer_(text);
    else
        logInfo("would share " + text);
}

}  // namespace platform
