#include "platform/assets/WorldDump.h"

#include <cstdio>
#include <fstream>

#include "platform/assets/FieldWriter.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/world/ComponentRegistry.h"
#include "platform/world/World.h"

namespace platform {

using nlohmann::json;

json WorldDump::build(World& world, const ComponentRegistry& registry, const Prefs* prefs,
                      const std::string& sceneName, int buildIndex) {
    json d;
    d["frame"] = world.time().frameCount;
    d["time"] = world.gameTime();
    d["sceneTime"] = world.time().sceneTime;
    d["timeScale"] = world.time().timeScale;
    d["scene"] = {{"name", sceneName}, {"buildIndex", buildIndex}};
    json statics = json::object();
    for (const auto& [cls, describe] : registry.statics()) {
        FieldWriter w(statics, cls + ".");
        describe(w);
    }
    d["statics"] = statics;
    json p = json::object();
    if (prefs) {
        for (const auto& [k, v] : prefs->values())
            std::visit([&p, &k = k](const auto& x) { p[k] = x; }, v);
    }
    d["prefs"] = p;
    json objs = json::array();
    for (Object* o : world.objects()) {
        json jo;
        jo["path"] = o->path();
        jo["name"] = o->name();
        jo["tag"] = o->tag();
        jo["active"] = o->activeInHierarchy();
        jo["position"] = FieldWriter::vec(o->transform().position());
        jo["euler"] = FieldWriter::vec(o->transform().eulerAngles());
        json comps = json::object();
        for (const auto& c : o->components()) {
            if (c->isRemoved()) continue;
            // Every component can be switched off (renderers, cameras, lights, scripts,
            // colliders...): the dump says which are, or it could not show a hidden fence.
            json fields = json::object();
            fields["enabled"] = c->enabled();
            FieldWriter w(fields);
            c->describe(w);
            // Two components of one type on an object: the second gets a suffix.
            std::string key = c->typeName();
            for (int n = 2; comps.contains(key); ++n)
                key = std::string(c->typeName()) + "#" + std::to_string(n);
            comps[key] = fields;
        }
        jo["components"] = comps;
        objs.push_back(std::move(jo));
    }
    d["objects"] = objs;
    return d;
}

bool WorldDump::write(const std::string& file, const json& dump) {
    const std::string tmp = leftoverOf(file);
    auto failed = [&] {
        logError("cannot write the dump " + file);
        std::remove(tmp.c_str());
        return false;
    };
    std::ofstream out(tmp, std::ios::trunc);
    if (!out) return failed();
    out << dump.dump(1) << "\n";
    // A full disk may only show when the last block goes out: the close is checked too.
    out.close();
    if (!out) return failed();
    if (std::rename(tmp.c_str(), file.c_str()) != 0) return failed();
    return true;
}

std::string WorldDump::leftoverOf(const std::string& file) {
    return file + ".tmp";
}

void WorldDump::removeLeftover(const std::string& file) {
    if (!file.empty()) std::remove(leftoverOf(file).c_str());
}

}  // namespace platform
