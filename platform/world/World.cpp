/*
 * Owns the objects of a scene and drives them through creation, the phases of a frame and removal.
 * Objects sit in a list by creation order; lists by tag, by component type, of scripts and of
 * scripts with pending calls point into it and must be updated with it. Removal is split in two:
 * remove() marks and queues, and flushRemovals(), run between phases, calls the last hooks and
 * destroys. Hooks may add or remove things at nearly any point, so the walks go by index, by
 * creation order or over a detached batch. A spawn copies the whole tree first, then fills in its
 * fields, then runs creation steps.
 */
#include "platform/world/World.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <typeinfo>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/world/ComponentRegistry.h"

namespace platform {

World::World() = default;

World::~World() {
    // The hooks called while clearing need the lists, so this has to happen before the members are
    // destroyed.
    clear();
}

// ---- objects -------------------------------------------------------------------------

Object& World::createObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<Object>(*this, std::move(name));
    Object& o = *owned;
    o.order_ = nextOrder_++;
    o.inWorld_ = true;
    o.slot_ = objects_.insert(o.order_, std::move(owned));
    addToTag(o);
    // With false the local pose is kept, so the new object starts exactly at its parent's pose.
    if (parent) o.transform_.setParent(parent, false);
    return o;
}

void World::addToTag(Object& o) {
    // Keyed by creation order, not by the moment of tagging, so findWithTag() gives the oldest
    // match even after a tag change.
    tags_[o.tag_].insert(o.order_, &o);
}

void World::removeFromTag(Object& o, const std::string& tag) {
    auto it = tags_.find(tag);
    if (it == tags_.end()) return;
    if (it->second.erase(o.order_)) it->second.compactIfSparse(32);
}

void World::tagChanged(Object& o, const std::string& oldTag) {
    removeFromTag(o, oldTag);
    addToTag(o);
}

// Gives the components that `accepts` takes, in the order they were added. The result is the live
// list, not a copy: it changes as components come and go, and it can hold empty entries.
const std::vector<Component*>& World::typeList(std::type_index type,
                                               bool (*accepts)(const Component&)) const {
    auto it = typeLists_.find(type);
    if (it != typeLists_.end()) return it->second->items.items();
    // First request for this type: one walk over the world, then kept up to date.
    auto list = std::make_unique<TypeEntryList>();
    list->accepts = accepts;
    std::vector<Component*> found;
    for (Object* o : objects_)
        for (auto& c : o->components_)
            if (!c->removed_ && accepts(*c)) found.push_back(c.get());
    // The walk groups components by object, which is not the order they were added in. If object A
    // gets component 1, object B gets 2 and A later gets 3, the walk finds 1, 3, 2 and the sort
    // restores 1, 2, 3.
    std::sort(found.begin(), found.end(),
              [](const Component* a, const Component* b) { return a->addOrder_ < b->addOrder_; });
    for (Component* c : found) list->items.insert(c->addOrder_, c);
    // The raw pointer stays good when the map grows, because the map owns the list through a
    // unique_ptr.
    typeListOrder_.push_back(list.get());
    return typeLists_.emplace(type, std::move(list)).first->second->items.items();
}

void World::addToTypeLists(Component& c) {
    // One counter serves all objects, which makes the number a key that every type list can share.
    c.addOrder_ = nextAddOrder_++;
    for (TypeEntryList* l : typeListOrder_)
        if (l->accepts(c)) l->items.insert(c.addOrder_, &c);  // the newest: always at the end
}

void World::removeFromTypeLists(Component& c) {
    if (clearing_) return;  // every list is emptied at the end of clear()
    for (TypeEntryList* l : typeListOrder_) l->items.erase(c.addOrder_);
}

void World::forgetScript(Script& s) {
    scripts_.erase(s.sequence_, s.scriptSlot_);
    // The flag mirrors membership of timed_, so scripts without pending calls cost no search
    // there.
    if (s.timed_) timed_.erase(s.sequence_);
}

