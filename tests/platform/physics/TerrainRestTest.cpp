// Vehicles and wrecks come to rest on the heightfield and stay there: an earlier probe lost
// about one box in 500 through the ground after it had landed.
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "tests/platform/physics/PhysicsTestWorld.h"

namespace platform::test {
namespace {

TEST(TerrainRest, DroppedBoxesStayOnTheHills) {
    PhysicsTestWorld w;
    const Heightmap hm = hills(128, 2.f);
    w.terrain("Hills", hm);
    Random rng(3);
    std::vector<Object*> boxes;
    for (int i = 0; i < 300; ++i) {
        const float x = 20.f + (i % 20) * 11.f, z = 20.f + (i / 20) * 13.f;
        Object& o = w.box("Box", Vec3(x, hm.heightAt(x, z) + rng.range(1.f, 4.f), z),
                          Vec3(rng.range(0.5f, 3.f), rng.range(0.3f, 1.5f), rng.range(0.5f, 4.f)),
                          rng.range(1.f, 3000.f));
        o.transform().setEulerAngles(Vec3(rng.range(0.f, 360.f), rng.range(0.f, 360.f), 0));
        boxes.push_back(&o);
    }
    w.steps(400);
    int sunk = 0;
    for (Object* o : boxes) {
        const Vec3 p = o->transform().position();
        if (p.y < hm.heightAt(p.x, p.z) - 0.05f) ++sunk;
    }
    EXPECT_EQ(sunk, 0);
}

// A terrain whose collider cannot be built is reported to the world, which ends the run,
// instead of being left out while bodies fall through where the ground should be.
TEST(TerrainRest, ATerrainThatCannotBeBuiltIsAContentErrorOfTheWorld) {
    PhysicsTestWorld w;
    w.terrain("Broken", Heightmap(1, 1, 2.f));  // a grid of no cells
    w.box("Box", Vec3(10.f, 20.f, 10.f), Vec3(1.f));
    w.steps(3);
    EXPECT_NE(w.world.contentError().find("Broken"), std::string::npos) << w.world.contentError();
}

}  // namespace
}  // namespace platform::test
