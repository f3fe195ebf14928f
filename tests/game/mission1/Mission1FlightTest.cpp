// Mission 1 as a player starts it: the executable, the real scene, input scripts that hold
// the forward zone or press keys. The world dump tells where the helicopter went and what
// is switched on.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "tests/support/RunGame.h"

using nlohmann::json;
using testsupport::runGame;
using testsupport::ScratchDir;

namespace {

json run(const std::string& script, const std::vector<std::string>& extra) {
    ScratchDir dir("m1");
    std::vector<std::string> args{"--headless",
                                  "--scene",
                                  "Mission1",
                                  "--seed",
                                  "3",
                                  "--assets",
                                  CORVANE_ASSET_DIR,
                                  "--data-dir",
                                  (dir.path() / "data").string(),
                                  "--input",
                                  dir.file("input.txt", script.empty() ? "# nothing\n" : script),
                                  "--dump",
                                  dir.file("dump.json")};
    args.insert(args.end(), extra.begin(), extra.end());
    const testsupport::RunResult r = runGame(args, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    return json::parse(testsupport::slurp(dir.path() / "dump.json"), nullptr, false);
}

const json& object(const json& dump, const std::string& path) {
    static const json none;
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return o;
    ADD_FAILURE() << "no object " << path << " in the dump";
    return none;
}

double dist(const json& a, const json& b) {
    double s = 0;
    for (int i = 0; i < 3; ++i)
        s += (a[i].get<double>() - b[i].get<double>()) * (a[i].get<double>() - b[i].get<double>());
    return std::sqrt(s);
}

double yaw(const json& dump) {
    return object(dump, "Corvane")["euler"][1].get<double>();
}

// Signed difference b - a of two angles in degrees, in (-180, 180].
double turn(double a, double b) {
    return std::remainder(b - a, 360.0);
}

}  // namespace

TEST(Mission1, HoldingTheForwardZoneForThreeSecondsFliesAbout120Metres) {
    const json start = run("0 accel 0 -0.5 0\n", {"--frames", "2"});
    const json end =
        run("0 accel 0 -0.5 0\n"
            "f1 touch 1 down 0.11 0.85\n"
            "f181 touch 1 up\n",
            {"--frames", "200"});
    const json& a = object(start, "Corvane");
    const json& b = object(end, "Corvane");
    EXPECT_NEAR(dist(a["position"], b["position"]), 120.0, 3.0);
    EXPECT_NEAR(b["position"][1].get<double>(), 30.0, 1e-3);  // neutral tilt: no climb

    // One helicopter flies, both rotors survive the flight, the fence stays hidden inside.
    EXPECT_FALSE(object(end, "Mi24")["active"].get<bool>());
    EXPECT_TRUE(end["statics"]["Helicopter_Script.main_Rotor_Active"].get<bool>());
    EXPECT_TRUE(end["statics"]["Helicopter_Script.tail_Rotor_Active"].get<bool>());
    EXPECT_FALSE(end["statics"]["Helicopter_Script.moveForward"].get<bool>());
    EXPECT_EQ(end["statics"]["AppLevelData.PlayerHelicopter"], "Corvane");
    // The chase camera follows behind and above.
    const json& cam = object(end, "main_Camera");
    EXPECT_NEAR(cam["position"][1].get<double>() - b["position"][1].get<double>(), 10.0, 0.5);
}

// Keys of an input script go the way of a real keyboard, headless too: W holds a virtual
// finger on the forward zone (40 m/s), the arrows lean the virtual tilt (turns).
TEST(Mission1, ScriptedKeysFlyAndTurnHeadless) {
    const json start = run("", {"--frames", "2"});
    const json forward = run("f1 key W down\nf61 key W up\n", {"--frames", "70"});
    EXPECT_NEAR(dist(object(start, "Corvane")["position"], object(forward, "Corvane")["position"]),
                40.0, 3.0)
        << "one second of W at 40 m/s";
    EXPECT_FALSE(forward["statics"]["Helicopter_Script.moveForward"].get<bool>()) << "W released";

    struct Case {
        const char* key;
        double sign;  // + right, - left
    } cases[] = {{"Left", -1}, {"Right", +1}};
    for (const Case& c : cases) {
        const json end = run(std::string("f1 key ") + c.key + " down\nf61 key " + c.key + " up\n",
                             {"--frames", "70"});
        EXPECT_GT(c.sign * turn(yaw(start), yaw(end)), 5.0) << c.key << " turns the helicopter";
        EXPECT_NEAR(dist(object(start, "Corvane")["position"], object(end, "Corvane")["position"]),
                    0.0, 1e-3)
            << c.key << ": turning in place, no flag held";
    }
}

// The warning fence ahead of the camera is off when the mission starts (the flight model
// leaves it as it is while no flag is held), and the dump says so; the flight model
// switches it on at the edge of the area. The solid ring starts off too.
TEST(Mission1, TheWarningFenceStartsHiddenAndShowsAtTheEdge) {
    const json start = run("", {"--frames", "2"});
    EXPECT_FALSE(object(start, "main_Camera/BlockingFence")["components"]["MeshRenderer"]["enabled"]
                     .get<bool>());
    EXPECT_FALSE(object(start, "FenceRing")["components"]["MeshRenderer"]["enabled"].get<bool>());
    EXPECT_TRUE(object(start, "main_Camera")["components"]["Camera"]["enabled"].get<bool>());
    EXPECT_TRUE(object(start, "Corvane")["components"]["Helicopter_Script"]["enabled"].get<bool>());

    // From 380 m before the centre straight ahead: past the centre and 600 m beyond it
    // after 980 m, 24.5 s at 40 m/s.
    const json edge = run("f1 key W down\n", {"--seconds", "26"});
    const json& heli = object(edge, "Corvane");
    EXPECT_TRUE(heli["components"]["Helicopter_Script"]["ForwardBlock"].get<bool>());
    EXPECT_TRUE(object(edge, "main_Camera/BlockingFence")["components"]["MeshRenderer"]["enabled"]
                    .get<bool>());
    EXPECT_NEAR(dist(heli["position"], json::array({0, 30, 0})), 600.0, 5.0);
}

// With no input at all the helicopter turns only by the start kick of the flight model:
// in the first physics steps after the first frame the rotors' yaw torques do not cancel
// yet (the tail rotor setting still holds the rotor speed of before the first frame). The
// kick fades with the angular drag; after three seconds the heading stays.
TEST(Mission1, AtRestTheHeadingSettlesAfterTheStartKick) {
    const json settled = run("", {"--frames", "180"});
    const json later = run("", {"--frames", "600"});
    EXPECT_NEAR(turn(yaw(settled), yaw(later)), 0.0, 1e-3);
    EXPECT_LT(std::abs(yaw(later)), 0.5) << "a small kick at 60 frames per second";
}
