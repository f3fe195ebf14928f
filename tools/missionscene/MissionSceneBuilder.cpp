/*
 * Turns a mission recipe in JSON into a scene: a list of objects with names, positions and
 * components. build() runs its steps in a fixed order, because later ones read what earlier ones
 * leave in members: the terrain, then the surroundings and the cast, points, routes, placed
 * objects and last the scatter. names_ collects the names in use, points_ and routes_ are what kit
 * parameters are checked against, and lanes_ and obstacles_ tell the scatter where to leave room.
 * A fault in the recipe throws, so no partial scene is returned.
 */
#include "missionscene/MissionSceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>

#include "terrain/TerrainGenerator.h"

namespace missionscene {

namespace {

// An empty where, as build() passes for the recipe's top level, leaves out the prefix.
// [[noreturn]] lets a function such as kit() end in this call without returning a value.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where.empty() ? what : where + ": " + what);
}

// Reports a misspelt key instead of ignoring it, and lists the known ones in the set's sorted
// order. It also establishes that j is an object, which callers rely on when they look up keys
// afterwards.
void onlyKeys(const json& j, const std::set<std::string>& allowed, const std::string& where) {
    if (!j.is_object()) fail(where, "must be a JSON object");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!allowed.count(it.key())) {
            std::string list;
            for (const std::string& k : allowed) list += (list.empty() ? "" : ", ") + k;
            fail(where, "unknown key \"" + it.key() + "\" (known: " + list + ")");
        }
}

// An absent key gives the fallback unchecked. A key that is present has to hold a number, so null
// is an error here and does not count as absent.
float number(const json& j, const char* key, float fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) fail(where, std::string("\"") + key + "\" must be a number");
    const float v = j[key].get<float>();
    if (!std::isfinite(v)) fail(where, std::string("\"") + key + "\" must be finite");
    return v;
}

std::string text(const json& j, const char* key, const std::string& where) {
    if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty())
        fail(where, std::string("needs \"") + key + "\", a non-empty string");
    return j[key].get<std::string>();
}

// True for an array of lo to hi numbers. It does not throw, so that each caller can word the error
// for its own field.
bool numbers(const json& j, size_t lo, size_t hi) {
    if (!j.is_array() || j.size() < lo || j.size() > hi) return false;
    // Finite as a float too: the scene is built in floats, and 1e39 is none.
    for (const json& v : j)
        if (!v.is_number() || !std::isfinite(static_cast<float>(v.get<double>()))) return false;
    return true;
}

// Two decimals are plenty for a scene and keep the file readable and stable.
double round2(double v) {
    return std::round(v * 100.0) / 100.0;
}
json vec3(const glm::vec3& v) {
    return json::array({round2(v.x), round2(v.y), round2(v.z)});
}

// Projects p onto the line through a and b and clamps to the segment, so that past an end the
// distance is measured to that end. With a = (0, 0), b = (10, 0) and p = (13, 4), t is 1.3,
// clamped to 1, and the result is 5. When a and b coincide, len2 is 0 and t stays 0, which avoids
// the division and gives the distance to a.
float segmentDistance(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return glm::length(p - (a + ab * t));
}

// A small generator of our own so that a seed scatters the same props on every compiler.
struct Rng {
    uint64_t state;
    explicit Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    // This is SplitMix64: the state moves on by a fixed odd step and a copy of it is scrambled.
    // Arithmetic on uint64_t wraps by definition, so the sequence depends on the seed alone. Any
    // change to a constant or a shift moves the scattered props in every generated scene.
    uint64_t next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    float uniform(float lo, float hi) {
        // The shift keeps the top 24 bits, as many as a float holds exactly, and 16777216 is 2^24.
        // From 0 to 1 the largest result is therefore 16777215 / 16777216, just under 1.
        return lo + (hi - lo) * static_cast<float>(next() >> 40) / 16777216.f;
    }
};

// The fields of the Environment and Light components a recipe may set, by kind: the game
// refuses a scene with a field it does not know, so the tool refuses the recipe first.
enum class FieldKind { Colour, Number, Flag, LightType };
const std::map<std::string, FieldKind> kEnvironmentFields = {
    {"ambientColor", FieldKind::Colour},    {"skyTopColor", FieldKind::Colour},
    {"skyHorizonColor", FieldKind::Colour}, {"fogColor", FieldKind::Colour},
    {"fogStart", FieldKind::Number},        {"fogEnd", FieldKind::Number},
    {"fogEnabled", FieldKind::Flag}};
