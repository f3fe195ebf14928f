// Fuzz target: a landscape height file. A grid that loads is within the limits, and the
// terrain built from it answers a body's fall and unlimited rays in bounded time; one that
// does not load is refused with its reason.
#include <cmath>

#include "platform/assets/Heightmap.h"
#include "platform/assets/Resources.h"
#include "platform/core/Limits.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/world/World.h"
#include "tests/fuzz/FuzzTarget.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    static const bool made = std::filesystem::create_directories(fuzz::workDir() / "terrain");
    (void)made;
    const auto file = fuzz::workDir() / "terrain" / "Fuzz.height";
    fuzz::writeFile(file, data, size);
    Heightmap hm;
    std::string error;
    if (!hm.load(file.string(), error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (hm.sizeX() > limits::kTerrainExtent || hm.sizeZ() > limits::kTerrainExtent ||
        !(hm.cellSize() >= limits::kTerrainCell) ||
        std::fabs(hm.minHeight()) > limits::kTerrainHeight ||
        std::fabs(hm.maxHeight()) > limits::kTerrainHeight)
        __builtin_trap();
    // Big grids are the reader's to bound, not the physics' to fuzz: keep each run short.
    if (static_cast<size_t>(hm.countX()) * hm.countZ() > 65536) return 0;
    Resources resources(fuzz::workDir().string());
    World world;
    world.setService<Resources>(&resources);
    PhysicsWorld physics(world);
    world.runCreationSteps();
    Object& ground = world.createObject("Terrain");
    ground.addComponent<TerrainCollider>().setHeightfield("Fuzz");
    const Vec3 middle(hm.sizeX() * 0.5f, hm.maxHeight() + 5.f, hm.sizeZ() * 0.5f);
    Object& box = world.createObject("Box");
    box.transform().setPosition(middle);
    box.addComponent<BoxCollider>().setSize(Vec3(1.f));
    box.addComponent<RigidBody>();
    for (int i = 0; i < 5; ++i) world.frame(0.02f);
    if (!world.contentError().empty()) __builtin_trap();  // it loaded, so it builds
    RaycastHit hit;
    physics.raycast(middle + Vec3(0.f, 10.f, 0.f), Vec3(0.f, -1.f, 0.f), hit);
    physics.raycast(Vec3(0.f, hm.maxHeight() + 1.f, 0.f), Vec3(1.f, -0.01f, 1.f), hit);
    world.clear();
    return 0;
}
