// Each campaign mission as the game loads it (through the App's own wiring): one flying
// helicopter, the camera and the mission GUI, the targets of its design, every ground
// target and prop standing on the terrain that is hit, props off the roads, everything
// inside the 600 m flight area, and ground that leaves the 20-60 m band free (mostly below
// 12 m, ridges to about 25 m). One row per mission.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "game/enemies/ConvoyTank.h"
#include "game/enemies/DestroyObjects_Script.h"
#include "game/enemies/EnemyHeliAI.h"
#include "game/enemies/SoldiersScript.h"
#include "game/enemies/Tank_APC_Script.h"
#include "game/enemies/Tank_ML_Script.h"
#include "game/enemies/Tank_N1_Script.h"
#include "game/mission/GamePlayGUI.h"
#include "game/mission/MissionObjective.h"
#include "game/scene/AddBuoyancy.h"
#include "platform/assets/Heightmap.h"
#include "platform/render/OceanSurface.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RunGame.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The scene name is also used to open the height file and the terrain recipe, so all three must
// share it. Rows fill the fields by position: a field added or moved here shifts the numbers of
// each row in the list at the end.
struct MissionRow {
    const char* scene;
    int buildIndex;
    // The targets of the mission's design, by kind.
    int tubeTanks, launchers, carriers, convoys, helicopters, structures;
    // Soldiers are counted apart from the targets and stay out of the total, so a soldier tagged
    // as a target fails the test.
    int riflemen, rocketSoldiers;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MissionRow; a failure then shows the scene's name instead of the raw bytes of the row.
void PrintTo(const MissionRow& r, std::ostream* os) {
    *os << r.scene;
}

class CampaignScene : public ::testing::TestWithParam<MissionRow> {};

// Counts components rather than objects, and skips those whose object does not carry the "target"
// tag, so an untagged vehicle of the same kind does not disturb the numbers.
template <class T>
int countTargets(World& world) {
    int n = 0;
    for (T* c : world.findComponents<T>())
        if (c->object().tag() == "target") ++n;
    return n;
}

// Shortest distance on the ground plane from a point to a road's centre line. The point is
// projected on each segment and t held to 0..1, so that past an end the end itself is measured:
// for (13, 4) and the segment (0, 0) to (10, 0), t is 1.3, becomes 1, and the distance is 5. Fewer
// than two points leave 1e9, which reads as far from the road.
float distanceToPolyline(float x, float z, const nlohmann::json& points) {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const float ax = points[i][0], az = points[i][1], bx = points[i + 1][0],
                    bz = points[i + 1][1];
        const float dx = bx - ax, dz = bz - az, len2 = dx * dx + dz * dz;
        // A point given twice in a row makes a segment of no length; t = 0 then measures to that
        // point and avoids dividing by zero.
        float t = len2 > 0.f ? ((x - ax) * dx + (z - az) * dz) / len2 : 0.f;
        t = std::fmax(0.f, std::fmin(1.f, t));
        best = std::fmin(best, std::hypot(x - (ax + dx * t), z - (az + dz * t)));
    }
    return best;
}

}  // namespace