void World::componentAdded(Object& o, Component& c) {
    // A component added to an object already marked for removal takes over the mark, so the script
    // phases skip it as they skip its siblings.
    c.objectRemoved_ = o.removed_;
    addToTypeLists(c);
    if (c.isScript()) {
        auto& s = static_cast<Script&>(c);
        s.sequence_ = nextScriptSequence_++;
        s.scriptSlot_ = scripts_.insert(s.sequence_, &s);
    }
    // Before the world runs, creation is left to runCreationSteps(); spawn() clears running_ for
    // the same effect. A prototype world never creates its components, so template scripts stay
    // inert.
    if (running_ && !prototype_ && o.activeInHierarchy_) createComponent(c);
}

void World::createComponent(Component& c) {
    if (c.created_ || c.removed_) return;
    // Set before the hook, so that anything onCreate() triggers which leads back here returns at
    // once instead of creating the component twice.
    c.created_ = true;
    c.onCreate();
    // onCreate() may have removed its own component, which then must not be queued for onStart().
    if (c.isScript() && !c.removed_) unstarted_.emplace_back(static_cast<Script*>(&c));
    refreshLive(c);
}

void World::refreshLive(Component& c) {
    const bool should = c.created_ && c.enabled_ && !c.removed_ && c.owner_->activeInHierarchy_ &&
                        !c.owner_->removed_;
    if (should == c.live_) return;
    // Stored before the hook runs: a nested call from within it sees the new state and does not
    // repeat the hook. Since equal states return above, onEnable() and onDisable() strictly
    // alternate.
    c.live_ = should;
    if (should)
        c.onEnable();
    else
        c.onDisable();
}

void World::createTree(Object& o) {
    if (!o.activeInHierarchy_ || o.removed_) return;
    // Sizes are read again at each turn because a hook may add components or children. Meeting one
    // that was already created is harmless, as createComponent() returns early. An object's own
    // components come before those of its children.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        createComponent(*o.components_[i]);
        if (!o.activeInHierarchy_) return;  // deactivated itself: no further steps
    }
    for (size_t i = 0; i < o.transform_.children().size(); ++i)
        createTree(o.transform_.children()[i]->object());
}

void World::runCreationSteps() {
    // Set before the walk so that components added by an onCreate() hook are created straight away
    // by componentAdded() rather than depending on where the walk stands.
    running_ = true;
    if (prototype_) return;
    for (size_t i = 0; i < objects_.size(); ++i) {
        Object* o = objects_[i].get();
        if (!o || o->removed_ || !o->activeInHierarchy_) continue;
        for (size_t k = 0; k < o->components_.size(); ++k) {
            createComponent(*o->components_[k]);
            if (!o->activeInHierarchy_) break;
        }
    }
}

// ---- spawning ------------------------------------------------------------------------

namespace {

// Copies described fields from one component to another of the same type, remapping
// references that point inside the copied tree. Each field is matched by name and type, so
// a describe() that lists differently on the copy (it should not, but one that depends on
// state would) leaves that field at its default and says so, instead of writing a value
// of one type over a field of another.
struct FieldRecorder final : FieldVisitor<FieldRecorder> {
    // `ptr` points into the source component, so entries must be used while it is alive and
    // unchanged. Slots keep the component they refer to instead of an address.
    struct Entry {
        std::string name;
        const std::type_info* type;
        const void* ptr;
        Component* comp = nullptr;       // for component slots
        const char* slotType = nullptr;  // the slot's component type
    };
    std::vector<Entry> entries;
    template <class T>
    void visit(const char* name, const T& v) {
        entries.push_back({name, &typeid(T), &v});
    }
    void visit(const char* n, ComponentSlot& v) {
        entries.push_back({n, &typeid(ComponentSlot), nullptr, v.get(), v.typeName()});
    }
};

struct FieldApplier final : FieldVisitor<FieldApplier> {
    const std::vector<FieldRecorder::Entry>& src;
    const std::unordered_map<const Object*, Object*>& map;
    const Component& owner;
    size_t next = 0;  // fields come in the same order on both sides: try there first
    FieldApplier(const std::vector<FieldRecorder::Entry>& s,
                 const std::unordered_map<const Object*, Object*>& m, const Component& c)
        : src(s), map(m), owner(c) {}

