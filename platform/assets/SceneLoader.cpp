/*
 * Turns scene JSON into objects in two passes. The first walks the entries depth-first, creates
 * objects, model nodes and template copies, and queues each component with a pointer to its JSON
 * values. The second, applyPending(), sets the fields once the whole tree stands, so a path may
 * name an object written later in the file. A Context carries the world, the queue, the object
 * count and the first error through one load. Templates go through the same two passes in a world
 * of their own and stay cached in the loader, as do the node trees of models.
 */
#include "platform/assets/SceneLoader.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <unordered_map>

#include "platform/assets/FieldReader.h"
#include "platform/assets/Resources.h"
#include "platform/core/JsonText.h"
#include "platform/core/Limits.h"
#include "platform/world/ComponentRegistry.h"
#include "platform/world/World.h"

namespace platform {

using nlohmann::json;

namespace {
// Keys outside these sets fail the load, so a misspelt key is reported instead of being ignored.
// "comment" is accepted and has no effect.
const std::set<std::string> kObjectKeys = {"name",       "tag",      "active", "position",
                                           "euler",      "rotation", "scale",  "model",
                                           "components", "children", "comment"};
// An instance has no "model", "components" or "children": its content comes from the template, and
// "fields" changes values on components that are already there.
const std::set<std::string> kInstanceKeys = {"template", "name",     "tag",   "active", "position",
                                             "euler",    "rotation", "scale", "fields", "comment"};

// A number a float holds: 1e39 would turn into infinity.
bool isFloat(const json& j) {
    return j.is_number() && std::isfinite(j.get<double>()) &&
           std::abs(j.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Writes `out` only after all three numbers have passed, so a refused value leaves it as it was.
bool readVec3(const json& j, Vec3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (size_t i = 0; i < 3; ++i)
        if (!isFloat(j[i])) return false;
    out = Vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
    return true;
}
}  // namespace

// Both are kept by reference and must outlive the loader.
SceneLoader::SceneLoader(Resources& resources, const ComponentRegistry& registry)
    : resources_(resources), registry_(registry) {}

SceneLoader::~SceneLoader() = default;

std::string SceneLoader::sceneFile(const std::string& name) const {
    if (const auto it = addedScenes_.find(name); it != addedScenes_.end()) return it->second;
    return resources_.root() + "/scenes/" + name + ".json";
}

// Scene names are flat: one with a '/' or ".." does not exist here, even if addScene() was given
// it. An added scene's file must also be on disk at the time of the call.
bool SceneLoader::sceneExists(const std::string& name) const {
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(sceneFile(name), ec);
}

bool SceneLoader::readJson(const std::string& file, json& out, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot open";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string reason;
    if (!parseJsonText(ss.str(), out, reason)) {
        error = file + ": " + reason;
        return false;
    }
    return true;
}

// The path an entry will have, for messages about an entry whose object is not built yet.
static std::string entryPath(const json& j, const Transform* parent) {
    std::string name;
    if (j.is_object()) {
        if (j.contains("name") && j["name"].is_string())
            name = j["name"].get<std::string>();
        else if (j.contains("template") && j["template"].is_string())
            name = j["template"].get<std::string>();
    }
    // An entry {"template": "Fence"} under "Yard" gives "Yard/Fence"; an entry with no usable name
    // gives the parent's path, the closest place that can be named.
    if (!parent) return name;
    return name.empty() ? parent->object().path() : parent->object().path() + "/" + name;
}

// Keeps the first message and drops later ones, so the fault found deepest in the tree is not
// overwritten on the way out. The constant false lets bool callers fail in one statement; callers
// that return an object return null after it.
bool SceneLoader::fail(Context& ctx, const std::string& path, const std::string& what) const {
    if (ctx.error.empty())
        ctx.error =
            ctx.file + ": " + (path.empty() ? std::string() : "object \"" + path + "\": ") + what;
    return false;
}

bool SceneLoader::fail(Context& ctx, const Object* o, const std::string& what) const {
    if (ctx.error.empty())
        ctx.error = ctx.file + ": " + (o ? "object \"" + o->path() + "\": " : std::string()) + what;
    return false;
}

bool SceneLoader::load(const std::string& name, World& world, std::string& error) {
    if (!sceneExists(name)) {
        error = "no scene \"" + name + "\" (" + sceneFile(name) + ")";
        return false;
    }
    json j;
    if (!readJson(sceneFile(name), j, error)) return false;
    return build(j, sceneFile(name), world, error);
}

// Runs both passes, so fields and paths are tested as well as structure. Templates and models read
// on the way stay cached in this loader after the scratch world is gone.
bool SceneLoader::check(const json& scene, const std::string& file, std::string& error) {
    World scratch;
    scratch.setRegistry(&registry_);
    const bool ok = build(scene, file, scratch, error);
    scratch.clear();
    return ok;
}

bool SceneLoader::build(const json& scene, const std::string& file, World& world,
                        std::string& error) {
    Context ctx;
    ctx.world = &world;
    ctx.file = file;
    // The faults found up to the end of the key check return before the world is touched; the
    // clearing further down is for a build that has begun.
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        error = file + ": a scene is an object with an \"objects\" array";
        return false;
    }
    for (auto it = scene.begin(); it != scene.end(); ++it) {
        if (it.key() != "objects" && it.key() != "comment") {
            error = file + ": unknown key \"" + it.key() + "\"";
            return false;
        }
    }
    bool ok = true;
    for (const auto& o : scene["objects"]) {
        if (!buildObject(o, nullptr, ctx)) {
            ok = false;
            break;
        }
    }
    // Queued values point into `scene`, or into JSON that ctx owns, so this has to run while both
    // are alive. It waits for the last entry because a field of the first object may name the last
    // one.
    if (ok) ok = applyPending(ctx);
    if (!ok) {
        // Clears the whole world, not just what this call added, which is why the world has to be
        // empty at the start.
        world.clear();
        error = ctx.error;
        return false;
    }
    return true;
}

// Builds one entry and everything below it, and returns null once fail() has recorded the reason.
// An entry with "template" becomes a copy of that template; any other becomes a new object filled
// from its own keys.
Object* SceneLoader::buildObject(const json& j, Transform* parent, Context& ctx) {
    if (!j.is_object()) {
        fail(ctx, parent ? &parent->object() : nullptr,
             "an object entry must be a JSON object, got " + quoteJson(j));
        return nullptr;
    }
    if (j.contains("template")) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!kInstanceKeys.count(it.key())) {
                fail(ctx, entryPath(j, parent),
                     "unknown key \"" + it.key() + "\" in a template instance");
                return nullptr;
            }
        }
        if (!j["template"].is_string()) {
            fail(ctx, entryPath(j, parent), "\"template\" must be a template name");
            return nullptr;
        }
        std::string name = j["template"].get<std::string>();
        if (j.contains("name")) {
            if (!j["name"].is_string() || j["name"].get<std::string>().empty() ||
                j["name"].get<std::string>().find('/') != std::string::npos) {
                fail(ctx, entryPath(j, parent),
                     "\"name\" must be a name without '/', got " + quoteJson(j["name"]));
                return nullptr;
            }
            name = j["name"].get<std::string>();
        }
        std::string err;
        const Template* tpl = findTemplate(j["template"].get<std::string>(), err);
        if (!tpl) {
            fail(ctx, entryPath(j, parent), err);
            return nullptr;
        }
        // Counted before the copy is made, so one that would pass the limit is not spawned. A
        // template whose root has three children and no deeper objects adds 4.
        if (!countObjects(ctx, parent, treeSize(tpl->root()))) return nullptr;
        Object& o = ctx.world->spawn(*tpl);
        o.setName(name);
        // Attached before it is filled, so that messages from fillObject() show the full path
        // under the parent.
        if (parent) o.transform().setParent(parent, false);
        if (!fillObject(o, j, ctx, true)) return nullptr;
        if (j.contains("fields")) {
            const json& f = j["fields"];
            if (!f.is_object()) {
                fail(ctx, &o, "\"fields\" must map component types to field values");
                return nullptr;
            }
            for (auto it = f.begin(); it != f.end(); ++it) {
                Component* c = o.getComponent(it.key());
                if (!c) {
                    fail(ctx, &o, "has no component " + it.key() + " to set fields on");
                    return nullptr;
                }
                // Queued like a component's own values, so paths in "fields" are looked up in the
                // scene or template that holds the instance, not in the instance's template.
                ctx.pending.push_back({c, &it.value()});
            }
        }
        return &o;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!kObjectKeys.count(it.key())) {
            fail(ctx, entryPath(j, parent), "unknown key \"" + it.key() + "\"");
            return nullptr;
        }
    }
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
        // The entry has no name to show, so the message names its parent, or just the file for a
        // root entry.
        fail(ctx, parent ? &parent->object() : nullptr, "an object needs a \"name\"");
        return nullptr;
    }
    const std::string name = j["name"].get<std::string>();
    // '/' separates the names in an object path, so a name containing one could not be told from
    // two levels.
    if (name.find('/') != std::string::npos) {
        fail(ctx, parent ? &parent->object() : nullptr,
             "object name \"" + name + "\" contains '/'");
        return nullptr;
    }
    if (!countObjects(ctx, parent, 1)) return nullptr;
    Object& o = ctx.world->createObject(name, parent);
    if (!fillObject(o, j, ctx, false)) return nullptr;
    return &o;
}