// "euler" is an array, not a number. Its entry only makes the key known: checkFields skips the
// value and build() checks it.
const std::map<std::string, FieldKind> kSunFields = {
    {"euler", FieldKind::Number}, {"lightType", FieldKind::LightType},
    {"color", FieldKind::Colour}, {"intensity", FieldKind::Number},
    {"range", FieldKind::Number}, {"shadows", FieldKind::Flag}};

void checkFields(const json& j, const std::map<std::string, FieldKind>& known,
                 const std::string& where) {
    std::set<std::string> names;
    for (const auto& [name, kind] : known) names.insert(name);
    onlyKeys(j, names, where);
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "euler") continue;  // checked where it is used
        const json& v = it.value();
        const std::string field = "\"" + it.key() + "\"";
        // onlyKeys has refused each key that is not in the map, so at() finds an entry here.
        switch (known.at(it.key())) {
            case FieldKind::Colour:
                if (!numbers(v, 3, 4))
                    fail(where, field + " must be a colour [r, g, b] or [r, g, b, a]");
                break;
            case FieldKind::Number:
                if (!v.is_number() || !std::isfinite(v.get<double>()))
                    fail(where, field + " must be a number");
                break;
            case FieldKind::Flag:
                if (!v.is_boolean()) fail(where, field + " must be true or false");
                break;
            case FieldKind::LightType:
                // A value that is not a string compares unequal to both texts, so it needs no type
                // check of its own.
                if (v != "Directional" && v != "Point")
                    fail(where, field + " must be \"Directional\" or \"Point\"");
                break;
        }
    }
}

const std::set<std::string> kRecipeKeys = {
    "comment", "terrain", "seed",       "environment", "sun",    "scenery",
    "start",   "centre",  "sceneryJet", "objective",   "points", "routes",
    "objects", "scatter", "name",       "setting",     "loses",  "parTime"};
// Keys of an object entry that place it; every other key is a parameter of its kit.
const std::set<std::string> kPlacementKeys = {"kit",   "at",    "above",  "heading",
                                              "scale", "clear", "comment"};

}  // namespace

// Reads the terrain recipe into terrain_ and generates its heights into map_. Everything that
// calls ground(), reads roads and pads or needs the map's size depends on this having run.
void MissionSceneBuilder::loadTerrain(const std::string& name) {
    std::string error;
    const std::string file = (std::filesystem::path(terrainDir_) / (name + ".json")).string();
    if (name.find_first_of("/\\.") != std::string::npos || !std::filesystem::exists(file))
        fail("\"terrain\"", "no terrain recipe \"" + name + "\" (" + file + ")");
    if (!terrain_.load(file, error)) fail("\"terrain\"", error);
    map_ = terrain::TerrainGenerator(terrain_).generate();
}

// Scene coordinates have their origin in the middle of the map, the height map at its corner; half
// the size converts one to the other. On a map 1000 m wide, scene x = -500 is map x = 0.
float MissionSceneBuilder::ground(float x, float z) const {
    return map_.heightAt(x + map_.sizeX() * 0.5f, z + map_.sizeZ() * 0.5f);
}

// With two numbers the height is the ground's plus above: [100, 50] over ground at 12 m with above
// = 24 gives y = 36. With three numbers the height is taken as given and above plays no part.
glm::vec3 MissionSceneBuilder::place(const json& at, float above, const std::string& where) const {
    if (!numbers(at, 2, 3))
        fail(where, "\"at\" must be [x, z] (on the ground) or [x, y, z], got " + at.dump());
    if (at.size() == 3) return {at[0].get<float>(), at[1].get<float>(), at[2].get<float>()};
    const float x = at[0].get<float>(), z = at[1].get<float>();
    return {x, ground(x, z) + above, z};
}

// Looks the kit up in the library and puts the place in the recipe in front of its error message.
const Kit& MissionSceneBuilder::kit(const std::string& name, const std::string& where) {
    try {
        return kits_.get(name);
    } catch (const std::exception& e) {
        fail(where, e.what());
    }
}

// One set serves points, route points, scenery and objects alike, so a point and an object cannot
// share a name. The call both tests and records, so it has to be made once per object: a second
// call for the same one fails.
void MissionSceneBuilder::claimName(const std::string& name, const std::string& where) {
    // Names become object names and paths in the scene: printable, without the path's '/'.
    const bool printable = std::all_of(name.begin(), name.end(),
                                       [](char c) { return c >= ' ' && c <= '~' && c != '/'; });
    // Bytes outside ASCII fail the printable test whether char is signed or not. The message shows
    // at most kMaxName characters of a name that is too long.
    if (name.empty() || !printable || name.size() > kMaxName)
        fail(where, "\"" + name.substr(0, kMaxName) + "\" is not an object name (1 to " +
                        std::to_string(kMaxName) + " printable characters, no '/')");
    if (!names_.insert(name).second) fail(where, "the name \"" + name + "\" is taken already");
}

