/*
 * Reads a JSON recipe into the fields of a TerrainRecipe and checks values that later steps depend
 * on. The helpers at the top convert one value each and throw when its type or range is wrong;
 * load adds rules of its own, and its single catch turns an exception into a message with the
 * file's name. Scalars overwrite the current field while lists are appended to, so load expects a
 * freshly made recipe.
 */
#include "terrain/TerrainRecipe.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace terrain {

using nlohmann::json;

namespace {
// The size is tested before the elements are read, so a short array is reported and not indexed
// past its end.
glm::vec2 vec2(const json& j) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw std::runtime_error("expected [x, z], got " + j.dump());
    return {j[0].get<float>(), j[1].get<float>()};
}
// A missing key keeps fallback; a key that is present but malformed throws, so a mistake in a
// value is not painted over with the default.
modelkit::Color colour(const json& j, const char* key, modelkit::Color fallback) {
    if (!j.contains(key)) return fallback;
    const json& c = j[key];
    if (!c.is_array() || c.size() != 3 || !c[0].is_number() || !c[1].is_number() ||
        !c[2].is_number())
        throw std::runtime_error(std::string("\"") + key + "\" must be [r, g, b], got " + c.dump());
    const modelkit::Color out{c[0].get<float>(), c[1].get<float>(), c[2].get<float>()};
    // Written as a negated range test so that a NaN, which fails both comparisons, is refused too.
    for (float v : {out.r, out.g, out.b})
        if (!(v >= 0.f && v <= 1.f))
            throw std::runtime_error(std::string("\"") + key + "\" must lie in 0..1");
    return out;
}
// Same contract as colour: an absent key gives fallback, and a value of another type throws, null
// included.
float number(const json& j, const char* key, float fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number())
        throw std::runtime_error(std::string("\"") + key + "\" must be a number");
    return j[key].get<float>();
}
}  // namespace

// On false the recipe may be half filled, since fields read before the error keep their new
// values. On success error is left untouched.
bool TerrainRecipe::load(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot open";
        return false;
    }
    try {
        const json j = json::parse(in);
        name = std::filesystem::path(file).stem().string();
        size = number(j, "size", size);
        cellSize = number(j, "cellSize", cellSize);
        seed = static_cast<unsigned>(number(j, "seed", static_cast<float>(seed)));
        baseHeight = number(j, "baseHeight", baseHeight);
        // The defaults give 1600 / 12.5 = 128 cells a side, well under the limit. The two sign
        // tests come first, so the division is not reached with a cell size of zero.
        if (!(size > 0.f) || !(cellSize > 0.f) || size / cellSize > 4096.f)
            throw std::runtime_error(
                "\"size\" and \"cellSize\" must be positive, at most 4096 cells");
        for (const json& n : j.value("noise", json::array()))
            noise.push_back({number(n, "scale", 100.f), number(n, "amplitude", 1.f)});
        // at throws when the key is missing, so a hill must have a position, while radius and
        // height have defaults.
        for (const json& h : j.value("hills", json::array()))
            hills.push_back(
                {vec2(h.at("at")), number(h, "radius", 100.f), number(h, "height", 10.f)});
        for (const json& v : j.value("valleys", json::array()))
            valleys.push_back({vec2(v.at("from")), vec2(v.at("to")), number(v, "width", 50.f),
                               number(v, "depth", 5.f)});
        for (const json& r : j.value("ridges", json::array())) {
            Ridge ridge;
            for (const json& p : r.at("points")) ridge.points.push_back(vec2(p));
            ridge.width = number(r, "width", ridge.width);
            ridge.height = number(r, "height", ridge.height);
            ridge.rough = number(r, "rough", ridge.rough);
            if (ridge.points.size() < 2)
                throw std::runtime_error("a ridge needs two points or more");
            if (!(ridge.width > 0.f))
                throw std::runtime_error("a ridge needs a positive \"width\"");
            ridges.push_back(ridge);
        }
        if (j.contains("palette")) {
            const json& g = j["palette"];
            if (!g.is_object())
                throw std::runtime_error("\"palette\" must be an object of colours");
            // A misspelt colour would otherwise keep its default without a word, because colour
            // accepts an absent key.
            for (const auto& [key, value] : g.items())
                if (key != "dune" && key != "sand" && key != "land" && key != "scrub" &&
                    key != "rock" && key != "rockDark" && key != "road" && key != "roadEdge" &&
                    key != "lowTop")
                    throw std::runtime_error("unknown palette key \"" + key + "\"");
            ground.dune = colour(g, "dune", ground.dune);
            ground.sand = colour(g, "sand", ground.sand);
            ground.land = colour(g, "land", ground.land);
            ground.scrub = colour(g, "scrub", ground.scrub);
            ground.rock = colour(g, "rock", ground.rock);
            ground.rockDark = colour(g, "rockDark", ground.rockDark);
            ground.road = colour(g, "road", ground.road);
            ground.roadEdge = colour(g, "roadEdge", ground.roadEdge);
            ground.lowTop = number(g, "lowTop", ground.lowTop);
        }
        for (const json& p : j.value("pads", json::array()))
            pads.push_back({vec2(p.at("at")), number(p, "radius", 20.f), number(p, "height", 0.f)});
        for (const json& r : j.value("roads", json::array())) {
            Road road;
            for (const json& p : r.at("points")) road.points.push_back(vec2(p));
            road.width = number(r, "width", 8.f);
            if (road.points.size() < 2) throw std::runtime_error("a road needs two points or more");
            roads.push_back(road);
        }
        for (const json& c : j.value("coasts", json::array())) {
            Coast coast{vec2(c.at("at")), vec2(c.at("toward")), number(c, "width", 200.f),
                        number(c, "depth", 20.f), number(c, "wander", 0.f)};
            // The length is checked before normalize, which would divide by zero; a direction of
            // [3, 4] becomes [0.6, 0.8].
            if (glm::length(coast.toward) < 1e-6f || !(coast.width > 0.f))
                throw std::runtime_error(
                    "a coast needs a non-zero \"toward\" and a positive \"width\"");
            coast.toward = glm::normalize(coast.toward);
            coasts.push_back(coast);
        }
        if (j.contains("rim")) {
            rimStart = number(j["rim"], "start", 0.f);
            rimHeight = number(j["rim"], "height", 0.f);
        }
        waterLevel = number(j, "waterLevel", waterLevel);
        for (const json& s : j.value("scenery", json::array())) {
            Scenery piece;
            piece.name = s.at("name").get<std::string>();
            // The detail suffixes -High, -Medium and -Low are appended to this name, so the dash
            // is kept for them.
            if (piece.name.empty() || piece.name.find('-') != std::string::npos)
                throw std::runtime_error("scenery name \"" + piece.name +
                                         "\" must be non-empty without '-'");
            piece.size = number(s, "size", piece.size);
            piece.height = number(s, "height", piece.height);
            piece.seed = static_cast<unsigned>(number(s, "seed", 1.f));
            scenery.push_back(piece);
        }
    } catch (const std::exception& e) {
        // Parse errors, missing keys reported by the JSON library and the throws above all end
        // here, being derived from std::exception.
        error = file + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace terrain
