// The mission-scene generator as the build runs it: a small recipe on a real terrain recipe
// comes out as a scene whose objects stand on the heights of the terrain's own height file,
// and each kind of broken recipe stops with one line naming the recipe and the fault.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/assets/Heightmap.h"
#include "tests/support/RunGame.h"

using namespace testsupport;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The recipe's inputs, kits and terrain recipes alike, are read from the source tree, three levels
// above the test directory, while the tool is looked up beside the game binary.
const fs::path kSource = fs::path(CORVANE_TEST_DIR) / ".." / ".." / "..";
const fs::path kTool =
    fs::path(CORVANE_BINARY).parent_path() / "tools" / "missionscene" / "missionscene";

// The defaults stand for a run that gave nothing: status -1 matches neither the 0 nor the 1 the
// tests expect, and `scene` stays null unless the tool exited with 0.
struct ToolRun {
    int status = -1;
    std::string err;
    json scene;
};

// Runs the tool through the shell and collects its exit code, its stderr and the scene it wrote.
// The recipe is always stored as Trial.json, which is the name the fault tests look for in the
// message. A second call with the same `dir` uses the same three paths, so read what you need from
// the first result, not from the files.
ToolRun generate(const ScratchDir& dir, const std::string& recipe) {
    const std::string in = dir.file("Trial.json", recipe),
                      out = (dir.path() / "out" / "Trial.json").string();
    const std::string err = (dir.path() / "err").string();
    const std::string cmd =
        kTool.string() + " " + in + " " + (kSource / "content/missions/kits").string() + " " +
        (kSource / "content/terrain").string() + " " + out + " >/dev/null 2>" + err;
    ToolRun r;
    const int ws = std::system(cmd.c_str());
    r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : -1;
    r.err = slurp(err);
    // With exceptions off, a malformed scene becomes a discarded value instead of a throw, so the
    // test can report it through is_discarded().
    if (r.status == 0) r.scene = json::parse(slurp(out), nullptr, false);
    return r;
}

// A whole recipe with one line changed: the start, a route, a rally point, one tank.
std::string recipe(const std::string& objects, const std::string& extra = "") {
    // `objects` lands inside the array and `extra` after its closing bracket, so a non-empty
    // `extra` must start with its own comma.
    return R"({"terrain": "Mission2", "objective": "Trial", "start": {"at": [0, -420], "above": 26},
               "points": {"Rally": [30, 30]},
               "routes": {"Lane": {"points": [[-100, 0], [0, 0], [100, 0], [100, 100]], "above": 10}},
               "objects": [)" +
           objects + "]" + extra + "}";
}

// The first object of that name, or null. The pointer points into `scene` and is good only as long
// as that scene lives; objects without a name are passed over.
const json* named(const json& scene, const std::string& name) {
    for (const json& o : scene["objects"])
        if (o.value("name", "") == name) return &o;
    return nullptr;
}

// Expected heights come from the height file itself, not from the scene under test. Only EXPECT
// can be used here, since ASSERT needs a function returning void.
float groundAt(float x, float z) {
    platform::Heightmap map;
    std::string error;
    EXPECT_TRUE(map.load(std::string(CORVANE_ASSET_DIR) + "/terrain/Mission2.height", error))
        << error;
    // Recipe coordinates have their origin in the middle of the map, the height map's at a corner,
    // hence the shift by half the size: (0, 0) reads the centre of the map.
    return map.heightAt(x + map.sizeX() / 2.f, z + map.sizeZ() / 2.f);
}

}  // namespace

