#pragma once
// Builds scenes and templates from their JSON files (format: README, "Scene files").
// A load either builds everything or fails with one message naming the file, the object
// path and the problem; it never leaves a half-built scene behind.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/assets/ModelNodes.h"
#include "platform/world/Template.h"

namespace platform {

class World;
class Object;
class Transform;
class Component;
class ComponentRegistry;
class Resources;

class SceneLoader {
  public:
    SceneLoader(Resources& resources, const ComponentRegistry& registry);
    ~SceneLoader();

    /// scenes/<name>.json of the asset tree, or the file a scene was added from.
    std::string sceneFile(const std::string& name) const;
    bool sceneExists(const std::string& name) const;
    /// A scene that lives outside the asset tree (one the game built at start): loaded by
    /// `name` from `file` from now on, ahead of the asset tree's scene of that name.
    void addScene(const std::string& name, const std::string& file) { addedScenes_[name] = file; }
    /// Reads and parses a JSON file; touches no world, so it may run on another thread.
    static bool readJson(const std::string& file, nlohmann::json& out, std::string& error);

    /// Builds a parsed scene into an empty world. No creation step runs here: the caller
    /// runs World::runCreationSteps. On failure the world is cleared.
    bool build(const nlohmann::json& scene, const std::string& file, World& world,
               std::string& error);
    bool load(const std::string& name, World& world, std::string& error);
    /// Whether a parsed scene builds: built into a world of its own and thrown away, no
    /// step of it run. For scenes made while the game runs, so that a fault shows before
    /// anyone tries to play them.
    bool check(const nlohmann::json& scene, const std::string& file, std::string& error);

    /// The template of that name (templates/<name>.json), loaded once.
    const Template* findTemplate(const std::string& name, std::string& error);
    /// Forgets cached templates (their files may have changed).
    void clearTemplates();

  private:
    struct Pending {
        Component* component;
        const nlohmann::json* values;
    };
    struct Context {
        World* world;
        std::string file;
        Object* templateRoot = nullptr;  // null for a scene
        std::vector<Pending> pending;
        std::vector<std::unique_ptr<nlohmann::json>> synthesized;
        std::string error;
        size_t objects = 0;  // built so far, model nodes and template copies included
    };
    Object* buildObject(const nlohmann::json& j, Transform* parent, Context& ctx);
    bool fillObject(Object& o, const nlohmann::json& j, Context& ctx, bool fromTemplate);
    bool expandModel(Object& o, const std::string& model, Context& ctx);
    bool expandNode(const ModelNodes& nodes, int index, const std::string& model, Transform* parent,
                    Context& ctx);
    bool applyPending(Context& ctx);
    /// Adds `more` objects to the load's count; false (and the message) past the limit.
    bool countObjects(Context& ctx, const Transform* parent, size_t more) const;
    static size_t treeSize(const Object& root);
    Object* resolve(const std::string& path, Context& ctx) const;
    bool fail(Context& ctx, const Object* o, const std::string& what) const;
    bool fail(Context& ctx, const std::string& objectPath, const std::string& what) const;
    const ModelNodes* modelNodes(const std::string& model, std::string& error);

    Resources& resources_;
    const ComponentRegistry& registry_;
    std::map<std::string, std::unique_ptr<Template>> templates_;
    std::set<std::string> loadingTemplates_;
    std::map<std::string, ModelNodes> models_;
    std::map<std::string, std::string> addedScenes_;
};

}  // namespace platform