// Changes only what `j` mentions, so a template copy or model node keeps its other values. The
// order matters: the model is expanded before "children" is read, because child entries can match
// its nodes by name. The same object can be filled twice, once when it is made and again by a
// later entry that adds to it.
bool SceneLoader::fillObject(Object& o, const json& j, Context& ctx, bool fromTemplate) {
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) return fail(ctx, &o, "\"tag\" must be a string");
        o.setTag(j["tag"].get<std::string>());
    }
    Vec3 v;
    if (j.contains("position")) {
        if (!readVec3(j["position"], v)) return fail(ctx, &o, "\"position\" must be [x, y, z]");
        o.transform().setLocalPosition(v);
    }
    if (j.contains("euler")) {
        if (!readVec3(j["euler"], v))
            return fail(ctx, &o, "\"euler\" must be [x, y, z] in degrees");
        o.transform().setLocalRotation(fromEuler(v));
    }
    // Read after "euler", so it wins when an entry has both.
    if (j.contains("rotation")) {
        const json& r = j["rotation"];
        if (!r.is_array() || r.size() != 4 || !isFloat(r[0]) || !isFloat(r[1]) || !isFloat(r[2]) ||
            !isFloat(r[3]))
            return fail(ctx, &o, "\"rotation\" must be [x, y, z, w]");
        // The file puts w last, unlike the Quat in ModelNode, whose identity is written with w
        // first.
        const Quat q =
            makeQuat(r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>());
        // A length near zero cannot be normalized. Other lengths are accepted: [0, 0, 0, 2]
        // becomes [0, 0, 0, 1].
        if (glm::length(q) < 1e-6f) return fail(ctx, &o, "\"rotation\" cannot be all zeros");
        o.transform().setLocalRotation(glm::normalize(q));
    }
    if (j.contains("scale")) {
        if (!readVec3(j["scale"], v)) return fail(ctx, &o, "\"scale\" must be [x, y, z]");
        o.transform().setLocalScale(v);
    }
    if (!fromTemplate && j.contains("model")) {
        if (!j["model"].is_string()) return fail(ctx, &o, "\"model\" must be a model path");
        if (!expandModel(o, j["model"].get<std::string>(), ctx)) return false;
    }
    if (!fromTemplate && j.contains("components")) {
        const json& comps = j["components"];
        if (!comps.is_array()) return fail(ctx, &o, "\"components\" must be an array");
        for (const auto& c : comps) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                return fail(ctx, &o, "a component entry needs a \"type\"");
            const std::string type = c["type"].get<std::string>();
            std::unique_ptr<Component> comp = registry_.create(type);
            if (!comp) return fail(ctx, &o, "unknown component type \"" + type + "\"");
            // Attached now but given its values later; until applyPending() runs it holds what the
            // registry created.
            Component& added = o.addComponent(std::move(comp));
            ctx.pending.push_back({&added, &c});
        }
    }
    if (!fromTemplate && j.contains("children")) {
        const json& kids = j["children"];
        if (!kids.is_array()) return fail(ctx, &o, "\"children\" must be an array");
        // Limits the entries listed here; nodes that came from the model are not part of this
        // number.
        if (kids.size() > limits::kChildrenPerObject)
            return fail(ctx, &o,
                        "more than " + std::to_string(limits::kChildrenPerObject) + " children");
        // A child named like a node of the object's model adds to that node's object (the
        // last one of that name, as a later sibling of the same name adds to the earlier).
        std::unordered_map<std::string, Transform*> byName;
        for (Transform* c : o.transform().children()) byName[c->object().name()] = c;
        for (const auto& k : kids) {
            Transform* existing = nullptr;
            // A template instance is built as a new object even when its name is already taken,
            // since its content comes from the template and not from this entry alone.
            if (k.is_object() && k.contains("name") && k["name"].is_string() &&
                !k.contains("template")) {
                auto found = byName.find(k["name"].get<std::string>());
                if (found != byName.end()) existing = found->second;
            }
            if (existing) {
                // Merging bypasses buildObject(), so its key check is repeated here. No object is
                // added by the merge itself, so nothing is counted for it.
                for (auto it = k.begin(); it != k.end(); ++it)
                    if (!kObjectKeys.count(it.key()))
                        return fail(ctx, &existing->object(), "unknown key \"" + it.key() + "\"");
                if (!fillObject(existing->object(), k, ctx, false)) return false;
            } else if (Object* built = buildObject(k, &o.transform(), ctx)) {
                // Template copies are entered too, so a later plain entry with the copy's name can
                // give it more components or children.
                byName[built->name()] = &built->transform();
            } else {
                return false;
            }
        }
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) return fail(ctx, &o, "\"active\" must be true or false");
        o.setActive(j["active"].get<bool>());
    }
    return true;
}