    const FieldRecorder::Entry* find(const char* name, const std::type_info& type,
                                     const char* slotType = nullptr) {
        const FieldRecorder::Entry* e = nullptr;
        // If the template lists a, b, c and the copy only a, c, then after a `next` is 1 and names
        // b. The search finds c at 2, and `next` becomes 3.
        if (next < src.size() && src[next].name == name) {
            e = &src[next];
        } else {
            for (const auto& x : src)
                if (x.name == name) {
                    e = &x;
                    break;
                }
        }
        if (e) next = static_cast<size_t>(e - src.data()) + 1;
        // The type test has to come first: entries that are not slots have a null slotType, which
        // must not reach the string_view.
        const bool typeOk =
            e && *e->type == type && (!slotType || std::string_view(e->slotType) == slotType);
        if (!typeOk) {
            logWarning(std::string("spawn: field ") + owner.typeName() + "." + name +
                       (e ? " has another type on the template" : " is not on the template") +
                       "; the copy keeps its default");
            return nullptr;
        }
        return e;
    }
    template <class T>
    void visit(const char* name, T& v) {
        // The cast is sound because find() has matched the typeid of T.
        if (const auto* e = find(name, typeid(T))) v = *static_cast<const T*>(e->ptr);
    }
    Ref<Object> remap(const Ref<Object>& r) const {
        if (!r) return r;
        auto it = map.find(r.get());
        // A target inside the template becomes its counterpart in the copy; one outside, such as a
        // shared object, is kept as it is.
        return it == map.end() ? r : Ref<Object>(it->second);
    }
    void visit(const char* n, Ref<Object>& v) {
        if (const auto* e = find(n, typeid(Ref<Object>)))
            v = remap(*static_cast<const Ref<Object>*>(e->ptr));
    }
    void visit(const char* n, ComponentSlot& v) {
        const auto* e = find(n, typeid(ComponentSlot), v.typeName());
        if (!e) return;
        Component* c = e->comp;
        if (c) {
            // The map knows objects, not components, so the component's position in its object's
            // list is carried over: for the third component, k is 2 and the copy's third is taken.
            // A component outside the copied tree stays the target.
            auto it = map.find(&c->object());
            if (it != map.end()) {
                const auto& from = c->object().components();
                for (size_t k = 0; k < from.size(); ++k) {
                    if (from[k].get() == c && k < it->second->components().size()) {
                        c = it->second->components()[k].get();
                        break;
                    }
                }
            }
        }
        v.set(c);
    }
    void visit(const char* n, std::vector<Ref<Object>>& v) {
        const auto* e = find(n, typeid(std::vector<Ref<Object>>));
        if (!e) return;
        const auto& from = *static_cast<const std::vector<Ref<Object>>*>(e->ptr);
        // Whatever the copy's constructor put in the list is replaced; order, duplicates and empty
        // references follow the template.
        v.clear();
        for (const auto& r : from) v.push_back(remap(r));
    }
};

}  // namespace

// Copies one object and then its children, without describing any fields. `map` collects source to
// copy and `comps` copy to source; spawn() needs both complete, since a field may refer to an
// object that comes later in the tree.
Object& World::cloneTree(const Object& src, Transform* parent,
                         std::unordered_map<const Object*, Object*>& map,
                         std::vector<std::pair<Component*, const Component*>>& comps) {
    Object& o = createObject(src.name_, parent);
    map[&src] = &o;
    if (src.tag_ != o.tag_) o.setTag(src.tag_);
    o.transform_.localPosition_ = src.transform_.localPosition_;
    o.transform_.localRotation_ = src.transform_.localRotation_;
    o.transform_.localScale_ = src.transform_.localScale_;
    // The three writes above bypass the setters, so the version and the cached poses are brought
    // up to date here, once for all three.
    o.transform_.moved();
    o.activeSelf_ = src.activeSelf_;
    o.refreshActive();
    for (const auto& c : src.components_) {
        std::unique_ptr<Component> copy = registry_ ? registry_->create(c->typeName()) : nullptr;
        if (!copy) {
            logError(std::string("cannot copy component ") + c->typeName() + " of " + src.path() +
                     ": its type is not registered");
            continue;
        }
        // Set before the component joins the object, so whatever looks at it on being added sees
        // the final value.
        copy->enabled_ = c->enabled_;
        Component& added = o.addComponent(std::move(copy));
        comps.emplace_back(&added, c.get());
    }
    for (const Transform* child : src.transform_.children_)
        cloneTree(child->object(), &o.transform_, map, comps);
    return o;
}

