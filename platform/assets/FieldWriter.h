#pragma once
// Writes described fields as JSON values: vectors as arrays, quaternions [x, y, z, w],
// references as object paths (or null), templates by name, resources by path.
#include <nlohmann/json.hpp>

#include "platform/world/Fields.h"

namespace platform {

class FieldWriter final : public FieldVisitor<FieldWriter> {
  public:
    /// Prefix for the keys ("Class." for process-wide values).
    explicit FieldWriter(nlohmann::json& out, std::string prefix = {})
        : out_(out), prefix_(std::move(prefix)) {}

    static nlohmann::json vec(const Vec3& v) {
        return nlohmann::json::array({f(v.x), f(v.y), f(v.z)});
    }
    static nlohmann::json path(const Object* o);
    /// Non-finite numbers are not JSON: they are written as null.
    static nlohmann::json f(float x);

  private:
    friend class FieldVisitor<FieldWriter>;
    /// bool, int, strings and lists of strings as JSON has them; the rest below.
    template <class T>
    void visit(const char* name, T& v) {
        put(name, v);
    }
    void visit(const char* name, float& v) { put(name, f(v)); }
    void visit(const char* name, Vec2& v) { put(name, nlohmann::json::array({f(v.x), f(v.y)})); }
    void visit(const char* name, Vec3& v) { put(name, vec(v)); }
    void visit(const char* name, Vec4& v) {
        put(name, nlohmann::json::array({f(v.x), f(v.y), f(v.z), f(v.w)}));
    }
    void visit(const char* name, Quat& v) {
        put(name, nlohmann::json::array({f(v.x), f(v.y), f(v.z), f(v.w)}));
    }
    void visit(const char* name, Ref<Object>& v) { put(name, path(v.get())); }
    void visit(const char* name, ComponentSlot& v);
    void visit(const char* name, TemplateRef& v) {
        put(name, v.name.empty() ? nlohmann::json() : nlohmann::json(v.name));
    }
    void visit(const char* name, AssetRef& v) {
        put(name, v.path.empty() ? nlohmann::json() : nlohmann::json(v.path));
    }
    void visit(const char* name, std::vector<float>& v);
    void visit(const char* name, std::vector<Vec3>& v);
    void visit(const char* name, std::vector<Ref<Object>>& v);
    void visit(const char* name, std::vector<AssetRef>& v);
    void visit(const char* name, std::vector<TemplateRef>& v);

    template <class T>
    void put(const char* name, T&& v) {
        out_[prefix_ + name] = std::forward<T>(v);
    }
    nlohmann::json& out_;
    std::string prefix_;
};

}  // namespace platform