TEST(MissionRecipe, PlacesEveryObjectOnTheTerrainItNames) {
    ScratchDir dir("recipe");
    const ToolRun r =
        generate(dir, recipe(R"({"kit": "TubeTank", "name": "T", "at": [123, -77], "heading": 30},
        {"kit": "EnemyHeli", "name": "H", "at": [-50, 60], "above": 40, "route": "Lane"},
        {"kit": "Rifleman", "at": [35, 35], "rally": "Rally"},
        {"kit": "Crates", "at": [10, 200, 20]})",
                             R"(, "scatter": [{"kit": "Tree", "count": 150, "clear": 10}])"));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_FALSE(r.scene.is_discarded());
    const json* tank = named(r.scene, "T");
    ASSERT_NE(tank, nullptr);
    EXPECT_NEAR((*tank)["position"][1].get<float>(), groundAt(123, -77), 0.01f);
    // The JSON library compares integers and floats by value, so 30 here also matches a 30.0 in
    // the scene.
    EXPECT_EQ((*tank)["euler"], json::array({0, 30, 0}));
    // The path starts with the name the recipe gave, "T", not with the kit's name. The index 3
    // ties this check to the order of components in the kit.
    EXPECT_EQ((*tank)["components"][3]["MissileTube"], "T/Model/Hull/Turret/MissileTube")
        << "its own parts";
    const json* heli = named(r.scene, "H");
    ASSERT_NE(heli, nullptr);
    EXPECT_NEAR((*heli)["position"][1].get<float>(), groundAt(-50, 60) + 40.f, 0.01f);
    EXPECT_EQ((*heli)["components"][3]["Pos4"], "Lane4");
    const json* lane2 = named(r.scene, "Lane2");
    ASSERT_NE(lane2, nullptr) << "a route's points are Lane1 .. Lane4";
    // Lane2 is the route's second point, [0, 0], raised by the route's own "above" of 10.
    EXPECT_NEAR((*lane2)["position"][1].get<float>(), groundAt(0, 0) + 10.f, 0.01f);
    EXPECT_NE(named(r.scene, "Crates1"), nullptr)
        << "an object without a name is named after its kit";
    EXPECT_FLOAT_EQ((*named(r.scene, "Crates1"))["position"][1].get<float>(), 200.f)
        << "[x, y, z] is where it is";

    // The fixed cast stands at the start: the helicopter 26 m over the pad, the camera
    // behind it, and the objective line on its own object.
    const json* corvane = named(r.scene, "Corvane");
    ASSERT_NE(corvane, nullptr);
    EXPECT_NEAR((*corvane)["position"][1].get<float>(), groundAt(0, -420) + 26.f, 0.01f);
    EXPECT_LT((*named(r.scene, "main_Camera"))["position"][2].get<float>(), -420.f);
    EXPECT_EQ((*named(r.scene, "MissionObjective"))["components"][0]["text"], "Trial");

    // Scattered trees stand on the ground, clear of the road, the route and the tank.
    const json road = json::parse(slurp(kSource / "content/terrain/Mission2.json"))["roads"][0];
    // Distance to the nearest segment of the road. The clamp keeps the foot of the perpendicular
    // on the segment: for (0, 0)-(10, 0) and the point (13, 4), t is 1.3, cut to 1, and the
    // distance is 5, measured to the end point.
    auto roadDistance = [&](float x, float z) {
        float best = 1e9f;
        // Written as i + 1 < size because size() is unsigned: size() - 1 would wrap round for an
        // empty list.
        for (size_t i = 0; i + 1 < road["points"].size(); ++i) {
            const float ax = road["points"][i][0], az = road["points"][i][1];
            const float bx = road["points"][i + 1][0], bz = road["points"][i + 1][1];
            const float dx = bx - ax, dz = bz - az;
            const float t =
                std::clamp(((x - ax) * dx + (z - az) * dz) / (dx * dx + dz * dz), 0.f, 1.f);
            best = std::min(best, std::hypot(x - ax - dx * t, z - az - dz * t));
        }
        return best;
    };
    int trees = 0;
    for (const json& o : r.scene["objects"]) {
        if (o.value("model", "") != "Tree") continue;
        ++trees;
        const float x = o["position"][0], y = o["position"][1], z = o["position"][2];
        EXPECT_NEAR(y, groundAt(x, z), 0.01f) << o["name"];
        EXPECT_GE(std::hypot(x - 123.f, z + 77.f), 10.f) << o["name"] << " stands on the tank";
        // Lane's first three points lie on z = 0 from x = -100 to 100, so "clear" 10 makes a strip
        // 10 m to either side of it.
        EXPECT_FALSE(z > -10.f && z < 10.f && x > -100.f && x < 100.f)
            << o["name"] << " stands on the route";
        EXPECT_LE(std::hypot(x, z), 600.f) << o["name"];
        // "clear" counts from the road's edge, not its centre line: a road 8 m wide would need 14
        // m.
        EXPECT_GE(roadDistance(x, z), road["width"].get<float>() / 2.f + 10.f)
            << o["name"] << " stands on the road";
    }
    EXPECT_EQ(trees, 150);

    // The same recipe gives the same scene: the seed alone decides the scatter.
    const ToolRun again =
        generate(dir, recipe(R"({"kit": "TubeTank", "name": "T", "at": [123, -77], "heading": 30},
        {"kit": "EnemyHeli", "name": "H", "at": [-50, 60], "above": 40, "route": "Lane"},
        {"kit": "Rifleman", "at": [35, 35], "rally": "Rally"},
        {"kit": "Crates", "at": [10, 200, 20]})",
                             R"(, "scatter": [{"kit": "Tree", "count": 150, "clear": 10}])"));
    // Parsed values are compared, so layout does not matter. A failed second run leaves a null
    // scene and fails here too.
    EXPECT_EQ(again.scene, r.scene);
}