TEST_P(CampaignScene, HoldsItsCastOnItsGround) {
    const MissionRow& row = GetParam();
    GameHarness h(row.scene);
    ASSERT_EQ(h.startStatus(), 0);
    h.frames(2);
    World& w = h.world();

    EXPECT_EQ(h.app().scenes().buildIndex(), row.buildIndex);
    EXPECT_EQ(w.findAllWithTag("Player").size(), 1u) << "one helicopter flies";
    ASSERT_NE(w.find("main_Camera"), nullptr);
    ASSERT_NE(w.findComponent<GamePlayGUI>(), nullptr);
    // This has to be an ASSERT, because the next line reads through the pointer.
    ASSERT_NE(w.findComponent<MissionObjective>(), nullptr);
    EXPECT_FALSE(w.findComponent<MissionObjective>()->text.empty());
    EXPECT_EQ(GamePlayGUI::gameState, PLAY);

    EXPECT_EQ(countTargets<Tank_N1_Script>(w), row.tubeTanks);
    EXPECT_EQ(countTargets<Tank_ML_Script>(w), row.launchers);
    EXPECT_EQ(countTargets<Tank_APC_Script>(w), row.carriers);
    EXPECT_EQ(countTargets<ConvoyTank>(w), row.convoys);
    EXPECT_EQ(countTargets<EnemyHeliAI>(w), row.helicopters);
    EXPECT_EQ(countTargets<DestroyObjects_Script>(w), row.structures);
    // The sum closes the gap the counts by kind leave: a tagged object with none of these scripts
    // makes the tag count larger than the total. Mission8 expects 3 + 4 + 4 + 2 + 1 + 2 = 16.
    const int total = row.tubeTanks + row.launchers + row.carriers + row.convoys + row.helicopters +
                      row.structures;
    EXPECT_EQ(static_cast<int>(w.findAllWithTag("target").size()), total)
        << "nothing else is a target";
    int riflemen = 0, rocketSoldiers = 0;
    // The conditional picks one of the two counters itself, not a copy, so the increment lands on
    // it. Soldiers are told apart by object name, and any name without "RocketGun" counts as a
    // rifleman.
    for (SoldiersScript* s : w.findComponents<SoldiersScript>())
        (s->object().name().find("RocketGun") != std::string::npos ? rocketSoldiers : riflemen)++;
    EXPECT_EQ(riflemen, row.riflemen);
    EXPECT_EQ(rocketSoldiers, row.rocketSoldiers);

    // The ground as the collider holds it.
    Heightmap map;
    std::string error;
    ASSERT_TRUE(
        map.load(std::string(CORVANE_ASSET_DIR) + "/terrain/" + row.scene + ".height", error))
        << error;
    const Vec3 corner = w.find("Terrain")->transform().position();
    // The map is read from the terrain's corner, so world positions are shifted first: with the
    // corner at x = -700, world x = -100 is read at 600.
    auto ground = [&](float x, float z) { return map.heightAt(x - corner.x, z - corner.z); };
    const Vec3 centre = w.find("FlightAreaCenter")->transform().position();
    // Height is left out, so a helicopter is judged by the spot it flies over.
    auto inArea = [&](const Vec3& p) {
        return std::hypot(p.x - centre.x, p.z - centre.z) <= 600.f;
    };

    for (Object* t : w.findAllWithTag("target")) {
        const Vec3 p = t->transform().position();
        EXPECT_TRUE(inArea(p)) << t->name();
        if (t->getComponent<EnemyHeliAI>()) {
            EXPECT_GE(p.y - ground(p.x, p.z), 20.f) << t->name() << " flies in the band";
        } else if (t->getComponent<AddBuoyancy>()) {
            // A boat rides the sea, over ground well under the water.
            const Object* sea = w.find("Ocean");
            ASSERT_NE(sea, nullptr) << t->name() << " floats on the mission's sea";
            EXPECT_NEAR(p.y, sea->getComponent<OceanSurface>()->heightAt(p), 1.f)
                << t->name() << " rides the waves";
            EXPECT_LT(ground(p.x, p.z), -3.f) << t->name() << " is out on open water";
        } else {
            // Convoy vehicles have driven a frame or two along their road.
            EXPECT_NEAR(p.y, ground(p.x, p.z), 0.6f) << t->name() << " stands on the ground";
        }
    }
    const nlohmann::json terrainRecipe = nlohmann::json::parse(
        testsupport::slurp(fs::path(CORVANE_TEST_DIR) / "../../../content/terrain" /
                           (std::string(row.scene) + ".json")));
    int props = 0;
    // Props are known by how their names begin; objects with a parent are passed over.
    for (Object* o : w.objects()) {
        const std::string& n = o->name();
        if (o->transform().parent() ||
            !(n.rfind("Tree", 0) == 0 || n.rfind("Rock", 0) == 0 || n.rfind("Bush", 0) == 0))
            continue;
        ++props;
        const Vec3 p = o->transform().position();
        EXPECT_NEAR(p.y, ground(p.x, p.z), 0.05f) << n;
        EXPECT_TRUE(inArea(p)) << n;
        // A recipe without roads gives an empty list and no check. The distance runs from the
        // centre line, so a road 8 m wide keeps props more than 6 m from it.
        for (const auto& road : terrainRecipe.value("roads", nlohmann::json::array()))
            EXPECT_GT(distanceToPolyline(p.x, p.z, road["points"]),
                      road["width"].get<float>() / 2.f + 2.f)
                << n << " on a road";
    }
    EXPECT_GT(props, 30) << "the mission has props of its own";

    int samples = 0, low = 0;
    float highest = -1e9f;
    for (float z = -600.f; z <= 600.f; z += 10.f)
        for (float x = -600.f; x <= 600.f; x += 10.f) {
            // The square grid is cut to the flight circle. The centre point is always inside, so
            // the share below never divides by zero.
            if (std::hypot(x, z) > 600.f) continue;
            const float y = ground(centre.x + x, centre.z + z);
            ++samples;
            if (y < 12.f) ++low;
            // Heights are taken every 10 m, so a narrow peak between two samples can go unseen.
            highest = std::fmax(highest, y);
        }
    EXPECT_GE(static_cast<float>(low) / static_cast<float>(samples), 0.85f) << "mostly below 12 m";
    EXPECT_LE(highest, 30.f) << "ridges of about 25 m at most inside the area";
    EXPECT_GE(highest, 18.f) << "a few ridges to fly around";
}

// The scene name becomes the end of the test's name, so it must be unique among the rows and hold
// just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Missions, CampaignScene,
    ::testing::Values(
        // scene, index, tube, launcher, carrier, convoy, heli, structure, rifle, rocket
        MissionRow{"Mission2", 2, 2, 0, 3, 0, 0, 2, 4, 2},
        MissionRow{"Mission3", 3, 0, 1, 0, 3, 0, 0, 0, 0},
        MissionRow{"Mission4", 4, 0, 2, 2, 0, 1, 0, 0, 4},
        // the boats follow the carrier's rules and count with the carriers
        MissionRow{"Mission5", 5, 2, 0, 3, 0, 0, 2, 0, 0},
        MissionRow{"Mission6", 6, 0, 3, 2, 0, 0, 3, 5, 3},
        MissionRow{"Mission7", 7, 2, 0, 0, 2, 1, 0, 0, 0},
        MissionRow{"Mission8", 8, 3, 4, 4, 2, 1, 2, 4, 4}),
    [](const auto& info) { return std::string(info.param.scene); });