Object& World::spawn(const Template& tpl, const Vec3& position, const Quat& rotation) {
    const bool wasRunning = running_;
    running_ = false;  // no creation step before every field is in place
    std::unordered_map<const Object*, Object*> map;
    std::vector<std::pair<Component*, const Component*>> comps;
    Object& root = cloneTree(tpl.root(), nullptr, map, comps);
    // A second pass over the finished tree: by now every object a reference could be remapped to
    // is in the map.
    for (auto& [dst, src] : comps) {
        FieldRecorder rec;
        const_cast<Component*>(src)->describe(rec);
        FieldApplier app(rec.entries, map, *dst);
        dst->describe(app);
    }
    root.name_ = tpl.name() + "(Clone)";
    // The root has no parent, so its local pose is its world pose. Its scale stays that of the
    // template.
    root.transform_.localPosition_ = position;
    root.transform_.localRotation_ = rotation;
    root.transform_.moved();
    running_ = wasRunning;
    // In a world that is not running yet, the copy waits for runCreationSteps() like everything
    // else.
    if (running_ && !prototype_) createTree(root);
    return root;
}

Object& World::spawn(const Template& tpl) {
    return spawn(tpl, tpl.root().transform().localPosition(),
                 tpl.root().transform().localRotation());
}

Object* World::spawn(const TemplateRef& tpl, const Vec3& position, const Quat& rotation) {
    // An unresolved reference is logged and gives null, so callers of this overload have to test
    // the result.
    if (!tpl.tpl) {
        logError("spawn: no template named \"" + tpl.name + "\"");
        return nullptr;
    }
    return &spawn(*tpl.tpl, position, rotation);
}

// ---- removal -------------------------------------------------------------------------

void World::remove(Object& o, float delay) {
    // Repeating an immediate removal does nothing. A delayed one leaves removed_ unset, so the
    // object lives on normally and can still be removed sooner.
    if (o.removed_ || !o.inWorld_) return;
    if (delay <= 0.f) {
        // Mark the whole subtree so lookups and steps skip it from now on.
        std::vector<Object*> stack{&o};
        while (!stack.empty()) {
            Object* x = stack.back();
            stack.pop_back();
            x->removed_ = true;
            for (auto& c : x->components_) c->objectRemoved_ = true;
            for (Transform* c : x->transform_.children()) stack.push_back(&c->object());
        }
        // The negative due time stands for "at the next flush". Only the top object is queued, as
        // destroyNow() takes the children with it.
        removals_.push_back({Ref<Object>(&o), {}, -1.0});
    } else {
        removals_.push_back({Ref<Object>(&o), {}, gameTime_ + delay});
    }
}

void World::remove(Component& c, float delay) {
    if (c.removed_) return;
    if (delay <= 0.f) {
        // The component takes part in no further script phase, but onDisable() and onDestroy()
        // wait for the flush.
        c.removed_ = true;
        removals_.push_back({{}, Ref<Component>(&c), -1.0});
    } else {
        removals_.push_back({{}, Ref<Component>(&c), gameTime_ + delay});
    }
}