// Finds a free name but does not take it; the caller has to put it into names_. Until then a
// second call returns the same name, because the counter stays on the number it found. If the
// recipe already uses Tree1, the first name found for kit Tree is Tree2.
std::string MissionSceneBuilder::autoName(const std::string& kit) {
    // Names are only ever added, so the first free number of a kit never goes down: start
    // where the last search ended (a scatter of thousands stays linear).
    int& n = nextAuto_[kit];
    // A new map entry starts at 0, so max() makes the numbering begin at 1.
    for (n = std::max(n, 1);; ++n) {
        const std::string name = kit + std::to_string(n);
        if (!names_.count(name)) return name;
    }
}

// Each point becomes a scene object with nothing but a name and a position. Its name also goes
// into points_, where addObject looks up parameters of kind "point".
void MissionSceneBuilder::addPoints(const json& points, json& out) {
    if (!points.is_object()) fail("\"points\"", "must map names to [x, z] or [x, y, z]");
    if (points.size() > kMaxPoints)
        fail("\"points\"", "more than " + std::to_string(kMaxPoints) + " points");
    for (auto it = points.begin(); it != points.end(); ++it) {
        const std::string where = "points." + it.key();
        claimName(it.key(), where);
        const glm::vec3 p = place(it.value(), 0.f, where);
        points_.insert(it.key());
        out.push_back({{"name", it.key()}, {"position", vec3(p)}});
    }
}

// A route "East" with four points becomes the objects East1 to East4, the names that a kit forms
// from "${route}1" to "${route}4". Neighbouring points are also stored as segments in lanes_,
// which keeps scattered props off the route, and routes_ remembers the number of points for
// addObject.
void MissionSceneBuilder::addRoutes(const json& routes, json& out) {
    if (!routes.is_object())
        fail("\"routes\"", "must map route names to {\"points\": [...], \"above\": metres}");
    if (routes.size() > kMaxRoutes)
        fail("\"routes\"", "more than " + std::to_string(kMaxRoutes) + " routes");
    for (auto it = routes.begin(); it != routes.end(); ++it) {
        const std::string where = "routes." + it.key();
        onlyKeys(it.value(), {"points", "above", "comment"}, where);
        const json& pts = it.value().value("points", json());
        if (!pts.is_array() || pts.size() < 2 || pts.size() > kMaxRoutePoints)
            fail(where, "needs \"points\", two to " + std::to_string(kMaxRoutePoints));
        const float above = number(it.value(), "above", 0.f, where);
        glm::vec2 last{};
        for (size_t i = 0; i < pts.size(); ++i) {
            const std::string name = it.key() + std::to_string(i + 1);
            claimName(name, where);
            const glm::vec3 p = place(pts[i], above, where + ".points[" + std::to_string(i) + "]");
            // The distance is measured on the ground plane, so height does not count. centre_ has
            // to be set before this runs.
            if (glm::length(glm::vec2(p.x, p.z) - centre_) > kFlightRadius)
                fail(where,
                     "point " + std::to_string(i + 1) + " lies outside the 600 m flight area");
            // The first point has no predecessor: four points give three segments.
            if (i > 0) lanes_.push_back({last, {p.x, p.z}});
            last = {p.x, p.z};
            out.push_back({{"name", name}, {"position", vec3(p)}});
        }
        routes_.emplace_back(it.key(), pts.size());
    }
}

