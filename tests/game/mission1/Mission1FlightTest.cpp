// Mission 1 as a player starts it: the executable, the real scene, an input script that
// holds the forward zone. The world dump tells where the helicopter went.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json run(const std::string& script, const std::string& extra = "") {
    const fs::path dir = fs::temp_directory_path() / ("corvane-m1-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "input.txt") << script;
    const std::string cmd = std::string(CORVANE_BINARY) + " --headless --scene Mission1 --seed 3" +
                            " --assets " + CORVANE_ASSET_DIR + " --data-dir " + (dir / "data").string() +
                            " --input " + (dir / "input.txt").string() + " --dump " +
                            (dir / "dump.json").string() + " " + extra + " 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    json d;
    std::ifstream in(dir / "dump.json");
    in >> d;
    fs::remove_all(dir);
    return d;
}

const json* object(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

double dist(const json& a, const json& b) {
    double s = 0;
    for (int i = 0; i < 3; ++i) s += (a[i].get<double>() - b[i].get<double>()) * (a[i].get<double>() - b[i].get<double>());
    return std::sqrt(s);
}

}  // namespace

TEST(Mission1, HoldingTheForwardZoneForThreeSecondsFliesAbout120Metres) {
    const json start = run("0 accel 0 -0.5 0\n", "--frames 2");
    const json end = run(
        "0 accel 0 -0.5 0\n"
        "f1 touch 1 down 0.11 0.85\n"
        "f181 touch 1 up\n",
        "--frames 200");
    const json* a = object(start, "Corvane");
    const json* b = object(end, "Corvane");
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(dist((*a)["position"], (*b)["position"]), 120.0, 3.0);
    EXPECT_NEAR((*b)["position"][1].get<double>(), 30.0, 1e-3);  // neutral tilt: no climb

    // One helicopter flies, both rotors survive the flight, the fence stays hidden inside.
    EXPECT_FALSE((*object(end, "Mi24"))["active"].get<bool>());
    EXPECT_TRUE(end["statics"]["Helicopter_Script.main_Rotor_Active"].get<bool>());
    EXPECT_TRUE(end["statics"]["Helicopter_Script.tail_Rotor_Active"].get<bool>());
    EXPECT_FALSE(end["statics"]["Helicopter_Script.moveForward"].get<bool>());
    EXPECT_EQ(end["statics"]["AppLevelData.PlayerHelicopter"], "Corvane");
    // The chase camera follows behind and above.
    const json* cam = object(end, "main_Camera");
    EXPECT_NEAR((*cam)["position"][1].get<double>() - (*b)["position"][1].get<double>(), 10.0, 0.5);
}
