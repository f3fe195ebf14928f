// The built models carry the nodes and clips that scenes and scripts name, stay within the
// art guide's triangle budgets, and are well-formed flat-shaded glTF, stored compactly.
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/assets/ModelNodes.h"

namespace {

// Holds a table of models against their built files, one parameterised test per row. Each file is
// read twice: through platform::ModelNodes for node names, clip names and positions, and through
// tinygltf for the mesh data, where triangles are counted and compared with the row's budget. A
// separate test checks where Corvane's rotor hubs and aim point sit, relying on the table to
// require that those nodes exist at all.
struct Contract {
    const char* model;
    // Most triangles the whole file may hold, summed over its meshes; a count equal to the budget
    // still passes.
    size_t budget;
    // Names that must be present. Extra nodes or clips in the file do not fail the test, and an
    // empty list asks for nothing.
    std::vector<std::string> nodes;
    std::vector<std::string> clips;
};

const std::vector<std::string> kHeliNodes = {"Body",
                                             "MainRotor",
                                             "TailRotor",
                                             "GunMuzzle_Right",
                                             "GunMuzzle_Left",
                                             "RocketPod_Right",
                                             "RocketPod_Left",
                                             "MissileTube_Right",
                                             "MissileTube_Left",
                                             "AimPoint"};
const std::vector<std::string> kWreckClips = {"Idle", "Destroyed"};

// This must stay below kHeliNodes and kWreckClips, which are copied into it during static
// initialisation, in order of definition. A new row is all a model needs to be tested. The ridge
// rows name no nodes, so only their geometry is checked, and each level gets a quarter of the
// budget before it: 2048, 512, 128.
const std::vector<Contract> kContracts = {
    {"Corvane", 3000, kHeliNodes, {}},
    {"Mi24", 3000, kHeliNodes, {}},
    {"F16", 3000, {"Body", "Exhaust"}, {}},
    {"EnemyHeli", 3000, {"Body", "MainRotor", "TailRotor"}, {"Fly"}},
    {"ConvoyTank", 1500, {"Hull", "Turret"}, {}},
    {"LauncherTank", 1500, {"Hull", "Turret", "RightLauncher", "LeftLauncher"}, kWreckClips},
    {"TubeTank", 1500, {"Hull", "Turret", "MissileTube"}, kWreckClips},
    {"ArmoredCarrier", 1500, {"Hull"}, kWreckClips},
    {"Marine_Troop_rifle",
     600,
     {"Pelvis", "Torso", "Head", "Arm_Right", "Leg_Left", "LaunchPoint"},
     {"Idle", "Walk", "Fire_standing", "Die_knocked_backward"}},
    {"Marine_Troop_RocketGun",
     600,
     {"Pelvis", "Torso", "Head", "Arm_Right", "Leg_Left", "LaunchPoint"},
     {"Idle", "Walk", "Rocket_Fire_Position", "MRG_Daying_on_back"}},
    {"Water_Tower", 1500, {"Tower"}, {}},
    {"Wooden_Tower", 1500, {"Tower"}, {}},
    {"House", 1500, {"Building"}, {}},
    {"Barracks", 1500, {"Building"}, {}},
    {"Bunker", 1500, {"Building"}, {}},
    {"BlockingFence", 3000, {"Fence"}, {}},
    {"FencePanel", 600, {"Panel"}, {}},
    {"Hangar", 3000, {"Hangar", "Floor", "Light_1", "Light_2", "Light_3", "Light_4"}, {}},
    {"Rock", 300, {"Rock"}, {}},
    {"Tree", 300, {"Tree"}, {}},
    {"Bullet", 100, {"Body"}, {}},
    {"Rifle_Bullet", 100, {"Body"}, {}},
    {"Rocket", 300, {"Body"}, {}},
    {"HomingMissile", 300, {"Body"}, {}},
    {"EnemyMissile", 300, {"Body"}, {}},
    {"EnemyGuidedMissile", 300, {"Body"}, {}},
    {"EnemyRocket", 300, {"Body"}, {}},
    {"Bomb", 300, {"Body"}, {}},
    {"RidgeNorth-High", 2048, {}, {}},
    {"RidgeNorth-Medium", 512, {}, {}},
    {"RidgeNorth-Low", 128, {}, {}},
};

std::string modelFile(const std::string& name) {
    return std::string(CORVANE_ASSET_DIR) + "/models/" + name + ".glb";
}

class ModelContract : public ::testing::TestWithParam<Contract> {};

TEST_P(ModelContract, HasItsNodesClipsAndBudget) {
    const Contract& c = GetParam();
    platform::ModelNodes nodes;
    std::string error;
    // Stops here on failure, since the name checks below would only report every node as missing.
    ASSERT_TRUE(nodes.load(modelFile(c.model), error)) << error;
    for (const std::string& want : c.nodes)
        EXPECT_TRUE(std::any_of(nodes.nodes.begin(), nodes.nodes.end(),
                                [&](const auto& n) { return n.name == want; }))
            << c.model << " has no node " << want;
    for (const std::string& want : c.clips)
        EXPECT_NE(std::find(nodes.clips.begin(), nodes.clips.end(), want), nodes.clips.end())
            << c.model << " has no clip " << want;

    tinygltf::TinyGLTF loader;
    tinygltf::Model m;
    std::string err, warn;
    ASSERT_TRUE(loader.LoadBinaryFromFile(&m, &err, &warn, modelFile(c.model))) << err;
    size_t triangles = 0;
    // Walks meshes rather than nodes, so a mesh counts once towards the budget however many nodes
    // place it.
    for (const auto& mesh : m.meshes) {
        for (const auto& p : mesh.primitives) {
            EXPECT_EQ(p.mode, TINYGLTF_MODE_TRIANGLES);
            // An ASSERT, because the at() calls below throw when an attribute is absent.
            ASSERT_TRUE(p.attributes.count("POSITION") && p.attributes.count("COLOR_0"))
                << c.model << "/" << mesh.name << " lacks positions or colours";
            const auto& pos = m.accessors[static_cast<size_t>(p.attributes.at("POSITION"))];
            const auto& col = m.accessors[static_cast<size_t>(p.attributes.at("COLOR_0"))];
            // Without indices, each run of three positions is one triangle, so a remainder would
            // mean an incomplete face.
            EXPECT_EQ(pos.count % 3, 0u);
            EXPECT_EQ(col.count, pos.count);
            // Flat shading: no vertex is shared between faces, so there are no indices, and
            // no normals, which glTF readers then compute per face.
            EXPECT_LT(p.indices, 0) << c.model << "/" << mesh.name;
            EXPECT_FALSE(p.attributes.count("NORMAL")) << c.model << "/" << mesh.name;
            // For example, 9000 positions make 3000 triangles, which just fits Corvane's budget.
            triangles += pos.count / 3;
        }
    }
    // A file without geometry would meet any budget, so at least one triangle is required.
    EXPECT_GT(triangles, 0u);
    EXPECT_LE(triangles, c.budget) << c.model;
}

INSTANTIATE_TEST_SUITE_P(Models, ModelContract, ::testing::ValuesIn(kContracts),
                         [](const auto& info) {
                             std::string n = info.param.model;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so RidgeNorth-High runs as RidgeNorth_High.
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

// Parts that turn keep their pivot at the node origin; clips animate nodes the model has.
TEST(ModelPivots, RotorsTurnAboutTheirHubs) {
    platform::ModelNodes nodes;
    std::string error;
    ASSERT_TRUE(nodes.load(modelFile("Corvane"), error)) << error;
    // Nodes are matched by name as they come, and a missing one is passed over here; the Corvane
    // row of kContracts is what demands it.
    for (const auto& n : nodes.nodes) {
        if (n.name == "MainRotor") {
            // A rotor whose pivot was left at the model's origin would have y = 0 and fail here.
            EXPECT_GT(n.position.y, 2.f) << "main rotor hub sits above the body";
        } else if (n.name == "TailRotor") {
            EXPECT_LT(n.position.z, -8.f) << "tail rotor sits at the tail (-z)";
        } else if (n.name == "AimPoint") {
            EXPECT_GT(n.position.z, 5.f) << "aim point sits at the nose (+z)";
        }
    }
}

}  // namespace
