// The Sandbox scene as a player gets it, through the executable: flown by a finger on the
// slider (input script in, world dump out), boats riding the sea, ridges paired for detail
// switching, the counter counting; and its pictures by day and in wireframe.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/PixelProbe.h"
#include "tests/support/RunGame.h"

using nlohmann::json;
using testsupport::Region;

namespace {

const json* objectNamed(const json& dump, const std::string& name) {
    for (const json& o : dump["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

json readDump(const std::string& file) {
    std::ifstream in(file);
    json j;
    if (in) in >> j;
    return j;
}

TEST(Sandbox, AFingerOnTheTopOfTheSliderFliesItForwardWhileTheBoatsRideTheSea) {
    testsupport::ScratchDir dir("sandbox");
    const std::string first = dir.file("first.json"), last = dir.file("last.json");
    // A finger on the top end of the vertical slider at the right edge, held.
    const std::string script =
        dir.file("fly.txt", "f2 touch 1 down 0.95 0.101\nf61 dump " + first + "\n");
    const auto r = testsupport::runGame(
        {"--headless", "--scene", "11", "--frames", "121", "--fixed-dt", "0.0166666667",
         "--data-dir", (dir.path() / "data").string(), "--input", script, "--dump", last},
        dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const json a = readDump(first), b = readDump(last);
    ASSERT_FALSE(a.is_null());
    ASSERT_FALSE(b.is_null());
    EXPECT_EQ(b["scene"]["name"], "Sandbox");
    EXPECT_EQ(b["scene"]["buildIndex"], 11);

    const json* heliA = objectNamed(a, "Corvane");
    const json* heliB = objectNamed(b, "Corvane");
    ASSERT_TRUE(heliA && heliB);
    const double dz = (*heliB)["position"][2].get<double>() - (*heliA)["position"][2].get<double>();
    EXPECT_NEAR(dz, 10.0, 0.2)
        << "one second at the top of the slider: 10 m along the world's forward";
    EXPECT_NEAR((*heliB)["components"]["HelicopterControlScript"]["VSliderValue"].get<double>(),
                -1.0, 1e-6);

    int riding = 0;
    for (const char* boat : {"Boat1", "Boat2", "Boat3"}) {
        const json* ba = objectNamed(a, boat);
        const json* bb = objectNamed(b, boat);
        ASSERT_TRUE(ba && bb) << boat;
        const double ya = (*ba)["position"][1], yb = (*bb)["position"][1];
        EXPECT_LT(std::abs(yb), 1.8) << boat << " floats near the sea level";
        riding += std::abs(yb - ya) > 0.01;
    }
    EXPECT_GE(riding, 2) << "the boats go up and down with the waves";

    // Each ridge: the high piece drives, the other two gave up their scripts.
    for (const char* ridge : {"SandboxRidgeWest", "SandboxRidgeNorth", "SandboxRidgeSouth"}) {
        const json* high = objectNamed(b, std::string(ridge) + "-High");
        const json* medium = objectNamed(b, std::string(ridge) + "-Medium");
        ASSERT_TRUE(high && medium) << ridge;
        ASSERT_TRUE((*high)["components"].contains("TerrainLOD")) << ridge;
        EXPECT_EQ((*high)["components"]["TerrainLOD"]["LOD1"],
                  std::string(ridge) + "-Medium/Ridge_0_0");
        EXPECT_FALSE((*medium)["components"].contains("TerrainLOD")) << ridge;
    }
    const json* counter = objectNamed(b, "FPSCounter");
    ASSERT_TRUE(counter);
    EXPECT_EQ((*counter)["components"]["GuiText"]["text"], "FPS - 60.00");
}

TEST(Sandbox, F9OnTheMainMenuOpensIt) {
    testsupport::ScratchDir dir("sandbox-key");
    const std::string dump = dir.file("dump.json");
    const std::string keys = dir.file("f9.txt", "f10 key F9 down\nf11 key F9 up\n");
    const auto r =
        testsupport::runGame({"--headless", "--scene", "MainMenu", "--frames", "40", "--data-dir",
                              (dir.path() / "data").string(), "--input", keys, "--dump", dump},
                             dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const json d = readDump(dump);
    EXPECT_EQ(d["scene"]["name"], "Sandbox");
    EXPECT_NE(objectNamed(d, "Ocean"), nullptr);
}

int countPixels(const testsupport::Shot& s, Region r,
                const std::function<bool(const platform::Vec3&)>& is) {
    int n = 0;
    for (int y = std::max(0, r.y0); y < std::min(s.h, r.y1); ++y)
        for (int x = std::max(0, r.x0); x < std::min(s.w, r.x1); ++x) n += is(s.at(x, y));
    return n;
}

TEST(Sandbox, ByDayTheSeaAndTheGaugesShowAndF2TurnsTheViewToWireframe) {
    testsupport::ScratchDir dir("sandbox-shot");
    const std::string day = dir.file("day.png"), wire = dir.file("wire.png");
    const std::string data = (dir.path() / "data").string();
    const auto a =
        testsupport::runGame({"--scene", "Sandbox", "--frames", "40", "--fixed-dt", "0.0166666667",
                              "--window", "640x360", "--data-dir", data, "--screenshot", day},
                             dir.path(), true);
    ASSERT_EQ(a.status, 0) << a.err;
    const std::string keys = dir.file("f2.txt", "f20 key F2 down\nf21 key F2 up\n");
    const auto b = testsupport::runGame(
        {"--scene", "Sandbox", "--frames", "40", "--fixed-dt", "0.0166666667", "--window",
         "640x360", "--data-dir", data, "--input", keys, "--screenshot", wire},
        dir.path(), true);
    ASSERT_EQ(b.status, 0) << b.err;
    const testsupport::Shot d = testsupport::loadPng(day), w = testsupport::loadPng(wire);
    ASSERT_EQ(d.w, 640);
    ASSERT_EQ(w.w, 640);

    // The lower middle of the view looks down on open water.
    const platform::Vec3 sea = testsupport::meanColour(d, {200, 40, 440, 110});
    EXPECT_GT(sea.z, sea.x + 30.f) << "blue-green water below the helicopter";
    // The altimeter's gold rim in the top-left corner (the GUI's 128 px, y from the top).
    const auto gold = [](const platform::Vec3& c) {
        return c.x > 180.f && c.y > 140.f && c.z < 130.f;
    };
    EXPECT_GT(countPixels(d, {0, 360 - 128, 128, 360}, gold), 100);
    // The counter's white words at the top right.
    const auto white = [](const platform::Vec3& c) {
        return c.x > 200.f && c.y > 200.f && c.z > 200.f;
    };
    EXPECT_GT(countPixels(d, {440, 320, 640, 360}, white), 20);

    // In wireframe most of the view is the wireframe camera's dark background between edges,
    // and the gauges are still drawn over it.
    const auto dark = [](const platform::Vec3& c) {
        return c.x < 25.f && c.y < 30.f && c.z < 40.f;
    };
    const Region view{140, 40, 560, 300};
    EXPECT_GT(countPixels(w, view, dark), view.area() / 3);
    EXPECT_LT(countPixels(d, view, dark), view.area() / 50);
    EXPECT_GT(countPixels(w, {0, 360 - 128, 128, 360}, gold), 100);
}

}  // namespace
