// Mission 1's weapons as a player fires them: the executable, the real scene, an input
// script that holds the gun zone or the key F, and world dumps taken along the way.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/RunGame.h"

using nlohmann::json;
using testsupport::runGame;
using testsupport::ScratchDir;

namespace {

/// Runs Mission 1 with `script` for `frames` frames; dumps at the frames in `dumpAt`.
std::vector<json> run(const std::string& script, int frames, const std::vector<int>& dumpAt) {
    ScratchDir dir("m1w");
    std::string all = script;
    for (int f : dumpAt)
        all += "f" + std::to_string(f) + " dump " +
               (dir.path() / ("d" + std::to_string(f) + ".json")).string() + "\n";
    const testsupport::RunResult r =
        runGame({"--headless", "--scene", "Mission1", "--seed", "3", "--assets", CORVANE_ASSET_DIR,
                 "--data-dir", (dir.path() / "data").string(), "--input",
                 dir.file("input.txt", all), "--frames", std::to_string(frames)},
                dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<json> dumps;
    for (int f : dumpAt)
        dumps.push_back(json::parse(
            testsupport::slurp(dir.path() / ("d" + std::to_string(f) + ".json")), nullptr, false));
    return dumps;
}

std::vector<const json*> named(const json& dump, const std::string& name) {
    std::vector<const json*> out;
    for (const auto& o : dump["objects"])
        if (o["name"] == name) out.push_back(&o);
    return out;
}

}  // namespace

TEST(Mission1Weapons, HoldingTheGunZoneForTwoSecondsFiresFortyBulletsInPairs) {
    // The gun zone's centre, as fractions from the top-left of the 1280 x 720 screen.
    std::vector<int> every;
    for (int f = 1; f <= 125; ++f) every.push_back(f);
    const std::vector<json> dumps =
        run("0 accel 0 -0.5 0\n"
            "f1 touch 2 down 0.92 0.893\n"
            "f121 touch 2 up\n",
            126, every);
    // A copy not yet started has not read its aim point: it was spawned in that frame.
    int total = 0, shots = 0;
    for (const json& d : dumps) {
        int fresh = 0;
        for (const json* b : named(d, "Bullet(Clone)"))
            if ((*b)["components"]["BulletProjectile"]["targetPos"] == json::array({0.0, 0.0, 0.0}))
                ++fresh;
        if (fresh) {
            EXPECT_EQ(fresh, 2) << "frame " << d["frame"];
            ++shots;
        }
        total += fresh;
    }
    EXPECT_GE(total, 38);
    EXPECT_LE(total, 42);
    EXPECT_EQ(total, 2 * shots);
    // The rounds fly to the aim point ahead rather than bursting at the muzzles.
    const json& mid = dumps[9];  // frame 10: the first pair is on its way
    ASSERT_EQ(named(mid, "Bullet(Clone)").size(), 2u);
    EXPECT_LT((*named(mid, "Bullet(Clone)")[0])["position"][1].get<double>(), 29.0);
}

TEST(Mission1Weapons, HoldingFFiresExactlyTwoGuidedMissiles) {
    const std::vector<json> dumps =
        run("0 accel 0 -0.5 0\n"
            "f1 key F down\n"
            "f60 key F up\n",
            61, {60});  // one second in: both in flight, before they reach the carrier ahead
    const json& d = dumps[0];
    EXPECT_EQ(named(d, "HomingMissilePrefab(Clone)").size(), 2u);
    const json* heli = named(d, "Corvane")[0];
    EXPECT_EQ((*heli)["components"]["Helicopter_Weapon_Script"]["GuidedMissileCount"], 0);
    EXPECT_EQ((*heli)["components"]["Helicopter_Weapon_Script"]["HealthValue"], 100.0);
    EXPECT_TRUE(d["statics"]["Helicopter_Script.main_Rotor_Active"]
                    .get<bool>());  // nothing struck the rotor
}

TEST(Mission1Weapons, RocketsFiredInATurnBurstOnTheGroundAheadNotAtThePods) {
    // Flying forward in a left turn with gun and rockets held: every blast is on the field.
    const std::vector<json> dumps =
        run("0 accel 0 -0.5 0\n"
            "f1 key W down\n"
            "f20 key Left down\n"
            "f30 key V down\n"
            "f30 key B down\n",
            151, {150});
    const std::vector<const json*> blasts = named(dumps[0], "Explosion(Clone)");
    EXPECT_GE(blasts.size(), 6u);
    for (const json* e : blasts)
        EXPECT_LT((*e)["position"][1].get<double>(), 15.0) << (*e)["position"];
    const json* heli = named(dumps[0], "Corvane")[0];
    EXPECT_EQ((*heli)["components"]["Helicopter_Weapon_Script"]["HealthValue"], 100.0);
    EXPECT_TRUE(dumps[0]["statics"]["Helicopter_Script.main_Rotor_Active"].get<bool>());
}
