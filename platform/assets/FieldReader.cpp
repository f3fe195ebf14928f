/*
 * Fills a component's fields from a JSON object and keeps the first problem as one message. apply
 * hands the reader to the component's describe, which names its fields through the field
 * overloads; each overload gets its value from take, checks its type and stores it. take also
 * notes each name, so that apply can afterwards reject keys no field claimed. Once an error is
 * set, take returns nothing and the remaining fields stay as they are, but fields stored before
 * the error are not rolled back.
 */
#include "platform/assets/FieldReader.h"

#include <cmath>
#include <limits>

#include "platform/assets/Resources.h"
#include "platform/core/JsonText.h"
#include "platform/world/Component.h"
#include "platform/world/Object.h"

namespace platform {

using nlohmann::json;

namespace {
const char* kindName(AssetKind k) {
    switch (k) {
        case AssetKind::Texture:
            return "texture";
        case AssetKind::Sound:
            return "sound";
        case AssetKind::Model:
            return "model";
        case AssetKind::Font:
            return "font";
        case AssetKind::Material:
            return "material";
        case AssetKind::Heightfield:
            return "heightfield";
    }
    return "resource";
}
// A JSON number a float field can hold: finite and within float range (1e39 would
// become infinity on the way in).
bool isFloat(const json& j) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    return std::isfinite(d) &&
           std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

// A number written as 3.0 is refused too, since the JSON library keeps it as floating point.
bool isInt32(const json& j) {
    // A huge unsigned value reads back as a negative long long; test it as unsigned.
    if (j.is_number_unsigned()) return j.get<unsigned long long>() <= INT32_MAX;
    return j.is_number_integer() && j.get<long long>() >= INT32_MIN &&
           j.get<long long>() <= INT32_MAX;
}
}  // namespace

// The resolvers may be empty functions: any object path or template name then fails to resolve,
// while null still works. Null resources turn the asset checks off, and a path is taken as
// written.
FieldReader::FieldReader(const json& values, ObjectResolver objects, TemplateResolver templates,
                         const Resources* resources)
    : values_(values),
      objects_(std::move(objects)),
      templates_(std::move(templates)),
      resources_(resources) {}

// error_ and seen_ are not cleared here, so use a new reader for each component: an old error
// would make the next call fail, and old names would hide unknown keys.
bool FieldReader::apply(Component& c) {
    // Set before anything can fail, because it begins each error message.
    typeName_ = c.typeName();
    if (!values_.is_object()) {
        error_ = typeName_ + ": field values must be a JSON object, got " + quoteJson(values_);
        return false;
    }
    c.describe(*this);
    if (!error_.empty()) return false;
    if (values_.is_object()) {
        // Catches misspelt keys: with a field "speed", a key "sped" would otherwise be dropped
        // silently and the default kept. "type" and "enabled" are let through without a field.
        for (auto it = values_.begin(); it != values_.end(); ++it) {
            if (it.key() == "type" || it.key() == "enabled" || seen_.count(it.key())) continue;
            error_ = typeName_ + " has no field \"" + it.key() + "\"";
            return false;
        }
    }
    return true;
}

const json* FieldReader::take(const char* name) {
    // Noted before the early return, so a name counts as known even when its key is absent or an
    // error is already set.
    seen_.insert(name);
    if (!error_.empty() || !values_.is_object()) return nullptr;
    auto it = values_.find(name);
    // Null tells the overload to leave the field alone, which is how a missing key keeps the
    // component's default. Otherwise the pointer leads into values_ and is good only while that
    // stays unchanged.
    return it == values_.end() ? nullptr : &*it;
}

void FieldReader::fail(const char* name, const std::string& what) {
    // Only the first failure is kept; later ones must not overwrite it.
    if (error_.empty()) error_ = typeName_ + "." + name + ": " + what;
}

void FieldReader::field(const char* name, bool& v) {
    if (const json* j = take(name)) {
        // No conversion between types: 1 or "true" is an error here, not true.
        if (j->is_boolean())
            v = j->get<bool>();
        else
            fail(name, "expected true or false, got " + quoteJson(*j));
    }
}

void FieldReader::field(const char* name, int& v) {
    if (const json* j = take(name)) {
        if (isInt32(*j))
            v = j->get<int>();
        else
            fail(name, "expected a whole number, got " + quoteJson(*j));
    }
}

void FieldReader::field(const char* name, float& v) {
    if (const json* j = take(name)) {
        if (isFloat(*j))
            v = j->get<float>();
        else
            fail(name, "expected a number, got " + quoteJson(*j));
    }
}

void FieldReader::field(const char* name, std::string& v) {
    if (const json* j = take(name)) {
        if (j->is_string())
            v = j->get<std::string>();
        else
            fail(name, "expected a string, got " + quoteJson(*j));
    }
}

// Accepts minN to n numbers and leaves the rest of out untouched. Elements are stored as they are
// checked, so [1, 2, "x"] has already written two when it fails; a caller that needs all or
// nothing passes a temporary, as the Vec4 and Quat overloads do.
bool FieldReader::readFloats(const char* name, const json& j, float* out, size_t n, size_t minN) {
    if (!j.is_array() || j.size() < minN || j.size() > n) {
        fail(name, "expected an array of " + std::to_string(n) + " numbers, got " + quoteJson(j));
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!isFloat(j[i])) {
            fail(name, "expected numbers, got " + quoteJson(j));
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

void FieldReader::field(const char* name, Vec2& v) {
    // Writes through a pointer to x, so the components must lie side by side in memory, in order.
    if (const json* j = take(name)) readFloats(name, *j, &v.x, 2, 2);
}
void FieldReader::field(const char* name, Vec3& v) {
    if (const json* j = take(name)) readFloats(name, *j, &v.x, 3, 3);
}
void FieldReader::field(const char* name, Vec4& v) {
    // Colours may leave out alpha.
    if (const json* j = take(name)) {
        // [1, 0.5, 0] becomes (1, 0.5, 0, 1): a missing alpha is 1, not the alpha of the field's
        // default.
        Vec4 t{0.f, 0.f, 0.f, 1.f};
        if (readFloats(name, *j, &t.x, 4, 3)) v = t;
    }
}
void FieldReader::field(const char* name, Quat& v) {
    if (const json* j = take(name)) {
        float q[4];
        if (!readFloats(name, *j, q, 4, 4)) return;
        const Quat r = makeQuat(q[0], q[1], q[2], q[3]);
        // Normalizing divides by the length, so a rotation of nearly zero length would turn into
        // NaN or noise.
        if (glm::length(r) < 1e-6f) {
            fail(name, "a rotation cannot be all zeros");
            return;
        }
        // The file need not hold a unit quaternion: 0, 0, 0, 2 is stored as 0, 0, 0, 1.
        v = glm::normalize(r);
    }
}

bool FieldReader::readObject(const char* name, const json& j, Ref<Object>& out) {
    // An explicit null clears the reference, unlike a missing key, which keeps the default.
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_string()) {
        fail(name, "expected an object path or null, got " + quoteJson(j));
        return false;
    }
    Object* o = objects_ ? objects_(j.get<std::string>()) : nullptr;
    if (!o) {
        fail(name, "no object \"" + j.get<std::string>() + "\"");
        return false;
    }
    out = Ref<Object>(o);
    return true;
}

void FieldReader::field(const char* name, Ref<Object>& v) {
    if (const json* j = take(name)) readObject(name, *j, v);
}

void FieldReader::field(const char* name, ComponentSlot& v) {
    const json* j = take(name);
    if (!j) return;
    // Resolved into a local first, so the slot keeps its old component if the path or the lookup
    // on the object fails.
    Ref<Object> o;
    if (!readObject(name, *j, o)) return;
    if (!o) {
        v.set(nullptr);
        return;
    }
    Component* c = v.findOn(*o);
    if (!c) {
        // The value is certainly a string here: readObject accepts only null and strings, and null
        // gave the empty reference handled above.
        fail(name, "object \"" + j->get<std::string>() + "\" has no " + v.typeName());
        return;
    }
    v.set(c);
}

bool FieldReader::readTemplate(const char* name, const json& j, TemplateRef& out) {
    if (j.is_null()) {
        out = {};
        return true;
    }
    if (!j.is_string()) {
        fail(name, "expected a template name or null, got " + quoteJson(j));
        return false;
    }
    std::string err;
    const Template* t = templates_ ? templates_(j.get<std::string>(), err) : nullptr;
    if (!t) {
        // The resolver's own message, when it gives one, wins over the general "no template".
        fail(name, err.empty() ? "no template \"" + j.get<std::string>() + "\"" : err);
        return false;
    }
    // Name and template are set together, after the lookup, so a failure leaves the old pair
    // intact.
    out.name = j.get<std::string>();
    out.tpl = t;
    return true;
}

void FieldReader::field(const char* name, TemplateRef& v) {
    if (const json* j = take(name)) readTemplate(name, *j, v);
}

bool FieldReader::readAsset(const char* name, const json& j, AssetRef& out) {
    // An empty string means no asset, just like null. Only the path is cleared; the kind stays,
    // since it is an input that decides how a path is checked.
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        out.path.clear();
        return true;
    }
    if (!j.is_string()) {
        fail(name, std::string("expected a ") + kindName(out.kind) + " path, got " + quoteJson(j));
        return false;
    }
    const std::string path = j.get<std::string>();
    if (resources_ && !resources_->exists(out.kind, path)) {
        fail(name, std::string("missing ") + kindName(out.kind) + " \"" + path + "\"" +
                       (out.kind == AssetKind::Material
                            ? ""
                            : " (" + resources_->filePath(out.kind, path) + ")"));
        return false;
    }
    // Runs after the existence check, so a file that is there but cannot be used is reported with
    // its reason instead of as missing.
    if (std::string why; resources_ && !resources_->usable(out.kind, path, why)) {
        fail(name, std::string(kindName(out.kind)) + " \"" + path + "\" (" +
                       resources_->filePath(out.kind, path) + "): " + why);
        return false;
    }
    out.path = path;
    return true;
}

void FieldReader::field(const char* name, AssetRef& v) {
    if (const json* j = take(name)) readAsset(name, *j, v);
}

// Reads a whole list or nothing: elements gather in a temporary that replaces out only after the
// last one passes, so [1, 2, "x"] leaves the default list as it was. A good list replaces the
// defaults rather than adding to them, and [] empties it. The callback one must call fail itself
// before returning false, as nothing is reported here.
template <class T, class Fn>
void FieldReader::readList(const char* name, std::vector<T>& out, Fn&& one) {
    const json* j = take(name);
    if (!j) return;
    if (!j->is_array()) {
        fail(name, "expected an array, got " + quoteJson(*j));
        return;
    }
    std::vector<T> tmp;
    for (const auto& e : *j) {
        T v{};
        if (!one(e, v)) return;
        tmp.push_back(std::move(v));
    }
    out = std::move(tmp);
}

void FieldReader::field(const char* name, std::vector<float>& v) {
    readList(name, v, [&](const json& e, float& x) {
        if (!isFloat(e)) {
            fail(name, "expected numbers, got " + quoteJson(e));
            return false;
        }
        x = e.get<float>();
        return true;
    });
}

void FieldReader::field(const char* name, std::vector<std::string>& v) {
    readList(name, v, [&](const json& e, std::string& x) {
        if (!e.is_string()) {
            fail(name, "expected strings, got " + quoteJson(e));
            return false;
        }
        x = e.get<std::string>();
        return true;
    });
}

void FieldReader::field(const char* name, std::vector<Vec3>& v) {
    readList(name, v, [&](const json& e, Vec3& x) { return readFloats(name, e, &x.x, 3, 3); });
}

void FieldReader::field(const char* name, std::vector<Ref<Object>>& v) {
    // A null element is allowed and stays in the list as an empty reference, so the later elements
    // keep their positions.
    readList(name, v, [&](const json& e, Ref<Object>& x) { return readObject(name, e, x); });
}

void FieldReader::field(const char* name, std::vector<AssetRef>& v) {
    // The element kind is the kind of the list's first default element, else a texture.
    const AssetKind kind = v.empty() ? AssetKind::Texture : v.front().kind;
    readList(name, v, [&](const json& e, AssetRef& x) {
        // Has to come before readAsset, which checks the path against the kind already in the
        // element.
        x.kind = kind;
        return readAsset(name, e, x);
    });
}

void FieldReader::field(const char* name, std::vector<TemplateRef>& v) {
    // As with objects, null gives an empty entry in its place.
    readList(name, v, [&](const json& e, TemplateRef& x) { return readTemplate(name, e, x); });
}

}  // namespace platform