// Splits the keys of an entry in two: placement keys are handled here, the others have to be
// parameters that the kit declares. The parameters are checked first, then the position, and only
// then is the kit instantiated, so a bad value is reported with the entry it came from.
void MissionSceneBuilder::addObject(const json& entry, const std::string& where0, json& out) {
    if (!entry.is_object()) fail(where0, "must be a JSON object");
    const std::string kitName = text(entry, "kit", where0);
    const Kit& kit = this->kit(kitName, where0);
    if (!kit.single)
        fail(where0, "kit \"" + kitName + "\" holds several objects and cannot be placed");
    std::string where = where0 + " (" + kitName + ")";

    std::map<std::string, json> values;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (kPlacementKeys.count(it.key())) continue;
        const auto param = kit.params.find(it.key());
        if (param == kit.params.end()) {
            std::string list;
            for (const auto& [k, kind] : kit.params) list += (list.empty() ? "" : ", ") + k;
            fail(where, "unknown key \"" + it.key() + "\" (kit \"" + kitName + "\" takes " +
                            (list.empty() ? std::string("no parameters") : list) + ")");
        }
        values[it.key()] = it.value();
    }
    // Going through the kit's declared parameters, not the entry's keys, shows up the ones left
    // out. Only a name can be made up; a missing parameter of another kind is an error.
    for (const auto& [param, kind] : kit.params) {
        if (!values.count(param)) {
            if (kind != "name") fail(where, "needs \"" + param + "\" (" + kind + ")");
            values[param] = autoName(kitName);
        }
        const json& v = values[param];
        // Anything but a string gives an empty s. No point has an empty name, as claimName refuses
        // it, so the lookup below reports such a value as an unknown point.
        const std::string s = v.is_string() ? v.get<std::string>() : std::string();
        if (kind == "name") {
            if (!v.is_string()) fail(where, "\"" + param + "\" must be a name");
            // Once the name is claimed, messages carry it in place of the kit's name, which tells
            // several entries of one kit apart.
            claimName(s, where);
            where = where0 + " (" + s + ")";
        } else if (kind == "point") {
            if (!points_.count(s))
                fail(where, "\"" + param + "\": no point \"" + s + "\" in \"points\"");
        } else if (kind == "route") {
            const auto r = std::find_if(routes_.begin(), routes_.end(),
                                        [&](const auto& e) { return e.first == s; });
            if (r == routes_.end())
                fail(where, "\"" + param + "\": no route \"" + s + "\" in \"routes\"");
            // With three points there would be no East4, and a kit that refers to it would name an
            // object that does not exist.
            if (r->second != 4)
                fail(where, "\"" + param + "\": route \"" + s + "\" must have exactly four points");
        } else if (kind == "vector") {
            if (!numbers(v, 1, 4)) fail(where, "\"" + param + "\" must be an array of numbers");
        } else if (kind == "number") {
            if (!v.is_number()) fail(where, "\"" + param + "\" must be a number");
        } else if (!v.is_string()) {
            fail(where, "\"" + param + "\" must be a string");
        }
    }

    if (!entry.contains("at")) fail(where, "needs \"at\"");
    const float above = number(entry, "above", 0.f, where);
    // place() takes no notice of above when the height is given, so the combination is reported
    // instead of being dropped silently.
    if (entry.contains("above") && entry["at"].size() == 3)
        fail(where, "\"above\" goes with [x, z], not [x, y, z]");
    const glm::vec3 p = place(entry["at"], above, where);
    if (glm::length(glm::vec2(p.x, p.z) - centre_) > kFlightRadius)
        fail(where, "at (" + std::to_string(static_cast<int>(p.x)) + ", " +
                        std::to_string(static_cast<int>(p.z)) +
                        ") lies outside the 600 m flight area");
    // A kit with a single object holds it as the only element of its array, hence [0]. Position
    // and rotation are written afterwards and replace what the kit has under those keys; its scale
    // is replaced only if the entry gives one.
    json obj = KitLibrary::instantiate(kit, values)[0];
    obj["position"] = vec3(p);
    const float heading = number(entry, "heading", 0.f, where);
    obj["euler"] = json::array({0, round2(heading), 0});
    if (entry.contains("scale")) {
        const float s = number(entry, "scale", 1.f, where);
        if (!(s > 0.f)) fail(where, "\"scale\" must be positive");
        obj["scale"] = json::array({round2(s), round2(s), round2(s)});
    }
    // Records the circle that the scatter leaves free around this object, 8 m in radius by
    // default. clearOf adds the prop's own clearance: with a group's default of 10 m, props stay
    // at least 18 m from this position.
    obstacles_.push_back({{p.x, p.z}, number(entry, "clear", 8.f, where)});
    out.push_back(std::move(obj));
}

// Tests a spot for the scatter against roads, pads, routes and placed objects. The clearance comes
// on top of a road's half width and of the radius of a pad or obstacle, while a route has no width
// of its own. A road 8 m wide with clear = 10 keeps props 14 m from its middle line. Scattered
// props are not in these lists; addScatter keeps the spacing within a group itself.
bool MissionSceneBuilder::clearOf(const glm::vec2& p, float clear) const {
    for (const terrain::Road& r : terrain_.roads)
        for (size_t i = 0; i + 1 < r.points.size(); ++i)
            if (segmentDistance(p, r.points[i], r.points[i + 1]) < r.width * 0.5f + clear)
                return false;
    for (const terrain::Pad& pad : terrain_.pads)
        if (glm::length(p - pad.at) < pad.radius + clear) return false;
    for (const Segment& s : lanes_)
        if (segmentDistance(p, s.a, s.b) < clear) return false;
    for (const Obstacle& o : obstacles_)
        if (glm::length(p - o.at) < o.radius + clear) return false;
    return true;
}

