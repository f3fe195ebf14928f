#pragma once
// Scripts that write every step they get into one shared journal, so a test can read the
// order of a frame as a list of words ("A.update", "sys.physics", ...).
#include <functional>
#include <string>
#include <vector>

#include "platform/world/ComponentRegistry.h"
#include "platform/world/EngineSystem.h"
#include "platform/world/World.h"

namespace kit {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

/// The journal entries that start with `prefix` (e.g. "A." for one script).
inline std::vector<std::string> entries(const std::string& prefix = "") {
    std::vector<std::string> out;
    for (const auto& e : journal())
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

inline int count(const std::string& entry) {
    int n = 0;
    for (const auto& e : journal()) n += e == entry;
    return n;
}

class Recorder : public platform::Script {
    CORVANE_COMPONENT(Recorder)
  public:
    std::string label;  // defaults to the object's name
    // Optional actions a test plugs in for one step.
    std::function<void(Recorder&)> onCreateDo, onStartDo, onUpdateDo, onFixedDo, onLateDo;

    void describe(platform::Fields& f) override { f("label", label); }
    std::string who() const { return label.empty() ? object().name() : label; }
    void note(const std::string& step) { journal().push_back(who() + "." + step); }

    void onCreate() override {
        note("create");
        if (onCreateDo) onCreateDo(*this);
    }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onStart() override {
        note("start");
        if (onStartDo) onStartDo(*this);
    }
    void onUpdate() override {
        note("update");
        if (onUpdateDo) onUpdateDo(*this);
    }
    void onFixedUpdate() override {
        note("fixed");
        if (onFixedDo) onFixedDo(*this);
    }
    void onLateUpdate() override {
        note("late");
        if (onLateDo) onLateDo(*this);
    }
    void onGui() override { note("gui"); }
};

/// A plain (non-script) component with a reference, to check remapping on copies.
class Holder : public platform::Component {
    CORVANE_COMPONENT(Holder)
  public:
    platform::Ref<platform::Object> target;
    platform::Ref<Recorder> recorder;
    std::vector<platform::Ref<platform::Object>> list;
    float speed = 1.f;
    bool createdWithCloneName = false;
    platform::Vec3 positionAtCreate{0.f};
    bool targetWasCopyAtCreate = false;

    void describe(platform::Fields& f) override {
        f("target", target);
        f("recorder", recorder);
        f("list", list);
        f("speed", speed);
    }
    void onCreate() override {
        createdWithCloneName = object().name().find("(Clone)") != std::string::npos;
        positionAtCreate = transform().position();
        targetWasCopyAtCreate = target && &target->world() == &world();
        journal().push_back(object().name() + ".holder.create");
    }
};

class RecordingSystem : public platform::EngineSystem {
  public:
    void physicsStep(float) override { journal().push_back("sys.physics"); }
    void afterLateUpdate(float) override { journal().push_back("sys.after"); }
    void render() override { journal().push_back("sys.render"); }
};

inline platform::ComponentRegistry& registry() {
    static platform::ComponentRegistry r = [] {
        platform::ComponentRegistry x;
        x.add<Recorder>();
        x.add<Holder>();
        return x;
    }();
    return r;
}

/// A world wired to the kit's registry, with an empty journal.
struct Fixture {
    platform::World world;
    Fixture() {
        journal().clear();
        world.setRegistry(&registry());
    }
    Recorder& add(const std::string& name, platform::Object* parent = nullptr) {
        platform::Object& o = world.createObject(name, parent ? &parent->transform() : nullptr);
        return o.addComponent<Recorder>();
    }
};

}  // namespace kit