void World::flushRemovals() {
    // Take out everything that is due in one pass (erasing one at a time would make a
    // phase that removes many objects quadratic), then destroy in the order asked. Hooks
    // of the destroyed may ask for more removals: those are handled in the next round.
    std::vector<PendingRemoval> due;
    while (!removals_.empty()) {
        // `keep` is where the next waiting entry goes. With A due, B waiting and C due, A and C
        // move to `due`, B moves from 1 to 0, and the erase below leaves just B.
        size_t keep = 0;
        for (size_t i = 0; i < removals_.size(); ++i) {
            if (removals_[i].due >= 0.0 && !timeReached(removals_[i].due, gameTime_)) {
                if (keep != i) removals_[keep] = std::move(removals_[i]);
                ++keep;
            } else {
                due.push_back(std::move(removals_[i]));
            }
        }
        removals_.erase(removals_.begin() + static_cast<long>(keep), removals_.end());
        // Entries with a later due time keep removals_ non-empty, so this is what ends the loop
        // when nothing else is ready.
        if (due.empty()) return;
        for (PendingRemoval& r : due) {
            // The handle is empty if an earlier entry of this batch already destroyed the target,
            // for example a child removed along with its parent.
            if (Object* o = r.object.get())
                destroyNow(*o);
            else if (Component* c = r.component.get())
                destroyComponentNow(*c);
        }
        due.clear();
    }
}

void World::destroyComponentNow(Component& c) {
    c.removed_ = true;
    if (c.live_) {
        c.live_ = false;
        c.onDisable();
    }
    // onDestroy() pairs with onCreate(): a component that was never created gets neither.
    if (c.created_) c.onDestroy();
    // The lists are cleaned while the component still exists, because its order numbers are the
    // keys. The search below comes after the hooks, which may have shifted its position.
    removeFromTypeLists(c);
    if (c.isScript()) forgetScript(static_cast<Script&>(c));
    auto& v = c.owner_->components_;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it->get() == &c) {
            v.erase(it);  // destroys the component
            break;
        }
    }
}

void World::destroyNow(Object& o) {
    o.removed_ = true;
    // A copy, because each child destroyed takes itself out of children_.
    std::vector<Transform*> children = o.transform_.children_;
    for (Transform* c : children) destroyNow(c->object());
    // Everything on the object is disabled, last component first, before any onDestroy() runs. The
    // bounds test covers a hook that shortens the list.
    for (size_t i = o.components_.size(); i-- > 0;) {
        if (i >= o.components_.size()) continue;
        Component& c = *o.components_[i];
        c.removed_ = true;
        if (c.live_) {
            c.live_ = false;
            c.onDisable();
        }
    }
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.created_) c.onDestroy();
        removeFromTypeLists(c);
        if (c.isScript()) forgetScript(static_cast<Script&>(c));
    }
    // Unlinking comes before the object is freed, or the parent would be left with a pointer to a
    // destroyed transform.
    if (Transform* p = o.transform_.parent_) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &o.transform_), sib.end());
        o.transform_.parent_ = nullptr;
        o.transform_.moved();
    }
    // This needs the object's tag and order, so it must precede the erase that destroys it.
    removeFromTag(o, o.tag_);
    const bool held = objects_.erase(
        o.order_, o.slot_);  // last: destroys the object, its components and their handles
    assert(held && "an object of the world missing from its list");
    (void)held;
}

void World::clear() {
    // While set, components are not taken out of the type lists one by one.
    clearing_ = true;
    contentError_.clear();
    // Systems are told first, while the objects they may refer to still exist.
    for (EngineSystem* s : systems_) s->sceneClearing();
    for (size_t i = 0; i < objects_.size(); ++i) {
        Object* o = objects_[i].get();
        // Starting from roots is enough, as destroyNow() goes through the children. Slots emptied
        // earlier are null.
        if (o && !o->transform_.parent_) destroyNow(*o);
    }
    // Requests and new scripts left behind by the hooks above are dropped with the scene.
    removals_.clear();
    unstarted_.clear();
    objects_.clear();
    scripts_.clear();
    timed_.clear();
    tags_.clear();
    for (TypeEntryList* l : typeListOrder_) l->items.clear();
    fixedAccumulator_ = 0.0;
    // Game time runs on across scenes. If this is called at 40 seconds, a frame that reaches 42
    // reports a sceneTime of 2.
    sceneStart_ = gameTime_;
    time_.sceneTime = 0.f;
    // Makes the next frame() run the creation steps for whatever is loaded meanwhile.
    running_ = false;
    clearing_ = false;
}

