#pragma once
// The world of one scene: its objects in creation order, the scripts, the frame loop,
// deferred removal, spawning and lookups.
//
// One frame (frame()):
//   input snapshot (done by the caller) -> first-frame steps of new scripts ->
//   physics steps (fixed Δt, as many as game time needs; frame time capped at 1/3 s),
//   each: scripts' physics steps, the simulation and its contact events, removals ->
//   frame steps -> due delayed calls and resumed routines -> late steps ->
//   animation, particles, audio -> render -> GUI passes -> end of frame (removals).
// Removals asked for during a phase happen at the end of that phase.
// Time scale 0: no physics step, delayed call or timed wait runs; frame, late and GUI
// steps still run with Δt = 0.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/world/EngineSystem.h"
#include "platform/world/Object.h"
#include "platform/world/OrderedSlots.h"
#include "platform/world/Screen.h"
#include "platform/world/Script.h"
#include "platform/world/Template.h"

namespace platform {

class ComponentRegistry;

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects.
    /// A new active root object. During a running scene its components' creation steps
    /// run when they are added.
    Object& createObject(std::string name, Transform* parent = nullptr);
    /// Copies a template at a pose; the copy is named template name + "(Clone)" and its
    /// creation steps run inside this call.
    Object& spawn(const Template& tpl, const Vec3& position, const Quat& rotation);
    Object& spawn(const Template& tpl);
    /// Null (and a log line) when the reference names no template.
    Object* spawn(const TemplateRef& tpl, const Vec3& position, const Quat& rotation);

    /// Deferred to the end of the current phase, or after `delay` seconds of game time.
    void remove(Object& o, float delay = 0.f);
    void remove(Component& c, float delay = 0.f);
    /// Removes every object now (scene switch); onDestroy runs for each component.
    void clear();

