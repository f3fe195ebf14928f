/*
 * Reads the fields of one component straight from a scene's JSON, without building a world. The
 * scene is searched for the first component of the wanted type, its values are turned into text,
 * and the result is cached for the whole process. It looks in the asset tree alone, so scenes
 * registered with SceneLoader::addScene() are not considered.
 */
#include "platform/assets/ScenePeek.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoader.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

using nlohmann::json;

// Checks an object's own components before its children, and takes the first match in file order.
// Components that would come from a template or model are not seen, since neither is expanded.
const json* findComponent(const json& objects, const std::string& type) {
    if (!objects.is_array()) return nullptr;
    for (const json& o : objects) {
        if (!o.is_object()) continue;
        if (auto it = o.find("components"); it != o.end() && it->is_array())
            for (const json& c : *it)
                if (c.is_object() && c.value("type", json()) == json(type)) return &c;
        if (auto it = o.find("children"); it != o.end())
            if (const json* c = findComponent(*it, type)) return c;
    }
    return nullptr;
}

}  // namespace

std::map<std::string, std::string> ScenePeek::componentFields(const Resources& resources,
                                                              const std::string& scene,
                                                              const std::string& type) {
    static std::mutex mutex;
    static std::map<std::string, std::map<std::string, std::string>> known;
    std::map<std::string, std::string> fields;
    if (scene.empty() || scene.find('/') != std::string::npos ||
        scene.find("..") != std::string::npos)
        return fields;
    const std::string file = resources.root() + "/scenes/" + scene + ".json";
    const std::string key = file + "\n" + type;
    // Held while the file is read, so a second thread asking for the same thing waits and then
    // finds the answer.
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = known.find(key); it != known.end()) return it->second;
    json j;
    std::string error;
    if (!SceneLoader::readJson(file, j, error)) {
        logWarning(error);
    } else if (const json* c = j.is_object() && j.contains("objects")
                                   ? findComponent(j["objects"], type)
                                   : nullptr) {
        for (auto it = c->begin(); it != c->end(); ++it) {
            if (it.key() == "type") continue;
            // Strings come without quotes, other values as JSON text: 2.5 gives "2.5" and true
            // gives "true".
            fields[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
        }
    } else {
        logWarning(file + ": no " + type + " component");
    }
    // An empty result is kept too, so each warning is logged once per scene and type.
    known[key] = fields;
    return fields;
}

}  // namespace platform