void World::compact() {
    for (TypeEntryList* l : typeListOrder_) l->items.compactIfSparse(64);
    // Packing moves entries, so the slot remembered by each object is rewritten; the scripts below
    // need the same. Walks by position must not be under way, so frame() calls this after its last
    // phase.
    objects_.compactIfSparse(
        64, [](const std::unique_ptr<Object>& o, size_t slot) { o->slot_ = slot; });
    scripts_.compactIfSparse(64, [](Script* s, size_t slot) { s->scriptSlot_ = slot; });
}

void World::removeSystem(EngineSystem* s) {
    std::erase(systems_, s);
}

// ---- checks --------------------------------------------------------------------------

namespace {

template <class T>
bool holds(const OrderedSlots<T>& list, uint64_t order, const void* item) {
    // Compares addresses without reading through `item`, so it can be asked about a pointer that
    // may be stale.
    const size_t i = list.find(order);
    return i < list.size() && OrderedSlots<T>::raw(list[i]) == item;
}

}  // namespace

// Returns the first fault found, or an empty string. It goes from the objects to the lists, which
// shows missing entries, and then from the lists back to the objects, which shows leftovers.
std::string World::validate() const {
    if (std::string f = objects_.check(); !f.empty()) return "objects: " + f;
    if (std::string f = scripts_.check(); !f.empty()) return "scripts: " + f;
    if (std::string f = timed_.check(); !f.empty()) return "scripts with calls pending: " + f;
    for (size_t i = 0; i < objects_.size(); ++i) {
        const Object* o = objects_[i].get();
        if (!o) continue;
        const std::string at =
            "object \"" + o->path() + "\" (order " + std::to_string(o->order_) + ")";
        if (objects_.orderAt(i) != o->order_)
            return at + " is kept under order " + std::to_string(objects_.orderAt(i));
        if (o->world_ != this || !o->inWorld_) return at + " is listed by a world it is not in";
        auto tag = tags_.find(o->tag_);
        if (tag == tags_.end() || !holds(tag->second, o->order_, o))
            return at + " is missing from the tag " + o->tag_;
        if (const Transform* p = o->transform_.parent_;
            p && !holds(objects_, p->object().order_, &p->object()))
            return at + " has a parent that is not in the world";
        for (const auto& c : o->components_) {
            const std::string comp = at + ", component " + c->typeName();
            if (c->owner_ != o) return comp + " names another owner";
            // Comparing the two answers for equality catches both a missing entry and one that
            // should not be there.
            for (const TypeEntryList* l : typeListOrder_)
                if (l->accepts(*c) != holds(l->items, c->addOrder_, c.get()))
                    return comp + (l->accepts(*c) ? " is missing from" : " is wrongly in") +
                           " a list of its types";
            if (!c->isScript()) continue;
            const auto& s = static_cast<const Script&>(*c);
            if (!holds(scripts_, s.sequence_, &s)) return comp + " is missing from the scripts";
            if (s.timed_ != holds(timed_, s.sequence_, &s))
                return comp + (s.timed_ ? " is missing from" : " is wrongly in") +
                       " the scripts with calls pending";
        }
    }
    // What the lists hold is compared by address against what the objects hold, before
    // anything is read through it: a list that kept a destroyed item is a fault to report,
    // not a pointer to follow.
    std::unordered_set<const void*> components;
    for (const Object* o : objects_)
        for (const auto& c : o->components_) components.insert(c.get());
    for (const auto& [name, list] : tags_) {
        if (std::string f = list.check(); !f.empty()) return "tag " + name + ": " + f;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] && !holds(objects_, list.orderAt(i), list[i]))
                return "tag " + name + " holds order " + std::to_string(list.orderAt(i)) +
                       ", not an object of the world";
    }
    for (const TypeEntryList* l : typeListOrder_) {
        if (std::string f = l->items.check(); !f.empty()) return "a list of one type: " + f;
        for (size_t i = 0; i < l->items.size(); ++i)
            if (l->items[i] && !components.count(l->items[i]))
                return "a list of one type holds add order " + std::to_string(l->items.orderAt(i)) +
                       ", not a component of the world";
    }
    for (const OrderedSlots<Script*>* list : {&scripts_, &timed_})
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i] && !components.count((*list)[i]))
                return std::string(list == &scripts_ ? "the scripts"
                                                     : "the scripts with calls pending") +
                       " hold sequence " + std::to_string(list->orderAt(i)) +
                       ", not a script of the world";
    return {};
}

