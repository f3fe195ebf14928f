/*
 * Holds the part trees and clips while a recipe builds them, and checks the whole before it is
 * written. Validation goes in order: part names first, because the set they form is what the clip
 * tracks are checked against, then keys, then the triangle budget. It stops at the first fault and
 * puts the model's name in the message.
 */
#include "modelkit/Model.h"

#include <set>

namespace modelkit {

Part& Model::root(const std::string& name, const Vec3& at, const Vec3& eulerDeg) {
    // Each part is allocated on its own, so the returned reference survives later roots being
    // added.
    roots_.push_back(std::make_unique<Part>(name));
    Part& p = *roots_.back();
    p.position = at;
    p.rotation = euler(eulerDeg);
    return p;
}

// Returns the clip of that name or adds it, so tracks can be added in several calls. Adding a new
// clip may move the vector's storage, so a reference from an earlier call holds only until then.
Clip& Model::clip(const std::string& name) {
    for (Clip& c : clips_)
        if (c.name() == name) return c;
    clips_.emplace_back(name);
    return clips_.back();
}

Part* Model::find(const std::string& name) {
    for (auto& r : roots_)
        if (Part* p = r->find(name)) return p;
    return nullptr;
}

size_t Model::triangleCount() const {
    size_t n = 0;
    for (const auto& r : roots_) n += r->triangleCountDeep();
    return n;
}

namespace {
void collectNames(const Part& p, std::vector<std::string>& names) {
    names.push_back(p.name());
    for (const auto& c : p.children()) collectNames(*c, names);
}
}  // namespace

bool Model::validate(std::string& error) const {
    std::vector<std::string> names;
    for (const auto& r : roots_) collectNames(*r, names);
    std::set<std::string> unique;
    for (const std::string& n : names) {
        if (n.empty() || n.find('/') != std::string::npos) {
            error = name_ + ": part name \"" + n + "\" is empty or holds '/'";
            return false;
        }
        // Scene paths name a node by its name among its siblings; keep names unique anyway so
        // that clips address one part.
        if (!unique.insert(n).second) {
            error = name_ + ": two parts are named \"" + n + "\"";
            return false;
        }
    }
    for (const Clip& c : clips_) {
        if (c.tracks().empty()) {
            error = name_ + ": clip \"" + c.name() + "\" has no tracks";
            return false;
        }
        for (const Clip::Track& t : c.tracks()) {
            if (!unique.count(t.part)) {
                error = name_ + ": clip \"" + c.name() + "\" animates a missing part \"" + t.part +
                        "\"";
                return false;
            }
            // The writer reads the first and last time unchecked, so an empty track must fail
            // here.
            if (t.times.empty() || t.times.size() != t.values.size()) {
                error = name_ + ": clip \"" + c.name() + "\", part \"" + t.part +
                        "\": key counts differ";
                return false;
            }
            for (size_t i = 1; i < t.times.size(); ++i) {
                // Negated so that NaN fails as well as equal or falling times: 0, 0.5, 0.5 is
                // refused at i = 2, while a single key passes.
                if (!(t.times[i] > t.times[i - 1])) {
                    error = name_ + ": clip \"" + c.name() + "\", part \"" + t.part +
                            "\": times must rise";
                    return false;
                }
            }
        }
    }
    // A model exactly at its budget passes.
    if (budget_ > 0 && triangleCount() > budget_) {
        error = name_ + ": " + std::to_string(triangleCount()) + " triangles, over the budget of " +
                std::to_string(budget_);
        return false;
    }
    return true;
}

}  // namespace modelkit