// The returned pointer stays valid while other models are added, because a std::map does not move
// its elements. A failed load is not cached, so the next request reads the file again.
const ModelNodes* SceneLoader::modelNodes(const std::string& model, std::string& error) {
    auto it = models_.find(model);
    if (it != models_.end()) return &it->second;
    if (!resources_.exists(AssetKind::Model, model)) {
        error = "missing model \"" + model + "\" (" + resources_.filePath(AssetKind::Model, model) +
                ")";
        return nullptr;
    }
    ModelNodes nodes;
    if (!nodes.load(resources_.filePath(AssetKind::Model, model), error)) return nullptr;
    return &models_.emplace(model, std::move(nodes)).first->second;
}

bool SceneLoader::expandModel(Object& o, const std::string& model, Context& ctx) {
    std::string err;
    const ModelNodes* nodes = modelNodes(model, err);
    if (!nodes) return fail(ctx, &o, err);
    // Counts the file's whole node list before building any of it, including nodes that no root
    // leads to.
    if (!countObjects(ctx, &o.transform(), nodes->nodes.size())) return false;
    for (int r : nodes->roots)
        if (!expandNode(*nodes, r, model, &o.transform(), ctx)) return false;
    return true;
}

bool SceneLoader::expandNode(const ModelNodes& nodes, int index, const std::string& model,
                             Transform* parent, Context& ctx) {
    const ModelNode& n = nodes.nodes[static_cast<size_t>(index)];
    // An unnamed node is called after its index, for instance "node7", so its object still has a
    // name for paths.
    Object& o =
        ctx.world->createObject(n.name.empty() ? "node" + std::to_string(index) : n.name, parent);
    o.transform().setLocalPosition(n.position);
    o.transform().setLocalRotation(n.rotation);
    o.transform().setLocalScale(n.scale);
    if (n.hasMesh && registry_.has("MeshRenderer")) {
        // These values have no place in the scene file, so they are made here and handed to ctx.
        // Each sits in its own allocation, which keeps the queued pointer good when the
        // `synthesized` vector grows.
        auto values = std::make_unique<json>(json{{"model", model}, {"node", n.name}});
        Component& r = o.addComponent(registry_.create("MeshRenderer"));
        ctx.pending.push_back({&r, values.get()});
        ctx.synthesized.push_back(std::move(values));
    }
    for (int c : n.children)
        if (!expandNode(nodes, c, model, &o.transform(), ctx)) return false;
    return true;
}

