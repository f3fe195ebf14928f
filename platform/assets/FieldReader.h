#pragma once
// Applies the field values of a scene file to a component through its describe() list.
// Every problem (unknown field, wrong type, dangling reference, missing resource) is
// reported once, as the first error; the caller adds the file and object path.
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/world/Fields.h"

namespace platform {

class Resources;

class FieldReader final : public Fields {
  public:
    using ObjectResolver = std::function<Object*(const std::string& path)>;
    using TemplateResolver =
        std::function<const Template*(const std::string& name, std::string& error)>;

    FieldReader(const nlohmann::json& values, ObjectResolver objects, TemplateResolver templates,
                const Resources* resources);

    /// Reads the values into `c`; false with error() set on the first fault.
    bool apply(Component& c);
    const std::string& error() const { return error_; }

#define CORVANE_FIELD_READ(T) void field(const char* name, T& v) override;
    CORVANE_FIELD_TYPES(CORVANE_FIELD_READ)
#undef CORVANE_FIELD_READ

  private:
    const nlohmann::json* take(const char* name);
    void fail(const char* name, const std::string& what);
    bool readFloats(const char* name, const nlohmann::json& j, float* out, size_t n, size_t minN);
    bool readObject(const char* name, const nlohmann::json& j, Ref<Object>& out);
    bool readAsset(const char* name, const nlohmann::json& j, AssetRef& out);
    bool readTemplate(const char* name, const nlohmann::json& j, TemplateRef& out);
    /// A JSON array read element by element with `one`; the field keeps its value on a fault.
    template <class T, class Fn>
    void readList(const char* name, std::vector<T>& out, Fn&& one);

    const nlohmann::json& values_;
    ObjectResolver objects_;
    TemplateResolver templates_;
    const Resources* resources_;
    std::set<std::string> seen_;
    std::string typeName_;
    std::string error_;
};

}  // namespace platform