// `name` becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. `says` is a fragment that must occur in the message, not the whole line.
struct BadRecipe {
    const char* name;
    std::string text;
    const char* says;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadRecipe; without it a failure would show the struct's raw bytes.
void PrintTo(const BadRecipe& b, std::ostream* os) {
    *os << b.name;
}

class MissionRecipeFault : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(MissionRecipeFault, StopsWithTheRecipeAndTheFault) {
    ScratchDir dir("badrecipe");
    const ToolRun r = generate(dir, GetParam().text);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("Trial.json"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
    // Exactly one newline: the message has to end its line and add no second one.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
    EXPECT_FALSE(fs::exists(dir.path() / "out" / "Trial.json")) << "no scene is left for the game";
}

// Some cases hang on their numbers. (500, 500) is 707 m from the centre, though each coordinate
// alone is under 600. 1e39 is valid JSON and fits a double, but exceeds the largest float, about
// 3.4e38. RouteTooShort repeats the "routes" key, so it relies on the later one being used.
INSTANTIATE_TEST_SUITE_P(
    Recipes, MissionRecipeFault,
    ::testing::Values(
        BadRecipe{"NotJson", "{\"terrain\": ", "not valid JSON"},
        BadRecipe{"UnknownKey", recipe("", ", \"weather\": 1"), "unknown key \"weather\""},
        BadRecipe{"NoTerrain",
                  R"({"terrain": "Nowhere", "objective": "x", "start": {"at": [0, 0]}})",
                  "no terrain recipe \"Nowhere\""},
        BadRecipe{"UnknownKit", recipe(R"({"kit": "Tnk", "at": [0, 0]})"),
                  "objects[0]: unknown kit \"Tnk\""},
        BadRecipe{"OutsideTheArea",
                  recipe(R"({"kit": "TubeTank", "name": "Far", "at": [500, 500]})"),
                  "objects[0] (Far): at (500, 500) lies outside the 600 m flight area"},
        BadRecipe{"NoSuchRoute", recipe(R"({"kit": "ConvoyTank", "at": [0, 0], "route": "Road"})"),
                  "no route \"Road\""},
        BadRecipe{"RouteTooShort",
                  recipe(R"({"kit": "ConvoyTank", "at": [0, 0], "route": "Short"})",
                         R"(, "routes": {"Short": {"points": [[0, 0], [9, 9]]}})"),
                  "exactly four points"},
        BadRecipe{"MissingRally", recipe(R"({"kit": "Rifleman", "at": [0, 0]})"),
                  "needs \"rally\""},
        BadRecipe{"UnknownParameter", recipe(R"({"kit": "TubeTank", "at": [0, 0], "speed": 3})"),
                  "unknown key \"speed\""},
        BadRecipe{"TakenName", recipe(R"({"kit": "TubeTank", "name": "Corvane", "at": [0, 0]})"),
                  "the name \"Corvane\" is taken already"},
        BadRecipe{"BadPosition", recipe(R"({"kit": "TubeTank", "at": [0]})"),
                  "\"at\" must be [x, z]"},
        BadRecipe{"PositionPastAFloat", recipe(R"({"kit": "TubeTank", "at": [1e39, 0]})"),
                  "\"at\" must be [x, z]"},
        BadRecipe{"NoObjective", R"({"terrain": "Mission2", "start": {"at": [0, 0]}})",
                  "objective"},
        BadRecipe{"MisspeltSunField",
                  recipe("", R"(, "sun": {"euler": [40, 120, 0], "intensty": 1.2})"),
                  "\"sun\": unknown key \"intensty\""},
        BadRecipe{"MisspeltEnvironmentField", recipe("", R"(, "environment": {"fogStrat": 300})"),
                  "\"environment\": unknown key \"fogStrat\""},
        BadRecipe{"SunColourOfText", recipe("", R"(, "sun": {"color": "orange"})"),
                  "\"color\" must be a colour"},
        BadRecipe{"FogEndOfText", recipe("", R"(, "environment": {"fogEnd": "far"})"),
                  "\"fogEnd\" must be a number"},
        BadRecipe{"ShadowsOfNumber", recipe("", R"(, "sun": {"shadows": 1})"),
                  "\"shadows\" must be true or false"},
        BadRecipe{"CrowdedScatter",
                  recipe("", R"(, "scatter": [{"kit": "Rock", "count": 2000, "spacing": 60}])"),
                  "scatter[0] (Rock): room for"}),
    [](const auto& info) { return std::string(info.param.name); });
