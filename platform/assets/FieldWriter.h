#pragma once
// Writes described fields as JSON values: vectors as arrays, quaternions [x, y, z, w],
// references as object paths (or null), templates by name, resources by path.
#include <nlohmann/json.hpp>

#include "platform/world/Fields.h"

namespace platform {

class FieldWriter final : public Fields {
public:
    /// Prefix for the keys ("Class." for process-wide values).
    explicit FieldWriter(nlohmann::json& out, std::string prefix = {})
        : out_(out), prefix_(std::move(prefix)) {}

    void field(const char* name, bool& v) override { put(name, v); }
    void field(const char* name, int& v) override { put(name, v); }
    void field(const char* name, float& v) override;
    void field(const char* name, std::string& v) override { put(name, v); }
    void field(const char* name, Vec2& v) override { put(name, nlohmann::json::array({f(v.x), f(v.y)})); }
    void field(const char* name, Vec3& v) override { put(name, vec(v)); }
    void field(const char* name, Vec4& v) override {
        put(name, nlohmann::json::array({f(v.x), f(v.y), f(v.z), f(v.w)}));
    }
    void field(const char* name, Quat& v) override {
        put(name, nlohmann::json::array({f(v.x), f(v.y), f(v.z), f(v.w)}));
    }
    void field(const char* name, Ref<Object>& v) override { put(name, path(v.get())); }
    void field(const char* name, ComponentSlot& v) override;
    void field(const char* name, TemplateRef& v) override {
        put(name, v.name.empty() ? nlohmann::json() : nlohmann::json(v.name));
    }
    void field(const char* name, AssetRef& v) override {
        put(name, v.path.empty() ? nlohmann::json() : nlohmann::json(v.path));
    }
    void field(const char* name, std::vector<float>& v) override;
    void field(const char* name, std::vector<std::string>& v) override { put(name, v); }
    void field(const char* name, std::vector<Vec3>& v) override;
    void field(const char* name, std::vector<Ref<Object>>& v) override;
    void field(const char* name, std::vector<AssetRef>& v) override;
    void field(const char* name, std::vector<TemplateRef>& v) override;

    static nlohmann::json vec(const Vec3& v) { return nlohmann::json::array({f(v.x), f(v.y), f(v.z)}); }
    static nlohmann::json path(const Object* o);
    /// Non-finite numbers are not JSON: they are written as null.
    static nlohmann::json f(float x);

private:
    template <class T>
    void put(const char* name, T&& v) {
        out_[prefix_ + name] = std::forward<T>(v);
    }
    nlohmann::json& out_;
    std::string prefix_;
};

}  // namespace platform
