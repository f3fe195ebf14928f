/*
 * Loads kit files on demand and turns them into scene objects. get() parses and checks a kit once,
 * then keeps it in kits_, so a later call with the same name returns the stored entry.
 * instantiate() walks the kit's JSON and fills its placeholders from a map of values. A faulty
 * file or a placeholder without a value ends in a std::runtime_error.
 */
#include "missionscene/KitLibrary.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

namespace missionscene {

namespace {

const std::set<std::string> kKinds = {"name", "point", "route", "vector", "number", "string"};

// Recurses through objects and arrays and rebuilds them. Only string values are searched, so
// object keys and numbers come through unchanged. A value that was spliced in is not searched
// again: a "${" inside it stays as text.
json substitute(const json& in, const std::map<std::string, json>& values, const std::string& kit) {
    if (in.is_object()) {
        json out = json::object();
        for (auto it = in.begin(); it != in.end(); ++it)
            out[it.key()] = substitute(it.value(), values, kit);
        return out;
    }
    if (in.is_array()) {
        json out = json::array();
        for (const json& v : in) out.push_back(substitute(v, values, kit));
        return out;
    }
    if (!in.is_string()) return in;
    const std::string s = in.get<std::string>();
    std::string out;
    size_t pos = 0;
    while (true) {
        const size_t open = s.find("${", pos);
        if (open == std::string::npos) break;
        const size_t close = s.find('}', open);
        if (close == std::string::npos)
            throw std::runtime_error("kit " + kit + ": unclosed \"${\" in \"" + s + "\"");
        const std::string key = s.substr(open + 2, close - open - 2);
        const auto v = values.find(key);
        if (v == values.end())
            throw std::runtime_error("kit " + kit + ": no value for \"${" + key + "}\"");
        // With route = "East", "${route}1" fails this test, because the brace is not the last
        // character, and becomes "East1". "${at}" alone passes and returns the JSON value with its
        // type, so an array stays an array.
        if (open == 0 && close == s.size() - 1) return v->second;  // the whole string: any value
        out += s.substr(pos, open - pos);
        // dump() writes a value that is not a string as JSON text: the number 5 is spliced in as
        // "5".
        out += v->second.is_string() ? v->second.get<std::string>() : v->second.dump();
        pos = close + 1;
    }
    return out + s.substr(pos);
}

}  // namespace

const Kit& KitLibrary::get(const std::string& name) {
    if (const auto it = kits_.find(name); it != kits_.end()) return it->second;
    // The name becomes part of a path, so separators and dots are refused before the file is
    // opened.
    if (name.empty() || name.find_first_of("/\\.") != std::string::npos)
        throw std::runtime_error("\"" + name + "\" is not a kit name");
    const std::string file = (std::filesystem::path(dir_) / (name + ".json")).string();
    std::ifstream in(file);
    if (!in) throw std::runtime_error("unknown kit \"" + name + "\" (no " + file + ")");
    Kit kit;
    kit.name = name;
    try {
        const json j = json::parse(in);
        if (!j.is_object()) throw std::runtime_error("a kit is a JSON object");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "params" && it.key() != "object" && it.key() != "objects" &&
                it.key() != "comment")
                throw std::runtime_error("unknown key \"" + it.key() +
                                         "\" (params, object, objects, comment)");
        const json params = j.value("params", json::object());
        if (!params.is_object()) throw std::runtime_error("\"params\" must be an object");
        for (auto it = params.begin(); it != params.end(); ++it) {
            if (!it.value().is_string() || !kKinds.count(it.value().get<std::string>()))
                throw std::runtime_error(
                    "parameter \"" + it.key() +
                    "\": kind must be name, point, route, vector, number or string");
            kit.params[it.key()] = it.value().get<std::string>();
        }
        // Equal answers mean that both keys are there or neither; exactly one is required.
        if (j.contains("object") == j.contains("objects"))
            throw std::runtime_error("a kit has either \"object\" or \"objects\"");
        if (j.contains("object")) {
            if (!j["object"].is_object()) throw std::runtime_error("\"object\" must be an object");
            kit.objects.push_back(j["object"]);
        } else {
            if (!j["objects"].is_array()) throw std::runtime_error("\"objects\" must be an array");
            kit.objects = j["objects"];
            kit.single = false;
        }
    } catch (const std::exception& e) {
        throw std::runtime_error(file + ": " + e.what());
    }
    // A kit enters the map only after the checks above have passed, so a failed load is read
    // afresh next time. std::map does not move its elements as it grows, so references handed out
    // earlier stay valid.
    return kits_.emplace(name, std::move(kit)).first->second;
}

json KitLibrary::instantiate(const Kit& kit, const std::map<std::string, json>& values) {
    return substitute(kit.objects, values, kit.name);
}

}  // namespace missionscene