// Inside a template, paths start below its root and "." is the root itself. In a scene the first
// name picks a root object, and null means that nothing matched.
Object* SceneLoader::resolve(const std::string& path, Context& ctx) const {
    if (ctx.templateRoot) {
        if (path == ".") return ctx.templateRoot;
        Transform* t = ctx.templateRoot->transform().find(path);
        return t ? &t->object() : nullptr;
    }
    const size_t slash = path.find('/');
    // "Yard/Gate/Lock" gives the root name "Yard" and leaves "Gate/Lock" for find(); without a
    // slash the whole path is the root name.
    const std::string rootName = path.substr(0, slash);
    for (Object* r : ctx.world->roots()) {
        if (r->name() != rootName) continue;
        if (slash == std::string::npos) return r;
        // Roots may share a name, so a miss below one goes on to the next instead of ending the
        // search.
        if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->object();
    }
    return nullptr;
}

// Sets fields in the order the components were queued and stops at the first fault. The reader
// gets callbacks for paths and templates, so a field naming a template may load it here, with a
// Context of its own.
bool SceneLoader::applyPending(Context& ctx) {
    for (const Pending& p : ctx.pending) {
        FieldReader reader(
            *p.values, [&](const std::string& path) { return resolve(path, ctx); },
            [this](const std::string& name, std::string& err) { return findTemplate(name, err); },
            &resources_);
        if (!reader.apply(*p.component)) return fail(ctx, &p.component->object(), reader.error());
        // A component may start switched off ("enabled": false), as a hidden fence does.
        if (auto it = p.values->find("enabled"); p.values->is_object() && it != p.values->end()) {
            if (!it->is_boolean())
                return fail(ctx, &p.component->object(),
                            std::string(p.component->typeName()) +
                                ".enabled: expected true or false, got " + it->dump());
            p.component->setEnabled(it->get<bool>());
        }
    }
    return true;
}

