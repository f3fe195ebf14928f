// Every template and the Mission 1 scene load headless with the engine's own components,
// the scene provides the names the game looks up, and the terrain that is drawn is the
// terrain that is hit.
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "game/GameScripts.h"
#include "platform/app/PlatformComponents.h"
#include "platform/assets/Heightmap.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoader.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/world/ComponentRegistry.h"
#include "platform/world/World.h"

namespace platform {
namespace {

class ContentWorld : public ::testing::Test {
  protected:
    ContentWorld() : resources(CORVANE_ASSET_DIR), loader(resources, registry) {
        registerPlatformComponents(registry);
        registerGameScripts(registry);  // the scene names the game's scripts too
        world.setRegistry(&registry);
        world.setService<Resources>(&resources);
        physics = std::make_unique<PhysicsWorld>(world);
    }
    ~ContentWorld() override {
        world.clear();
        physics.reset();
    }
    ComponentRegistry registry;
    Resources resources;
    SceneLoader loader;
    World world;
    std::unique_ptr<PhysicsWorld> physics;
};

TEST_F(ContentWorld, EveryTemplateLoads) {
    const auto dir = std::filesystem::path(CORVANE_ASSET_DIR) / "templates";
    size_t count = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.path().extension() != ".json") continue;
        std::string error;
        EXPECT_NE(loader.findTemplate(e.path().stem().string(), error), nullptr) << error;
        ++count;
    }
    for (const char* name :
         {"Bullet", "RocketProjectile", "HomingMissilePrefab", "MissilePrefab",
          "GuideMissilePrefab", "RocketPrefab", "Rifle_Bullet", "Bomb", "AlliedJet", "Explosion"}) {
        std::string error;
        EXPECT_NE(loader.findTemplate(name, error), nullptr)
            << "the game spawns \"" << name << "\": " << error;
    }
    EXPECT_GT(count, 0u);
}

TEST_F(ContentWorld, Mission1ProvidesTheNamesTheGameLooksUp) {
    std::string error;
    // Looked up before the creation steps: the helicopter that is not selected deactivates
    // itself in its own, yet its parts are part of the scene's contract all the same.
    ASSERT_TRUE(loader.load("Mission1", world, error)) << error;
    for (const char* path :
         {"main_Camera", "Corvane", "Mi24", "JetStartingPos", "JetEndPos", "F16Pos1", "F16Pos2",
          "FlightAreaCenter", "BlockingFence", "FenceRing", "Corvane/Body/MainRotor",
          "Corvane/Body/TailRotor", "Corvane/Body/GunTurret/GunMuzzle_Right",
          "Corvane/Body/RocketPod_Left", "Mi24/Body/MissileTube_Right", "Mi24/Body/AimPoint",
          "Terrain"})
        EXPECT_NE(world.find(path), nullptr) << "Mission1 lacks " << path;
    EXPECT_EQ(world.find("Corvane")->tag(), "Player");
    EXPECT_EQ(world.find("Mi24")->tag(), "Player");
    EXPECT_EQ(world.find("Terrain")->tag(), "Terrain");
    EXPECT_GE(world.findAllWithTag("target").size(), 5u);
}

// Heights of the terrain mesh at a world point: the triangle of its tile under (x, z).
bool meshHeight(const tinygltf::Model& m, const Vec3& corner, float x, float z, float& out) {
    const float lx = x - corner.x, lz = z - corner.z;
    for (const auto& mesh : m.meshes) {
        const auto& p = mesh.primitives[0];
        const auto& a = m.accessors[static_cast<size_t>(p.attributes.at("POSITION"))];
        if (lx < a.minValues[0] || lx > a.maxValues[0] || lz < a.minValues[2] ||
            lz > a.maxValues[2])
            continue;
        const auto& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
        const unsigned char* base = m.buffers[0].data.data() + v.byteOffset + a.byteOffset;
        for (size_t t = 0; t + 2 < a.count; t += 3) {
            float q[9];
            std::memcpy(q, base + t * 12, 36);
            const float d = (q[5] - q[8]) * (q[0] - q[6]) + (q[6] - q[3]) * (q[2] - q[8]);
            if (std::abs(d) < 1e-9f) continue;
            const float w0 = ((q[5] - q[8]) * (lx - q[6]) + (q[6] - q[3]) * (lz - q[8])) / d;
            const float w1 = ((q[8] - q[2]) * (lx - q[6]) + (q[0] - q[6]) * (lz - q[8])) / d;
            const float w2 = 1.f - w0 - w1;
            if (w0 < -1e-5f || w1 < -1e-5f || w2 < -1e-5f) continue;
            out = corner.y + w0 * q[1] + w1 * q[4] + w2 * q[7];
            return true;
        }
    }
    return false;
}

TEST_F(ContentWorld, RayCastsHitTheRenderedTerrainHeight) {
    std::string error;
    ASSERT_TRUE(loader.load("Mission1", world, error)) << error;
    world.runCreationSteps();
    physics->prepare();
    Object* terrain = world.find("Terrain");
    ASSERT_NE(terrain, nullptr);
    const Vec3 corner = terrain->transform().position();
    tinygltf::TinyGLTF gltf;
    tinygltf::Model mesh;
    std::string err, warn;
    ASSERT_TRUE(gltf.LoadBinaryFromFile(&mesh, &err, &warn,
                                        std::string(CORVANE_ASSET_DIR) + "/models/Mission1.glb"))
        << err;
    Heightmap grid;
    ASSERT_TRUE(grid.load(std::string(CORVANE_ASSET_DIR) + "/terrain/Mission1.height", error))
        << error;
    // Points on both triangles of cells, on cell edges and corners, inside and outside the fence.
    int checked = 0;
    for (float x = -790.f; x <= 790.f; x += 97.3f) {
        for (float z = -785.f; z <= 790.f; z += 83.9f) {
            float drawn = 0.f;
            ASSERT_TRUE(meshHeight(mesh, corner, x, z, drawn))
                << "no terrain triangle under " << x << ", " << z;
            EXPECT_NEAR(drawn, corner.y + grid.heightAt(x - corner.x, z - corner.z), 0.01f)
                << x << ", " << z;
            RaycastHit hit;
            // Other colliders (buildings, vehicles) may stand in the way: ask for the terrain's
            // height where only the terrain is below.
            const Vec3 from(x, 400.f, z);
            if (!physics->raycast(from, Vec3(0, -1, 0), hit, 1000.f)) {
                ADD_FAILURE() << "the ray at " << x << ", " << z << " meets nothing";
                continue;
            }
            if (!hit.object || hit.object->tag() != "Terrain") continue;
            EXPECT_NEAR(hit.point.y, drawn, 0.05f) << x << ", " << z;
            ++checked;
        }
    }
    EXPECT_GT(checked, 200);
}

}  // namespace
}  // namespace platform
