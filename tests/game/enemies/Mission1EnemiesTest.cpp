// Mission 1's enemies through the executable: the gun held on the armoured carrier ahead
// of the pad destroys it (dump and screenshot), and a helicopter hovering within a
// launcher tank's range loses 20 health at every salvo, every 10 s; both launchers turn
// their backs onto the helicopter.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RunGame.h"

using namespace testsupport;
using nlohmann::json;

namespace {

const json* objectNamed(const json& dump, const std::string& name) {
    for (const json& o : dump["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

json readDump(const std::string& file) {
    json j = json::parse(slurp(file), nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << file;
    return j;
}

std::vector<std::string> runArgs(const ScratchDir& dir, const std::string& script,
                                 const std::string& stop) {
    return {"--scene",    "Mission1",
            "--assets",   CORVANE_ASSET_DIR,
            "--data-dir", (dir.path() / "data").string(),
            "--seed",     "3",
            "--fixed-dt", "0.0166667",
            "--seconds",  stop,
            "--input",    dir.file("input.txt", script)};
}

/// Plays `script` headless until `stop` seconds and returns the world dump of the end.
json playToDump(const ScratchDir& dir, const std::string& script, const std::string& stop) {
    const std::string dump = dir.file("end.json");
    std::vector<std::string> args = runArgs(dir, script, stop);
    args.insert(args.end(), {"--headless", "--dump", dump});
    const RunResult r = runGame(args, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    return readDump(dump);
}

}  // namespace

TEST(Mission1Enemies, HoldingTheGunOnTheCarrierAheadOfThePadDestroysIt) {
    ScratchDir dir("apc");
    const json d = playToDump(dir, "0.5 key V down\n", "3");
    ASSERT_FALSE(d.is_discarded());
    const json* apc = objectNamed(d, "ArmoredCarrier2");
    ASSERT_NE(apc, nullptr);
    EXPECT_EQ((*apc)["tag"], "Finish");
    EXPECT_EQ((*apc)["components"]["Tank_APC_Script"]["CollisionsCount"], 14);
    const json* heli = objectNamed(d, "Corvane");
    ASSERT_NE(heli, nullptr);
    const json& targets = (*heli)["components"]["Helicopter_Weapon_Script"]["TargetObjects"];
    EXPECT_EQ(std::count(targets.begin(), targets.end(), "ArmoredCarrier2"), 0);
    EXPECT_EQ(targets.size(), 8u) << "the other targets stay in the list";
    EXPECT_EQ((*heli)["components"]["Helicopter_Weapon_Script"]["No_of_Targets"], 9);
}

TEST(Mission1Enemies, TheCarriersWreckBurnsInTheScreenshot) {
    ScratchDir dir("wreck");
    auto shoot = [&](const std::string& name, const std::string& script) {
        const std::string png = dir.file(name + ".png");
        std::vector<std::string> args = runArgs(dir, script, "4.2");
        args.insert(args.end(), {"--window", "640x360", "--screenshot", png});
        const RunResult r = runGame(args, dir.path(), true);
        EXPECT_EQ(r.status, 0) << r.err;
        return loadPng(png);
    };
    const Shot calm = shoot("calm", "# hover, hands off\n");
    const Shot fired = shoot("fired", "0.5 key V down\n");
    ASSERT_FALSE(calm.empty());
    ASSERT_FALSE(fired.empty());
    // The carrier sits ahead of the helicopter on the centre line, a third of the way down
    // the screen; its fire burns on it and a column of black smoke rises above.
    const Region wreck{calm.w / 2 - 30, calm.h - 125, calm.w / 2 + 30, calm.h - 85};
    const Region smoke{calm.w / 2 - 8, calm.h - 108, calm.w / 2 + 8, calm.h - 90};
    EXPECT_GT(changedPixels(fired, calm, wreck), 150);
    const platform::Vec3 a = meanColour(calm, smoke), b = meanColour(fired, smoke);
    EXPECT_LT(b.x + b.y + b.z, a.x + a.y + a.z - 60.f) << "black smoke over the wreck";
}

TEST(Mission1Enemies, HoveringInALaunchersRangeCostsTwentyHealthEveryTenSeconds) {
    ScratchDir dir("hover");
    // Forward for 4 s from the pad: 160 m north, within 250 m of the roadside launcher and
    // out of reach of everything else; then hands off, and the helicopter hovers.
    std::string script = "0.5 key W down\n4.5 key W up\n";
    const float at[] = {9.9f, 14.f, 19.9f, 24.f, 29.9f, 34.f};
    const float health[] = {100.f, 80.f, 80.f, 60.f, 60.f, 40.f};
    for (float t : at)
        script +=
            std::to_string(t) + " dump " + dir.file("at" + std::to_string(t) + ".json") + "\n";
    std::vector<std::string> args = runArgs(dir, script, "34.1");
    args.push_back("--headless");
    const RunResult r = runGame(args, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    for (size_t i = 0; i < std::size(at); ++i) {
        SCOPED_TRACE(at[i]);
        const json d = readDump(dir.file("at" + std::to_string(at[i]) + ".json"));
        const json* heli = objectNamed(d, "Corvane");
        ASSERT_NE(heli, nullptr);
        EXPECT_EQ((*heli)["components"]["Helicopter_Weapon_Script"]["HealthValue"], health[i]);
        EXPECT_NEAR((*heli)["position"][2].get<float>(), -220.f, 5.f)
            << "it hovers where it stopped";
    }
}

TEST(Mission1Enemies, BothLaunchersTurnTheirBacksOntoTheHelicopter) {
    // They stand at headings of 200 and 240 degrees; within 5 s each has swung round to
    // look away from the helicopter hovering over the pad, its launchers towards it.
    ScratchDir dir("launchers");
    const json d = playToDump(dir, "# hover, hands off\n", "5");
    ASSERT_FALSE(d.is_discarded());
    const json* heli = objectNamed(d, "Corvane");
    ASSERT_NE(heli, nullptr);
    for (const char* name : {"LauncherTank1", "LauncherTank2"}) {
        SCOPED_TRACE(name);
        const json* tank = objectNamed(d, name);
        ASSERT_NE(tank, nullptr);
        const float dx = (*tank)["position"][0].get<float>() - (*heli)["position"][0].get<float>();
        const float dz = (*tank)["position"][2].get<float>() - (*heli)["position"][2].get<float>();
        const float wanted = glm::degrees(std::atan2(dx, dz));
        const float heading = (*tank)["euler"][1].get<float>();
        EXPECT_LT(std::fabs(platform::deltaAngle(heading, wanted)), 5.f)
            << "heading " << heading << ", wanted " << wanted;
        EXPECT_NEAR(platform::deltaAngle(0.f, (*tank)["euler"][0].get<float>()), 0.f, 0.5f)
            << "level";
    }
}
