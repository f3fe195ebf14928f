// Mission 1 played from its start by its checked-in scripts (touches and tilt only),
// through the executable: the winning one ends in the accomplished dialog after the tap on
// the finish prompt with "Level" 2 stored; the losing one lets the convoy reach the north
// camp, which fails the mission with the helicopter still flying, and stores nothing. The
// same again with the desktop's mouse alone, and with the keyboard alone.
// Regenerate them with the pilot tool after a gameplay change (see the README).
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/ScriptedMission.h"

using testsupport::ScriptedMission;

namespace {

const ScriptedMission kScripts[] = {
    {"Mission1", CORVANE_TEST_DIR "/Mission1-win.txt", 3, ScriptedMission::kCompleted, 2},
    {"Mission1", CORVANE_TEST_DIR "/Mission1-lose.txt", 3, ScriptedMission::kFailed, 1},
    // The desktop's mouse alone: one button on one zone at a time, the right-button lean
    // written as the tilt it gives.
    {"Mission1", CORVANE_TEST_DIR "/Mission1-mouse-win.txt", 3, ScriptedMission::kCompleted, 2,
     ScriptedMission::kMouse},
    {"Mission1", CORVANE_TEST_DIR "/Mission1-mouse-lose.txt", 3, ScriptedMission::kFailed, 1,
     ScriptedMission::kMouse},
    // The keyboard alone: W S V B, the arrows, Return on the finish prompt.
    {"Mission1", CORVANE_TEST_DIR "/Mission1-keys-win.txt", 3, ScriptedMission::kCompleted, 2,
     ScriptedMission::kKeys},
    {"Mission1", CORVANE_TEST_DIR "/Mission1-keys-lose.txt", 3, ScriptedMission::kFailed, 1,
     ScriptedMission::kKeys},
};

class Mission1Scripts : public ::testing::TestWithParam<ScriptedMission> {};

}  // namespace

TEST_P(Mission1Scripts, EndAsExpected) {
    testsupport::expectScriptedOutcome(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Played, Mission1Scripts, ::testing::ValuesIn(kScripts),
                         testsupport::scriptedMissionName);

// The solid ring at the edge shows only while something touches it: the gun rounds of the
// winning flight that strike it go at once, and with them the ring, though the helicopter
// never comes near the edge.
TEST(Mission1Scripts, TheRingHidesAgainOnceTheRoundsThatStruckItAreGone) {
    for (const char* frames : {"800", "1500"}) {
        SCOPED_TRACE(std::string("frame ") + frames);
        testsupport::ScratchDir dir("ring");
        const std::string dump = (dir.path() / "at.json").string();
        const testsupport::RunResult r = testsupport::runGame(
            {"--headless", "--scene", "Mission1", "--seed", "3", "--fixed-dt", "0.0166667",
             "--window", "1280x720", "--assets", CORVANE_ASSET_DIR, "--data-dir",
             (dir.path() / "data").string(), "--input", CORVANE_TEST_DIR "/Mission1-win.txt",
             "--frames", frames, "--dump", dump},
            dir.path());
        ASSERT_EQ(r.status, 0) << r.err;
        const nlohmann::json d = nlohmann::json::parse(testsupport::slurp(dump), nullptr, false);
        ASSERT_FALSE(d.is_discarded());
        const nlohmann::json* ring = nullptr;
        const nlohmann::json* heli = nullptr;
        for (const nlohmann::json& o : d["objects"]) {
            if (o["path"] == "FenceRing") ring = &o;
            if (o["path"] == "Corvane") heli = &o;
        }
        ASSERT_NE(ring, nullptr);
        ASSERT_NE(heli, nullptr);
        const double x = (*heli)["position"][0].get<double>(),
                     z = (*heli)["position"][2].get<double>();
        EXPECT_LT(std::hypot(x, z), 500.0) << "far from the edge";
        EXPECT_FALSE((*ring)["components"]["MeshRenderer"]["enabled"].get<bool>());
    }
}
