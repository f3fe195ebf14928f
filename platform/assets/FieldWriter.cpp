/*
 * Builds the JSON for component slots and for lists, one overload per field type, each ending in
 * put() under the prefixed name; a null reference, an empty name or path or a non-finite number in
 * a list becomes null rather than being dropped, so the other elements keep their indices.
 */
#include "platform/assets/FieldWriter.h"

#include <cmath>

#include "platform/world/Object.h"

namespace platform {

using nlohmann::json;

json FieldWriter::f(float x) {
    return std::isfinite(x) ? json(x) : json();
}

json FieldWriter::path(const Object* o) {
    return o ? json(o->path()) : json();
}

void FieldWriter::visit(const char* name, ComponentSlot& v) {
    // The slot is written as the path of the object that holds the component; the component's type
    // is not recorded.
    Component* c = v.get();
    put(name, c ? path(&c->object()) : json());
}

void FieldWriter::visit(const char* name, std::vector<float>& v) {
    json a = json::array();
    for (float x : v) a.push_back(f(x));
    put(name, a);
}

void FieldWriter::visit(const char* name, std::vector<Vec3>& v) {
    json a = json::array();
    for (const Vec3& x : v) a.push_back(vec(x));
    put(name, a);
}

void FieldWriter::visit(const char* name, std::vector<Ref<Object>>& v) {
    json a = json::array();
    for (const auto& r : v) a.push_back(path(r.get()));
    put(name, a);
}

void FieldWriter::visit(const char* name, std::vector<AssetRef>& v) {
    json a = json::array();
    for (const auto& r : v) a.push_back(r.path.empty() ? json() : json(r.path));
    put(name, a);
}

void FieldWriter::visit(const char* name, std::vector<TemplateRef>& v) {
    json a = json::array();
    for (const auto& r : v) a.push_back(r.name.empty() ? json() : json(r.name));
    put(name, a);
}

}  // namespace platform