    // Lookups: active objects only, in scene order.
    Object* find(std::string_view nameOrPath) const;
    Object* findWithTag(const std::string& tag) const;
    std::vector<Object*> findAllWithTag(const std::string& tag) const;
    /// Every object, active or not, in creation order (removed ones excluded).
    std::vector<Object*> objects() const;
    std::vector<Object*> roots() const;
    template <class T>
    T* findComponent() const {
        for (Object* o : objects_)
            if (o && !o->removed_ && o->activeInHierarchy_)
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    /// The first T on the active object at `nameOrPath`, or null (no such object, or no T).
    template <class T>
    T* findComponent(std::string_view nameOrPath) const {
        Object* o = find(nameOrPath);
        return o ? o->getComponent<T>() : nullptr;
    }
    template <class T>
    std::vector<T*> findComponents() const {
        std::vector<T*> out;
        for (Object* o : objects_)
            if (o && !o->removed_ && o->activeInHierarchy_)
                for (T* t : o->getComponents<T>()) out.push_back(t);
        return out;
    }

    /// Every component of type T (or derived from it) in the world, active or not, in the
    /// order they were added. The list is kept as components come and go (the first call
    /// for a type builds it), so a per-frame pass walks only its own type, never the whole
    /// world; callers check isLive(). Components added while it is walked are seen;
    /// removed ones are skipped.
    template <class T>
    struct PickOfType {
        static T* at(const std::vector<Component*>& v, size_t i) { return static_cast<T*>(v[i]); }
    };
    template <class T>
    using TypeList = SkippingRange<std::vector<Component*>, PickOfType<T>>;
    template <class T>
    TypeList<T> components() const {
        return TypeList<T>(typeList(std::type_index(typeid(T)), [](const Component& c) {
            return dynamic_cast<const T*>(&c) != nullptr;
        }));
    }

    // The frame.
    /// Runs one frame of `realDt` seconds (before the time scale).
    void frame(float realDt);
    /// One GUI pass over every live script (called by the GUI system, once per input
    /// event and once to paint). With `around`, it is called for each script instead and
    /// runs the script's onGui itself (the GUI gives each script its own control ids).
    void runGuiPass(const std::function<void(Script&)>& around = {});
    /// Creation steps of every object not created yet, in scene order (after a load).
    void runCreationSteps();
    /// Calls fn on each live script of `o` (used for contact, trigger and render hooks).
    template <class Fn>
    void forEachLiveScript(Object& o, Fn&& fn) {
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component* c = o.components_[i].get();
            if (c->isScript() && c->live_ && !c->removed_) fn(static_cast<Script&>(*c));
        }
    }
    /// As forEachLiveScript, and also the scripts whose removal was asked for during this
    /// phase: they stay until its end, so every contact and trigger event of a physics step
    /// reaches them, not only the first.
    template <class Fn>
    void forEachEventScript(Object& o, Fn&& fn) {
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component* c = o.components_[i].get();
            if (c->isScript() && c->live_) fn(static_cast<Script&>(*c));
        }
    }
    /// Handles removals that are due; the physics system calls it after its events.
    void flushRemovals();

    // Shared state.
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return *input_; }
    void setInput(Input* in) { input_ = in ? in : &ownInput_; }
    Random& random() { return random_; }
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }
    void setTimeScale(float s) { time_.timeScale = s < 0.f ? 0.f : s; }

    void addSystem(EngineSystem* s) { systems_.push_back(s); }
    void removeSystem(EngineSystem* s);
    template <class T>
    void setService(T* s) {
        services_[std::type_index(typeid(T))] = s;
    }
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    void setRegistry(const ComponentRegistry* r) { registry_ = r; }
    const ComponentRegistry* registry() const { return registry_; }

    /// A prototype world holds template trees: nothing in it is ever created or stepped.
    void setPrototype(bool p) { prototype_ = p; }
    bool isPrototype() const { return prototype_; }
    /// Seconds of game time since the world's first frame (double for long runs). It goes
    /// on across scene loads: clear() does not restart it, and delays count from it.
    double gameTime() const { return gameTime_; }

    /// Content that turned out broken while the scene ran (a collider whose shape cannot be
    /// built): the run must not go on with a piece of the world missing. The first report
    /// is kept until the scene is cleared; the application ends the run with it.
    void reportContentError(const std::string& message) {
        if (contentError_.empty()) contentError_ = message;
    }
    const std::string& contentError() const { return contentError_; }

    /// Checks that the world's lists agree with its objects (every list in order with its
    /// holes counted, every live object and component in the lists it belongs to and
    /// nothing else there); the first fault found, or empty when sound. The sanitizer
    /// build runs it after every frame and stops at the first fault.
    std::string validate() const;

  private:
    friend class Object;
    friend class Component;
    friend class Script;

    void attach(Object& o, Transform* parent);
    void componentAdded(Object& o, Component& c);
    void createComponent(Component& c);
    void createTree(Object& o);
    void refreshLive(Component& c);
    void tagChanged(Object& o, const std::string& oldTag);
    void destroyNow(Object& o);
    void destroyComponentNow(Component& c);
    void startNewScripts();
    template <class Fn>
    void eachStartedScript(Fn&& fn);
    void runFixedStep(float dt);
    void runDueCallsAndRoutines();
    void compact();
    Object& cloneTree(const Object& src, Transform* parent,
                      std::unordered_map<const Object*, Object*>& map,
                      std::vector<std::pair<Component*, const Component*>>& comps);

    // Each list in ascending order of a number that never changes, with holes where items
    // left (see OrderedSlots): removal is a binary search however long the list.
    OrderedSlots<std::unique_ptr<Object>> objects_;  // by creation order, owning
    OrderedSlots<Script*> scripts_;                  // by script sequence
    // Created scripts waiting for their first-frame step. Weak handles, so that removing
    // an object need not search this list for its scripts.
    std::vector<Ref<Script>> unstarted_;
    std::unordered_map<std::string, OrderedSlots<Object*>> tags_;  // by creation order
    // Scripts with delayed calls or routines pending, by script sequence, so that the
    // frame's due-calls phase visits only those rather than every script.
    OrderedSlots<Script*> timed_;
    uint64_t nextScriptSequence_ = 1;
    void addTimed(Script& s);

    // Per-type lists of components (see components()), by add order.
    struct TypeEntryList {
        bool (*accepts)(const Component&);
        OrderedSlots<Component*> items;
    };
    const std::vector<Component*>& typeList(std::type_index type,
                                            bool (*accepts)(const Component&)) const;
    void addToTypeLists(Component& c);
    void removeFromTypeLists(Component& c);
    void forgetScript(Script& s);
    mutable std::unordered_map<std::type_index, std::unique_ptr<TypeEntryList>> typeLists_;
    mutable std::vector<TypeEntryList*> typeListOrder_;
    uint64_t nextAddOrder_ = 1;
    void addToTag(Object& o);
    void removeFromTag(Object& o, const std::string& tag);

    struct PendingRemoval {
        Ref<Object> object;
        Ref<Component> component;
        double due;
    };
    std::vector<PendingRemoval> removals_;

    Time time_;
    double gameTime_ = 0.0;
    double sceneStart_ = 0.0;  ///< gameTime_ when the loaded scene began
    double fixedAccumulator_ = 0.0;
    Input ownInput_;
    Input* input_ = &ownInput_;
    Random random_{1};
    Screen screen_;
    std::vector<EngineSystem*> systems_;
    std::unordered_map<std::type_index, void*> services_;
    const ComponentRegistry* registry_ = nullptr;
    uint64_t nextOrder_ = 1;
    bool prototype_ = false;
    std::string contentError_;
    bool running_ = false;  // creation steps run as components are added
    bool clearing_ = false;
};

}  // namespace platform