// The result belongs to the loader and stays valid until clearTemplates() or the loader's end.
// Failures are not cached. A '/' is allowed, so "props/Fence" reads templates/props/Fence.json.
const Template* SceneLoader::findTemplate(const std::string& name, std::string& error) {
    auto it = templates_.find(name);
    if (it != templates_.end()) return it->second.get();
    if (name.empty() || name.find("..") != std::string::npos) {
        error = "bad template name \"" + name + "\"";
        return nullptr;
    }
    const std::string file = resources_.root() + "/templates/" + name + ".json";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no template \"" + name + "\" (" + file + ")";
        return nullptr;
    }
    // If A holds an instance of B and B one of A, the second request for A finds it still loading
    // and stops here; otherwise the two would load each other without end.
    if (loadingTemplates_.count(name)) {
        error = file + ": template \"" + name + "\" refers to itself";
        return nullptr;
    }
    json j;
    if (!readJson(file, j, error)) return nullptr;
    // This concerns the template's root entry; objects below it may be instances of other
    // templates.
    if (j.is_object() && j.contains("template")) {
        error = file + ": a template cannot itself be a template instance";
        return nullptr;
    }
    loadingTemplates_.insert(name);
    auto world = std::make_unique<World>();
    world->setPrototype(true);
    world->setRegistry(&registry_);
    Context ctx;
    ctx.world = world.get();
    ctx.file = file;
    // The copy receives the default name, and the queued values point into it, so it must live
    // until applyPending() is done.
    json rootJson = j;
    if (rootJson.is_object() && !rootJson.contains("name")) rootJson["name"] = name;
    Object* root = buildObject(rootJson, nullptr, ctx);
    if (root) {
        // Set before the fields are applied: it is what makes resolve() look below this root.
        ctx.templateRoot = root;
        if (!applyPending(ctx)) root = nullptr;
    }
    // Left in the set until the fields are applied, so a template that names itself in a field is
    // caught too. Removed on failure as well, or a later try would be reported as a
    // self-reference.
    loadingTemplates_.erase(name);
    if (!root) {
        error = ctx.error;
        return nullptr;
    }
    auto tpl = std::make_unique<Template>(name, std::move(world), root);
    return templates_.emplace(name, std::move(tpl)).first->second.get();
}

// Counts the root and everything below it, with a list of open nodes in place of recursion.
size_t SceneLoader::treeSize(const Object& root) {
    size_t n = 0;
    std::vector<const Transform*> open{&root.transform()};
    while (!open.empty()) {
        const Transform* t = open.back();
        open.pop_back();
        ++n;
        for (const Transform* c : t->children()) open.push_back(c);
    }
    return n;
}

bool SceneLoader::countObjects(Context& ctx, const Transform* parent, size_t more) const {
    // Added before the comparison, so a load that reaches the limit exactly still passes.
    ctx.objects += more;
    if (ctx.objects <= limits::kObjectsPerScene) return true;
    return fail(ctx, parent ? &parent->object() : nullptr,
                "more than " + std::to_string(limits::kObjectsPerScene) + " objects");
}

// Pointers handed out by findTemplate() end here. Model node trees stay cached.
void SceneLoader::clearTemplates() {
    templates_.clear();
}

}  // namespace platform
