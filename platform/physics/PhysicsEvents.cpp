// Contact and trigger events after a step: the pairs that began and ended, to the scripts;
// and the end of every pair of a collider that leaves the simulation.
#include <algorithm>

#include "platform/physics/PhysicsImplPrivate.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/world/Script.h"
#include "platform/world/World.h"

namespace platform {

namespace {
// A contact point closer than this counts as touching; Bullet keeps points a little
// further apart (and predictive ones for fast bodies) that are not touching yet.
constexpr float kTouchDistance = 0.01f;
}  // namespace

Vec3 PhysicsImpl::velocityOf(const Collider& c) {
    const ColliderState* cs = c.state_;
    if (!cs || !cs->entry || !cs->entry->body || !cs->entry->body->isSimulated()) return Vec3(0.f);
    return cs->entry->body->velocity();
}

std::vector<Ref<Object>> PhysicsImpl::listenersOf(const Collider& c) {
    std::vector<Ref<Object>> out{Ref<Object>(&c.object())};
    const ColliderState* cs = c.state_;
    RigidBody* rb = cs && cs->entry ? cs->entry->body : nullptr;
    if (rb && &rb->object() != &c.object()) out.push_back(Ref<Object>(&rb->object()));
    return out;
}

/// One pair's begin or end, told to the scripts of `self`'s side about `other`. Objects
/// whose removal was asked for earlier in this step still hear it (removal waits for the
/// end of the step); with `skipRemoved` (a pair ended by a removal) they do not.
void PhysicsImpl::tell(World& world, const PairEvent& ev, Collider& self, Collider& other,
                       bool selfIsB, const std::vector<Ref<Object>>& to, bool skipRemoved) {
    Ref<Object> otherObject(&other.object());
    Collision col;
    if (!ev.trigger) {
        col.other = otherObject;
        col.otherCollider = Ref<Component>(&other);
        col.relativeVelocity = velocityOf(self) - velocityOf(other);
        col.contacts = ev.points;
        if (selfIsB)
            for (ContactPoint& cp : col.contacts) cp.normal = -cp.normal;
    }
    for (const Ref<Object>& target : to) {
        Object* t = target.get();
        if (!t || !otherObject || (skipRemoved && t->isRemoved())) continue;
        if (ev.trigger) {
            Object& oo = *otherObject;
            world.forEachEventScript(*t, [&](Script& s) {
                if (ev.begin)
                    s.onTriggerEnter(oo);
                else
                    s.onTriggerExit(oo);
            });
        } else {
            world.forEachEventScript(*t, [&](Script& s) {
                if (ev.begin)
                    s.onContactBegin(col);
                else
                    s.onContactEnd(col);
            });
        }
    }
}

void PhysicsImpl::endPairsOf(Collider& gone) {
    std::vector<PairEvent> ended;
    std::vector<std::vector<Ref<Object>>> listeners;  // each side's, while its state is known
    for (const Pair& p : pairs) {
        if (p.key.first != gone.serial() && p.key.second != gone.serial()) continue;
        if (!p.a || !p.b) continue;
        ended.push_back({p.a, p.b, false, p.trigger, {}});
        listeners.push_back(listenersOf(*static_cast<Collider*>(p.a.get())));
        listeners.push_back(listenersOf(*static_cast<Collider*>(p.b.get())));
    }
    forgetPairsOf(gone.serial());
    pending.push_back({std::move(ended), std::move(listeners)});
}

void PhysicsImpl::tellPendingEnds() {
    // Handlers may take further colliders out (and queue more): take one batch at a time.
    while (!pending.empty()) {
        PendingEnds batch = std::move(pending.front());
        pending.erase(pending.begin());
        World& world = owner.world();
        for (size_t i = 0; i < batch.events.size(); ++i) {
            const PairEvent& ev = batch.events[i];
            auto* a = static_cast<Collider*>(ev.a.get());
            auto* b = static_cast<Collider*>(ev.b.get());
            if (!a || !b) continue;
            tell(world, ev, *a, *b, false, batch.listeners[2 * i], true);
            tell(world, ev, *b, *a, true, batch.listeners[2 * i + 1], true);
        }
    }
}

void PhysicsImpl::forgetPairsOf(uint64_t serial) {
    std::erase_if(pairs,
                  [&](const Pair& p) { return p.key.first == serial || p.key.second == serial; });
}

void PhysicsImpl::deliverEvents() {
    // Every touching point as (pair key, where it is); sorted, these give the pairs of this
    // step in a stable order, merged with last step's pairs to find what began and ended.
    touches.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        Entry* e0 = entryOf(m->getBody0());
        Entry* e1 = entryOf(m->getBody1());
        if (!e0 || !e1) continue;
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > kTouchDistance) continue;
            Collider* c0 = e0->colliderAt(p.m_index0);
            Collider* c1 = e1->colliderAt(p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool swap = c1->serial() < c0->serial();
            touches.push_back({swap ? std::make_pair(c1->serial(), c0->serial())
                                    : std::make_pair(c0->serial(), c1->serial()),
                               swap ? c1 : c0, swap ? c0 : c1, m, i, j, swap});
        }
    }
    std::sort(touches.begin(), touches.end(), [](const TouchPoint& a, const TouchPoint& b) {
        return a.key < b.key ||
               (a.key == b.key && (a.manifoldIndex < b.manifoldIndex ||
                                   (a.manifoldIndex == b.manifoldIndex && a.index < b.index)));
    });
    std::vector<PairEvent> events;
    nextPairs.clear();
    size_t o = 0;
    for (size_t t = 0; t < touches.size();) {
        size_t end = t;
        while (end < touches.size() && touches[end].key == touches[t].key) ++end;
        const TouchPoint& tp = touches[t];
        while (o < pairs.size() && pairs[o].key < tp.key) {
            if (pairs[o].a && pairs[o].b)
                events.push_back({pairs[o].a, pairs[o].b, false, pairs[o].trigger, {}});
            ++o;
        }
        if (o < pairs.size() && pairs[o].key == tp.key) {
            nextPairs.push_back(std::move(pairs[o++]));
        } else {
            const bool trigger = tp.a->isTrigger() || tp.b->isTrigger();
            PairEvent ev{Ref<Component>(tp.a), Ref<Component>(tp.b), true, trigger, {}};
            for (size_t k = t; k < end; ++k) {
                const btManifoldPoint& p = touches[k].manifold->getContactPoint(touches[k].index);
                const Vec3 normal = fromBt(p.m_normalWorldOnB);  // from body 1 towards body 0
                ev.points.push_back(
                    {fromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f),
                     touches[k].swap ? -normal : normal, p.getDistance()});
            }
            nextPairs.push_back({tp.key, ev.a, ev.b, trigger});
            events.push_back(std::move(ev));
        }
        t = end;
    }
    for (; o < pairs.size(); ++o)
        if (pairs[o].a && pairs[o].b)
            events.push_back({pairs[o].a, pairs[o].b, false, pairs[o].trigger, {}});
    pairs.swap(nextPairs);
    if (events.empty()) return;
    // Ends before begins, each in pair order.
    std::stable_partition(events.begin(), events.end(),
                          [](const PairEvent& e) { return !e.begin; });

    World& world = owner.world();
    for (PairEvent& ev : events) {
        auto* a = static_cast<Collider*>(ev.a.get());
        auto* b = static_cast<Collider*>(ev.b.get());
        if (!a || !b) continue;
        // A collider that a handler switched off has had its pairs ended already.
        if (ev.begin && (!a->state_ || !b->state_)) continue;
        tell(world, ev, *a, *b, false, listenersOf(*a), false);
        tell(world, ev, *b, *a, true, listenersOf(*b), false);
    }
}

}  // namespace platform