// Draws random spots in a disc around centre_ and keeps those that pass the height, clearance and
// spacing tests, until count props stand. It has to run after the routes and objects are added,
// because clearOf only knows what is in lanes_ and obstacles_ by then.
void MissionSceneBuilder::addScatter(const json& group, unsigned seed, const std::string& where0,
                                     json& out) {
    onlyKeys(group,
             {"kit", "count", "scale", "clear", "spacing", "radius", "minHeight", "maxHeight",
              "comment"},
             where0);
    const std::string kitName = text(group, "kit", where0);
    const std::string where = where0 + " (" + kitName + ")";
    const Kit& kit = this->kit(kitName, where0);
    if (!kit.single)
        fail(where, "kit \"" + kitName + "\" holds several objects and cannot be scattered");
    // The loop below fills in generated names and nothing else, so a kit that needs a point, a
    // route or another value cannot be scattered.
    for (const auto& [param, kind] : kit.params)
        if (kind != "name")
            fail(where,
                 "kit \"" + kitName + "\" needs \"" + param + "\": place it under \"objects\"");
    // The fallback of 0 is outside the allowed range, so a missing count gets the same message as
    // a wrong one. The range is tested before the conversion to int.
    const float countF = number(group, "count", 0.f, where);
    if (!(countF >= 1.f && countF <= static_cast<float>(kMaxScatterCount)) ||
        countF != std::floor(countF))
        fail(where,
             "\"count\" must be a whole number from 1 to " + std::to_string(kMaxScatterCount));
    const int count = static_cast<int>(countF);
    float lo = 1.f, hi = 1.f;
    if (group.contains("scale")) {
        if (!numbers(group["scale"], 2, 2)) fail(where, "\"scale\" must be [smallest, largest]");
        lo = group["scale"][0].get<float>();
        hi = group["scale"][1].get<float>();
        if (!(lo > 0.f && hi >= lo))
            fail(where, "\"scale\" must be [smallest, largest], both positive");
    }
    const float clear = number(group, "clear", 10.f, where);
    const float spacing = number(group, "spacing", 4.f, where);
    const float radius = number(group, "radius", kFlightRadius - 20.f, where);
    // Without "minHeight" props start half a metre above the terrain's water level, which keeps
    // them out of the water.
    const float minHeight = number(group, "minHeight", terrain_.waterLevel + 0.5f, where);
    const float maxHeight = number(group, "maxHeight", 1e9f, where);
    if (!(radius > 0.f && radius <= kFlightRadius * 2.f))
        fail(where, "\"radius\" must be from 0 to 1200 m");

    Rng rng(seed);
    // The props placed so far in cells of the spacing's size: a new one is tested against
    // its neighbours only.
    const float cell = std::max(spacing, 1.f);
    std::map<std::pair<long, long>, std::vector<glm::vec2>> grid;
    // floor() keeps cells equal in size on both sides of zero. With cell = 4, x = -1 falls in cell
    // -1 and x = 1 in cell 0; a plain cast would put both in cell 0.
    const auto cellOf = [cell](const glm::vec2& p) {
        return std::pair<long, long>(static_cast<long>(std::floor(p.x / cell)),
                                     static_cast<long>(std::floor(p.y / cell)));
    };
    const auto crowded = [&](const glm::vec2& p) {
        const auto [cx, cz] = cellOf(p);
        for (long dx = -1; dx <= 1; ++dx)
            for (long dz = -1; dz <= 1; ++dz)
                if (const auto it = grid.find({cx + dx, cz + dz}); it != grid.end())
                    for (const glm::vec2& q : it->second)
                        if (glm::length(p - q) < spacing) return true;
        return false;
    };
    int placedCount = 0;
    // A group gets 200 tries per prop, so 50 props end after 10,000 tries at the latest. Without
    // the limit a group that does not fit would loop for ever.
    for (int tries = 0; placedCount < count && tries < count * 200; ++tries) {
        // The tries of all the scatter together are held too, so a recipe of many crowded
        // groups ends as soon as one would: with the room it found.
        if (++tries_ > kScatterTries) break;
        // Uniform over the disc: the square root spreads the radius.
        const float r = radius * std::sqrt(rng.uniform(0.f, 1.f));
        // Angle, heading and scale are drawn before any test, so each try uses four draws whether
        // the spot is kept or not. A changed clearance therefore alters which spots are kept, but
        // not which ones are tried.
        const float a = rng.uniform(0.f, 6.2831853f);
        const float heading = std::floor(rng.uniform(0.f, 360.f));
        const float scale = static_cast<float>(round2(rng.uniform(lo, hi)));
        // Rounded to 0.1 m before the tests and the height lookup, so the spot that is tested is
        // the one written to the scene: 12.34 becomes 12.3.
        const glm::vec2 p(
            static_cast<float>(std::round((centre_.x + r * std::cos(a)) * 10.f) / 10.f),
            static_cast<float>(std::round((centre_.y + r * std::sin(a)) * 10.f) / 10.f));
        // p lies in the ground plane, so p.y is the scene's z; y is the height there.
        const float y = ground(p.x, p.y);
        if (y < minHeight || y > maxHeight || !clearOf(p, clear)) continue;
        if (crowded(p)) continue;
        grid[cellOf(p)].push_back(p);
        ++placedCount;
        std::map<std::string, json> values;
        for (const auto& [param, kind] : kit.params) {
            values[param] = autoName(kitName);
            // autoName has just found this name free, so it goes straight into names_. Without
            // this the next prop would get the same one.
            names_.insert(values[param].get<std::string>());
        }
        json obj = KitLibrary::instantiate(kit, values)[0];
        obj["position"] = vec3({p.x, y, p.y});
        obj["euler"] = json::array({0, heading, 0});
        obj["scale"] = json::array({scale, scale, scale});
        out.push_back(std::move(obj));
    }
    // Too few props is an error, not a thinner scene. The loop ends here both when the group's own
    // tries run out and when the limit shared by all groups is reached.
    if (placedCount < count)
        fail(where, "room for " + std::to_string(placedCount) + " of " + std::to_string(count) +
                        " only: the roads, pads, routes, objects and heights leave too little; "
                        "lower \"count\" or "
                        "\"clear\"");
}