// ---- lookups -------------------------------------------------------------------------

Object* World::find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        // A plain name matches at any depth, the oldest active object first.
        for (Object* o : objects_)
            if (!o->removed_ && o->activeInHierarchy_ && o->name_ == nameOrPath) return o;
        return nullptr;
    }
    const std::string_view rootName = nameOrPath.substr(0, slash);
    // A path starts at a root. If the rest is not found below one root, or leads to an inactive
    // object, later roots of the same name are tried as well.
    for (Object* o : objects_) {
        if (o->removed_ || o->transform_.parent_ || o->name_ != rootName) continue;
        Transform* t = o->transform_.find(nameOrPath.substr(slash + 1));
        if (t && t->object().activeInHierarchy_ && !t->object().removed_) return &t->object();
    }
    return nullptr;
}

Object* World::findWithTag(const std::string& tag) const {
    auto it = tags_.find(tag);
    if (it == tags_.end()) return nullptr;
    for (Object* o : it->second.items())
        if (o && !o->removed_ && o->activeInHierarchy_) return o;
    return nullptr;
}

std::vector<Object*> World::findAllWithTag(const std::string& tag) const {
    std::vector<Object*> out;
    auto it = tags_.find(tag);
    if (it == tags_.end()) return out;
    for (Object* o : it->second.items())
        if (o && !o->removed_ && o->activeInHierarchy_) out.push_back(o);
    return out;
}

// Inactive objects are included, those marked for removal are not. The vector is the caller's own,
// so objects created during a walk over it do not disturb it.
std::vector<Object*> World::objects() const {
    std::vector<Object*> out;
    out.reserve(objects_.size());
    for (Object* o : objects_)
        if (!o->removed_) out.push_back(o);
    return out;
}

std::vector<Object*> World::roots() const {
    std::vector<Object*> out;
    for (Object* o : objects_)
        if (!o->removed_ && !o->transform_.parent_) out.push_back(o);
    return out;
}

// ---- the frame -----------------------------------------------------------------------

template <class Fn>
void World::eachStartedScript(Fn&& fn) {
    // Counted once, so scripts added during a phase do not join it. The walk relies on positions
    // staying put until it ends.
    const size_t n = scripts_.size();
    for (size_t i = 0; i < n; ++i) {
        Script* s = scripts_[i];
        // An object whose removal is pending is skipped from the moment it was asked for,
        // as a removed component is.
        if (s && s->started_ && s->live_ && !s->removed_ && !s->objectRemoved_) fn(*s);
    }
}

void World::startNewScripts() {
    if (unstarted_.empty()) return;
    std::vector<Ref<Script>> batch;
    // Scripts created by an onStart() land in the emptied list and start in the next frame.
    batch.swap(unstarted_);
    for (const Ref<Script>& ref : batch) {
        // A step before this one may have removed it; the handle says so.
        Script* s = ref.get();
        if (!s || s->removed_) continue;
        if (!s->live_) {
            unstarted_.push_back(ref);  // starts when it is first live
            continue;
        }
        // From here on the phases accept the script; setting it first means that this holds during
        // onStart() too.
        s->started_ = true;
        s->onStart();
    }
}

void World::runFixedStep(float dt) {
    time_.deltaTime = dt;
    time_.inFixedStep = true;
    eachStartedScript([](Script& s) { s.onFixedUpdate(); });
    // Objects removed by the scripts are gone before the systems simulate, and those removed by
    // contact hooks are gone before the next step.
    flushRemovals();
    for (EngineSystem* sys : systems_) sys->physicsStep(dt);
    flushRemovals();
    time_.inFixedStep = false;
}

