// The scenery jet of Mission 1 through the executable: it leaves its place at the west
// end of the map for "F16Pos1" at the east end, 3600 m away, level and straight at
// 450.5 m/s, and vanishes there, about 8 s into the mission.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/RunGame.h"

using nlohmann::json;
using testsupport::runGame;
using testsupport::ScratchDir;

namespace {

const json* jet(const json& dump) {
    for (const json& o : dump["objects"])
        if (o["name"] == "F16") return &o;
    return nullptr;
}

}  // namespace

TEST(Mission1SceneryJet, CrossesTheMapToItsPointAndVanishesThere) {
    ScratchDir dir("jet");
    // Dumps before frames 30 and 420 (30 and 420 frames of 1/60 s have run), and at 9 s.
    const std::string script = "f30 dump " + dir.file("a.json") + "\nf420 dump " +
                               dir.file("b.json") + "\n" + "9.0 dump " + dir.file("c.json") + "\n";
    const auto r =
        runGame({"--headless", "--scene", "Mission1", "--seed", "3", "--assets", CORVANE_ASSET_DIR,
                 "--data-dir", (dir.path() / "data").string(), "--fixed-dt", "0.0166667",
                 "--seconds", "9.1", "--input", dir.file("input.txt", script)},
                dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    struct Case {
        const char* file;
        double seconds;  // of flight
    };
    for (const Case& c : {Case{"a.json", 30 / 60.0}, Case{"b.json", 420 / 60.0}}) {
        const json d = json::parse(testsupport::slurp(dir.path() / c.file));
        const json* f = jet(d);
        ASSERT_NE(f, nullptr) << c.file << ": still flying";
        const double x = -1800.0 + 450.5 * c.seconds;
        EXPECT_NEAR((*f)["position"][0].get<double>(), x, 8.0)
            << c.file << ": one frame of travel at most";
        EXPECT_NEAR((*f)["position"][1].get<double>(), 180.0, 0.01) << c.file;
        EXPECT_NEAR((*f)["position"][2].get<double>(), 400.0, 0.01) << c.file;
    }
    const json gone = json::parse(testsupport::slurp(dir.path() / "c.json"));
    EXPECT_EQ(jet(gone), nullptr) << "removed at its point";
}