json MissionSceneBuilder::build(const json& recipe) {
    // This also makes sure that the recipe is an object before any key is looked up.
    onlyKeys(recipe, kRecipeKeys, "");
    loadTerrain(text(recipe, "terrain", ""));
    if (recipe.contains("centre")) {
        if (!numbers(recipe["centre"], 2, 2)) fail("\"centre\"", "must be [x, z]");
        centre_ = {recipe["centre"][0].get<float>(), recipe["centre"][1].get<float>()};
    }
    const float seedF = number(recipe, "seed", 1.f, "\"seed\"");
    if (seedF < 0.f || seedF != std::floor(seedF))
        fail("\"seed\"", "must be a whole number, 0 or more");
    const unsigned seed = static_cast<unsigned>(seedF);

    json objects = json::array();
    // The air and the sun.
    json env = {{"type", "Environment"}};
    if (recipe.contains("environment")) {
        if (!recipe["environment"].is_object())
            fail("\"environment\"", "must be an object of Environment fields");
        checkFields(recipe["environment"], kEnvironmentFields, "\"environment\"");
        // update() overwrites by key. "type" is not among the known fields, so a recipe cannot
        // change the kind of component.
        env.update(recipe["environment"]);
    }
    objects.push_back({{"name", "Environment"}, {"components", json::array({env})}});
    json sun = {{"name", "Sun"}, {"euler", json::array({48, -35, 0})}};
    json light = {{"type", "Light"}};
    if (recipe.contains("sun")) {
        if (!recipe["sun"].is_object())
            fail("\"sun\"", "must be an object: \"euler\" and Light fields");
        checkFields(recipe["sun"], kSunFields, "\"sun\"");
        // "euler" turns the Sun object itself and replaces the default set above; the other keys
        // are fields of its Light component.
        for (auto it = recipe["sun"].begin(); it != recipe["sun"].end(); ++it) {
            if (it.key() == "euler") {
                if (!numbers(it.value(), 3, 3))
                    fail("\"sun\"", "\"euler\" must be [x, y, z] in degrees");
                sun["euler"] = it.value();
            } else {
                light[it.key()] = it.value();
            }
        }
    }
    sun["components"] = json::array({light});
    objects.push_back(sun);
    // Starts the set afresh with the two objects just added, which do not go through claimName.
    // Later names are checked against it.
    names_ = {"Environment", "Sun"};
    // The counters belong to names_: a number kept from an earlier set would pass over names that
    // are free again.
    nextAuto_.clear();

    // The ground that is drawn and hit, and the far ridges in their three detail levels.
    const float halfX = map_.sizeX() * 0.5f, halfZ = map_.sizeZ() * 0.5f;
    // Moved by minus half its size, the counterpart of the offset in ground(). A map 1000 m wide
    // starts at x = -500 and has its middle at 0; if the two differed, objects would not stand on
    // the drawn ground.
    objects.push_back({{"name", "Terrain"},
                       {"tag", "Terrain"},
                       {"position", json::array({-halfX, 0, -halfZ})},
                       {"model", terrain_.name},
                       {"components", json::array({{{"type", "TerrainCollider"},
                                                    {"heightfield", terrain_.name}}})}});
    claimName("Terrain", "\"terrain\"");
    if (recipe.contains("scenery") &&
        (!recipe["scenery"].is_array() || recipe["scenery"].size() > kMaxScenery))
        fail("\"scenery\"",
             "must be an array of at most " + std::to_string(kMaxScenery) + " pieces");
    // Without "scenery" the size is 0 and the body is skipped. That matters because operator[] on
    // a const json requires the key to exist.
    for (size_t i = 0; i < recipe.value("scenery", json::array()).size(); ++i) {
        const json& s = recipe["scenery"][i];
        const std::string where = "scenery[" + std::to_string(i) + "]";
        onlyKeys(s, {"piece", "at", "comment"}, where);
        const std::string piece = text(s, "piece", where);
        // The models below are named after the piece, so it has to be one that the terrain recipe
        // defines.
        if (std::none_of(terrain_.scenery.begin(), terrain_.scenery.end(),
                         [&](const terrain::Scenery& t) { return t.name == piece; }))
            fail(where,
                 "terrain recipe \"" + terrain_.name + "\" has no scenery piece \"" + piece + "\"");
        if (!numbers(s.value("at", json()), 2, 2)) fail(where, "\"at\" must be [x, z]");
        // The coarser levels sink a little so that where two overlap the finer one shows.
        const struct {
            const char* suffix;
            float y;
        } levels[] = {{"-High", -2.f}, {"-Medium", -2.6f}, {"-Low", -3.2f}};
        // A piece "Ridge" becomes Ridge-High, Ridge-Medium and Ridge-Low at the same x and z. As
        // each name is claimed, a piece can be used only once in a recipe.
        for (const auto& level : levels) {
            claimName(piece + level.suffix, where);
            objects.push_back({{"name", piece + level.suffix},
                               {"position", json::array({s["at"][0], level.y, s["at"][1]})},
                               {"model", piece + level.suffix},
                               {"components", json::array({{{"type", "TerrainLOD"}}})}});
        }
    }

    // The fixed cast: helicopters at the start, the camera behind them, the mission GUI.
    if (!recipe.contains("start"))
        fail("", "needs \"start\": {\"at\": [x, z], \"above\": metres, \"heading\": degrees}");
    const json& start = recipe["start"];
    onlyKeys(start, {"at", "above", "heading", "comment"}, "\"start\"");
    const float heading = number(start, "heading", 0.f, "\"start\"");
    // A missing "at" is passed on as null, which place() refuses with its usual message. The start
    // is 24 m above the ground unless the recipe says otherwise.
    const glm::vec3 heli =
        place(start.value("at", json()), number(start, "above", 24.f, "\"start\""), "\"start\"");
    if (glm::length(glm::vec2(heli.x, heli.z) - centre_) > kFlightRadius)
        fail("\"start\"", "lies outside the 600 m flight area");
    const float h = glm::radians(heading);
    // Heading 0 points along +z and 90 along +x. At heading 0 right is +x, so mi24Pos lies 30 m
    // towards +x, and the camera 16 m towards -z and 4 m higher than the start.
    const glm::vec3 forward(std::sin(h), 0.f, std::cos(h)), right(std::cos(h), 0.f, -std::sin(h));
    // The values for the placeholders of the MissionBase kit; the briefing's texts and time are
    // added below. Positions are stored as arrays and stay arrays where a placeholder fills a
    // whole string.
    std::map<std::string, json> cast = {
        {"centrePos", json::array({centre_.x, 0, centre_.y})},
        {"corvanePos", vec3(heli)},
        {"mi24Pos", vec3(heli + right * 30.f)},
        {"cameraPos", vec3(heli - forward * 16.f + glm::vec3(0.f, 4.f, 0.f))},
        {"cameraEuler", json::array({20, round2(heading), 0})},
        {"heading", json::array({0, round2(heading), 0})},
        {"objective", recipe.value("objective", std::string())},
    };
    if (!recipe.contains("objective") || !recipe["objective"].is_string() ||
        cast["objective"].get<std::string>().empty())
        fail("\"objective\"", "needs the objective line shown at the start, a non-empty string");
    // The briefing before play: the mission's name and setting, what loses it besides being
    // shot down, and the time a win earns its time star within.
    for (const char* key : {"name", "setting", "loses", "objective"})
        if (recipe.contains(key) &&
            (!recipe[key].is_string() || recipe[key].get<std::string>().size() > kMaxText))
            fail(std::string("\"") + key + "\"",
                 "must be a string of at most " + std::to_string(kMaxText) + " characters");
    const float par = number(recipe, "parTime", 120.f, "\"parTime\"");
    if (!(par > 0.f && par <= 3600.f)) fail("\"parTime\"", "must be seconds between 0 and 3600");
    // These three may be left out and are then empty strings. They still need an entry, because a
    // placeholder without a value makes instantiate() throw.
    cast["missionName"] = recipe.value("name", std::string());
    cast["setting"] = recipe.value("setting", std::string());
    cast["loses"] = recipe.value("loses", std::string());
    cast["parTime"] = par;
    const Kit& base = kits_.get("MissionBase");
    // instantiate() returns a fresh array, so its objects can be moved out without touching the
    // stored kit.
    for (json& o : KitLibrary::instantiate(base, cast)) {
        // Claiming the kit's own names keeps points, routes and objects added later from using
        // them again.
        if (o.contains("name")) claimName(o["name"].get<std::string>(), "kit MissionBase");
        objects.push_back(std::move(o));
    }
    // Scattered props stay 40 m plus their own clearance from the start. The spot at mi24Pos, 30 m
    // to the side, lies within this circle.
    obstacles_.push_back({{heli.x, heli.z}, 40.f});
    if (recipe.contains("sceneryJet")) {
        if (!recipe["sceneryJet"].is_boolean()) fail("\"sceneryJet\"", "must be true or false");
        // The kit gets no values at all, so a placeholder in it would throw.
        if (recipe["sceneryJet"].get<bool>())
            for (json& o : KitLibrary::instantiate(kits_.get("SceneryJet"), {})) {
                if (o.contains("name")) claimName(o["name"].get<std::string>(), "kit SceneryJet");
                objects.push_back(std::move(o));
            }
    }

    // Points and routes come before the objects, because addObject looks up references to them in
    // points_ and routes_. In the other order each such reference would be reported as unknown.
    if (recipe.contains("points")) addPoints(recipe["points"], objects);
    if (recipe.contains("routes")) addRoutes(recipe["routes"], objects);
    const json& list = recipe.value("objects", json::array());
    if (!list.is_array() || list.size() > kMaxObjects)
        fail("\"objects\"",
             "must be an array of at most " + std::to_string(kMaxObjects) + " entries");
    for (size_t i = 0; i < list.size(); ++i)
        addObject(list[i], "objects[" + std::to_string(i) + "]", objects);
    const json& scatter = recipe.value("scatter", json::array());
    if (!scatter.is_array() || scatter.size() > kMaxScatterGroups)
        fail("\"scatter\"",
             "must be an array of at most " + std::to_string(kMaxScatterGroups) + " entries");
    // All the props are counted before any is placed: a recipe over the limit costs nothing.
    double scattered = 0;
    // A count that is not a number or is above the limit for one group is left out of the sum;
    // addScatter refuses it later and names the group.
    for (const json& group : scatter)
        if (group.is_object() && group.contains("count") && group["count"].is_number() &&
            group["count"].get<double>() <= kMaxScatterCount)
            scattered += group["count"].get<double>();
    if (scattered > kMaxScattered)
        fail("\"scatter\"",
             "more than " + std::to_string(kMaxScattered) + " props in all; lower the counts");
    // Each group has a seed of its own, so that two groups with the same settings do not try the
    // same spots. With seed 1 the groups get 131, 132, 133 and so on.
    for (size_t i = 0; i < scatter.size(); ++i)
        addScatter(scatter[i], seed * 131u + static_cast<unsigned>(i),
                   "scatter[" + std::to_string(i) + "]", objects);
    return {{"comment",
             "Generated by the build from a mission recipe (content/missions/); edit the recipe."},
            {"objects", objects}};
}

}  // namespace missionscene