void World::addTimed(Script& s) {
    timed_.insert(s.sequence_, &s);
}

void World::runDueCallsAndRoutines() {
    // Calls and routines may give other scripts calls of their own, which inserts into this
    // list; walk it by creation order rather than by position.
    uint64_t last = 0;
    for (;;) {
        // With scripts 3 and 7 listed, a call that 3 gives to 5 puts 5 next in this same walk; one
        // given to 2 waits for the next frame.
        const size_t i = timed_.upperBound(last);
        if (i == timed_.size()) break;
        last = timed_.orderAt(i);
        Script* s = timed_[i];
        if (!s || s->removed_ || !s->created_ || s->objectRemoved_) continue;
        if (s->invokes_.empty() && s->routines_.empty()) continue;
        s->runDue();
    }
    // Dropped only after the walk. Flag and list entry change together, as validate() expects.
    timed_.eraseIf([](Script* s) {
        if (!s->invokes_.empty() || !s->routines_.empty()) return false;
        s->timed_ = false;
        return true;
    });
}

void World::runGuiPass(const std::function<void(Script&)>& around) {
    // With `around`, onGui() is not called here: the callback is handed each script and decides.
    if (around)
        eachStartedScript([&around](Script& s) { around(s); });
    else
        eachStartedScript([](Script& s) { s.onGui(); });
}

void World::frame(float realDt) {
    if (!running_) runCreationSteps();
    // After a stall of 2 seconds the game advances by a third of a second at most (before
    // timeScale), which bounds the physics steps to catch up on, while unscaledTime still gains
    // the full 2.
    const float dt = std::clamp(realDt, 0.f, 1.f / 3.f);
    time_.frameCount++;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += std::max(0.f, realDt);
    const float scaled = dt * time_.timeScale;
    gameTime_ += scaled;
    time_.time = static_cast<float>(gameTime_);
    time_.sceneTime = static_cast<float>(gameTime_ - sceneStart_);
    time_.deltaTime = scaled;

    startNewScripts();
    flushRemovals();

    // At a time scale of zero physics stands still, but the per-frame steps below still run, with
    // a deltaTime of zero.
    if (time_.timeScale > 0.f) {
        const double step = time_.fixedDeltaTime;
        fixedAccumulator_ += scaled;
        // With a step of 0.02 and 0.05 in hand, two steps run and 0.01 is carried over. The small
        // tolerance lets a step run when rounding leaves the sum just short; the remainder may
        // then dip below zero and is reset after the loop. The step must be above zero for the
        // loop to end.
        while (fixedAccumulator_ + 1e-7 >= step) {
            fixedAccumulator_ -= step;
            runFixedStep(static_cast<float>(step));
        }
        if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
    }
    // The fixed steps left their own step length here.
    time_.deltaTime = scaled;

    eachStartedScript([](Script& s) { s.onUpdate(); });
    flushRemovals();
    runDueCallsAndRoutines();
    flushRemovals();
    eachStartedScript([](Script& s) { s.onLateUpdate(); });
    flushRemovals();
    for (EngineSystem* sys : systems_) sys->afterLateUpdate(scaled);
    for (EngineSystem* sys : systems_) sys->render();
    bool guiHandled = false;
    // The call stands left of the || so that every system gets its GUI passes even after one has
    // reported handling them.
    for (EngineSystem* sys : systems_) guiHandled = sys->guiPasses() || guiHandled;
    if (!guiHandled) runGuiPass();
    flushRemovals();
    compact();
#ifdef CORVANE_CHECKED_WORLD
    // Runs after compact(), so the rewritten slots and packed lists are checked as well.
    if (std::string fault = validate(); !fault.empty()) {
        logError("the world's lists broke in frame " + std::to_string(time_.frameCount) + ": " +
                 fault);
        std::abort();
    }
#endif
}

}  // namespace platform
