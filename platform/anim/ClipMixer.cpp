/*
 * Keeps a list of playing layers, one per clip name, and turns them into transforms once per
 * update. Starting a clip binds its channels to objects and records the poses they had; update()
 * then moves times and weights, calls apply() to blend and write, and finally drops finished
 * layers. play() and crossFade() set weights and targets and leave the pose to the next update.
 * Layers point into the clip set held by the mixer, so that set has to live as long as they do.
 */
#include "platform/anim/ClipMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/world/Object.h"

namespace platform {

namespace {

// The node a channel drives: its path under the root first (the scene expands models
// with the glTF hierarchy), else the first descendant of that name, else the root itself.
Object* findNode(Object& root, const ClipChannel& ch) {
    if (Transform* t = root.transform().find(ch.nodePath)) return &t->object();
    struct Search {
        static Object* byName(Transform& t, const std::string& name) {
            for (Transform* c : t.children()) {
                if (c->object().name() == name) return &c->object();
                if (Object* o = byName(*c, name)) return o;
            }
            return nullptr;
        }
    };
    if (Object* o = Search::byName(root.transform(), ch.nodeName)) return o;
    return root.name() == ch.nodeName ? &root : nullptr;
}

}  // namespace

ClipMixer::Layer* ClipMixer::layer(const std::string& name) {
    for (auto& l : layers_)
        if (l.clip->name == name) return &l;
    return nullptr;
}

const ClipMixer::Layer* ClipMixer::layer(const std::string& name) const {
    for (auto& l : layers_)
        if (l.clip->name == name) return &l;
    return nullptr;
}

// Pushes an entry for missing nodes as well, because apply() pairs targets[i] with channels[i].
void ClipMixer::bind(Layer& l, Object& root) {
    l.targets.clear();
    for (const auto& ch : l.clip->channels) {
        Object* o = findNode(root, ch);
        if (o) restOf(*o);  // remember the pose before the first clip moves it
        l.targets.push_back(Target{Ref<Object>(o)});
    }
}

// Returns the pose stored the first time the object was seen; later movement does not change it.
// Adding an entry also drops those of vanished objects, and the reference holds just until the
// next call that adds one.
const ClipMixer::Rest& ClipMixer::restOf(Object& o) {
    for (auto& r : rest_)
        if (r.object.get() == &o) return r;
    std::erase_if(rest_, [](const Rest& r) { return !r.object; });
    const Transform& t = o.transform();
    rest_.push_back(Rest{Ref<Object>(&o), t.localPosition(), t.localRotation(), t.localScale()});
    return rest_.back();
}

// A clip that already plays keeps its time, weight and targets and just takes the new wrap mode. A
// new layer begins at weight 0, which play() overrides and crossFade() lets rise over time.
ClipMixer::Layer& ClipMixer::start(const AnimationClip& clip, WrapMode wrap, Object& root) {
    if (Layer* l = layer(clip.name)) {
        l->wrap = wrap;
        return *l;
    }
    Layer l;
    l.clip = &clip;
    l.wrap = wrap;
    l.weight = 0.f;
    bind(l, root);
    layers_.push_back(std::move(l));
    return layers_.back();
}

bool ClipMixer::play(const std::string& name, WrapMode wrap, Object& root) {
    const AnimationClip* clip = find(name);
    if (!clip) return false;
    Layer& l = start(*clip, wrap, root);
    l.weight = l.targetWeight = 1.f;
    l.fadeRate = 0.f;
    // Erasing moves layers within the vector, so the one to keep is recognised by its clip
    // pointer, not through the reference l.
    const AnimationClip* keep = l.clip;
    std::erase_if(layers_, [&](const Layer& x) { return x.clip != keep; });
    return true;
}

bool ClipMixer::crossFade(const std::string& name, float seconds, WrapMode wrap, Object& root) {
    // Written as a negation so that NaN takes the immediate path as well, and 1 / seconds below
    // cannot divide by zero.
    if (!(seconds > 0.f)) return play(name, wrap, root);
    const AnimationClip* clip = find(name);
    if (!clip) return false;
    start(*clip, wrap, root);
    for (auto& l : layers_) {
        l.targetWeight = l.clip == clip ? 1.f : 0.f;
        // The rate covers a full change from 0 to 1 in the given time. A clip still at 0.4 that is
        // faded back in over 0.5 seconds rises by 2 per second and arrives after 0.3.
        l.fadeRate = 1.f / seconds;
    }
    return true;
}

void ClipMixer::stop() {
    layers_.clear();
}

void ClipMixer::stop(const std::string& name) {
    std::erase_if(layers_, [&](const Layer& l) { return l.clip->name == name; });
}

bool ClipMixer::isPlaying(const std::string& name) const {
    return layer(name) != nullptr;
}

float ClipMixer::weight(const std::string& name) const {
    const Layer* l = layer(name);
    return l ? l->weight : 0.f;
}

float ClipMixer::time(const std::string& name) const {
    const Layer* l = layer(name);
    return l ? l->time : 0.f;
}

void ClipMixer::update(float dt) {
    for (auto& l : layers_) {
        l.time += dt;
        const float length = l.clip->length;
        if (l.time >= length) {
            switch (l.wrap) {
                case WrapMode::Loop:
                    // Keeps the overshoot: time 2.5 in a clip of length 2 continues at 0.5. A
                    // length of 0 is kept away from fmod, which would return NaN.
                    l.time = length > 0.f ? std::fmod(l.time, length) : 0.f;
                    break;
                case WrapMode::Clamp:
                    l.time = length;
                    break;
                case WrapMode::Once:
                    l.time = length;
                    l.ending = true;
                    break;
            }
        }
        if (l.weight != l.targetWeight) {
            const float step = l.fadeRate * dt;
            l.weight = l.weight < l.targetWeight ? std::min(l.targetWeight, l.weight + step)
                                                 : std::max(l.targetWeight, l.weight - step);
        }
    }
    apply();
    // Faded out: gone. A Once clip that just showed its last frame is gone too.
    std::erase_if(layers_, [](const Layer& l) {
        return l.ending || (l.targetWeight == 0.f && l.weight <= 0.f);
    });
}

void ClipMixer::apply() {
    accum_.clear();
    for (auto& l : layers_) {
        if (l.weight <= 0.f) continue;
        for (size_t i = 0; i < l.clip->channels.size(); ++i) {
            Object* o = l.targets[i].object.get();
            if (!o) continue;
            const ClipChannel& ch = l.clip->channels[i];
            Vec4 v = AnimationClip::sample(ch, l.time);
            auto it = std::find_if(accum_.begin(), accum_.end(), [&](const Accum& a) {
                return a.object == o && a.property == ch.property;
            });
            if (it == accum_.end()) {
                accum_.push_back(Accum{o, ch.property, 0.f, Vec4(0.f)});
                it = accum_.end() - 1;
            }
            // Quaternions q and -q are one rotation: add them on the same side.
            if (ch.property == ClipProperty::Rotation && it->weight > 0.f &&
                glm::dot(it->sum, v) < 0.f)
                v = -v;
            it->sum += v * l.weight;
            it->weight += l.weight;
        }
    }
    for (const Accum& a : accum_) {
        Transform& t = a.object->transform();
        Vec4 v = a.sum;
        // Weights short of 1 are filled up with the rest pose: a clip at weight 0.25 with x = 8
        // over a rest x of 4 gives 2 + 3 = 5. Totals of 1 or more are divided down to a mean.
        if (a.weight < 1.f) {
            const Rest& r = restOf(*a.object);
            Vec4 rest;
            switch (a.property) {
                case ClipProperty::Position:
                    rest = Vec4(r.position, 0.f);
                    break;
                case ClipProperty::Scale:
                    rest = Vec4(r.scale, 0.f);
                    break;
                case ClipProperty::Rotation:
                    rest = Vec4(r.rotation.x, r.rotation.y, r.rotation.z, r.rotation.w);
                    if (glm::dot(v, rest) < 0.f) rest = -rest;
                    break;
            }
            v += rest * (1.f - a.weight);
        } else {
            v /= a.weight;
        }
        switch (a.property) {
            case ClipProperty::Position:
                t.setLocalPosition(Vec3(v));
                break;
            case ClipProperty::Scale:
                t.setLocalScale(Vec3(v));
                break;
            case ClipProperty::Rotation: {
                // A weighted sum of quaternions is generally not of unit length, so it is
                // normalised; a sum near zero has no usable direction, and the rotation stays as
                // it was.
                const float len = glm::length(v);
                if (len > 1e-8f)
                    t.setLocalRotation(makeQuat(v.x / len, v.y / len, v.z / len, v.w / len));
                break;
            }
        }
    }
}

}  // namespace platform
