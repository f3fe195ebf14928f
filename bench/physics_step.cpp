// The physics layer against Bullet alone, side by side in one run:
//   PhysicsStep/ours vs /baseline: a 256 x 256 heightfield with 500 dynamic boxes, one step
//     per iteration (the same 300 steps from the same start in both: falling, landing,
//     resting). The ratio ours/baseline is printed as a counter.
//   RayCast/ours: 1,000 ray casts per iteration against that world, time per cast.
//   ContactPairs/ours vs /baseline: 200 boxes resting on a ground box (200 touching pairs),
//     each with a script told about its contacts; the difference per pair is the cost of
//     finding and delivering contact events.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Heightmap.h"
#include "platform/assets/Resources.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/world/World.h"

using namespace platform;

namespace {

// Two scenes, boxes falling on terrain and boxes resting on a slab, are each built twice: once
// through World and PhysicsWorld, once as a BulletWorld. Both are advanced by kDt a step, and
// timed() measures only the step or the ray casts, leaving the building out. report() turns the
// seconds into a cost per item and stores them in gSeconds under the benchmark's name. The "ours"
// runs look up their baseline there, so the baselines have to run first.
constexpr int kBoxes = 500;
// The boxes fall and then settle, so the cost of a step changes along the run. A fixed count makes
// both sides time the same stretch, 300 x 0.02 s = 6 s of simulation.
constexpr int kSteps = 300;
constexpr float kDt = 0.02f;
const char* kTerrain = "Fixtures/Hills";

std::map<std::string, double> gSeconds;  // per benchmark name, for the ratios

Heightmap loadTerrain() {
    Heightmap hm;
    std::string err;
    if (!hm.load(std::string(CORVANE_ASSET_DIR) + "/terrain/" + kTerrain + ".height", err))
        std::fprintf(stderr, "%s\n", err.c_str());
    return hm;
}

std::vector<Vec3> boxPositions(const Heightmap& hm) {
    std::vector<Vec3> out;
    const int side = 23;  // 23 x 22 grid over the middle of the terrain
    for (int i = 0; i < kBoxes; ++i) {
        const float x = 100.f + (i % side) * 12.f, z = 100.f + (i / side) * 12.f;
        // Starting heights are staggered from 1.5 to 4.5 above the ground, so the boxes do not all
        // land in the same step. Box 30 is in column 7, row 1: x = 184, z = 112, and 2.5 above the
        // terrain.
        out.emplace_back(x, hm.heightAt(x, z) + 1.5f + (i % 7) * 0.5f, z);
    }
    return out;
}

struct OurWorld {
    World world;
    Resources resources{CORVANE_ASSET_DIR};
    std::unique_ptr<PhysicsWorld> physics;
    explicit OurWorld(const Heightmap& hm, bool boxes = true) {
        world.setService<Resources>(&resources);
        physics = std::make_unique<PhysicsWorld>(world);
        world.runCreationSteps();
        Object& t = world.createObject("Terrain");
        t.setTag("Terrain");
        t.addComponent<TerrainCollider>().setHeightfield(kTerrain);
        if (!boxes) return;
        for (const Vec3& p : boxPositions(hm)) {
            Object& o = world.createObject("Box");
            o.transform().setPosition(p);
            o.addComponent<BoxCollider>();
            o.addComponent<RigidBody>();
        }
    }
    // The physics member is declared last and so destroyed first. Clearing the world here removes
    // the bodies and colliders while the physics they belong to still exists.
    ~OurWorld() { world.clear(); }
};

// The same world as Bullet alone: same solver, shapes, margins, flags and masses.
struct BulletWorld {
    // The order of these members matters: the dispatcher is built from the config, and the
    // dynamics world from all four before it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    // Bullet's heightfield shape keeps a pointer to the samples instead of copying them, so they
    // are held here and must not be resized once the shape is made.
    std::vector<float> heights;

    btRigidBody& add(btCollisionShape* shape, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        // Mass 0 makes a static body in Bullet, and its inertia stays zero.
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody& b = *bodies.back();
        // There is no motion state to supply a position, so it is set here, before the body is
        // added and its bounds enter the broadphase.
        b.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        b.setFriction(0.6f);
        dynamics.addRigidBody(&b);
        return b;
    }
    // Takes half extents, as btBoxShape does: 0.5 on each axis is a box of side 1.
    btRigidBody& addBox(const btVector3& half, float mass, const btVector3& at) {
        shapes.push_back(std::make_unique<btBoxShape>(half));
        btRigidBody& b = add(shapes.back().get(), mass, at);
        if (mass > 0) {
            // Continuous collision starts when a box moves more than its half width in one step:
            // 0.5 in 0.02 s, or 25 units a second. The swept sphere, radius 0.4, stays inside the
            // box.
            b.setCcdMotionThreshold(half.x());
            b.setCcdSweptSphereRadius(half.x() * 0.8f);
        }
        return b;
    }
    explicit BulletWorld(const Heightmap* hm) {
        dynamics.setGravity(btVector3(0, -9.81f, 0));
        // Bounds of sleeping bodies are then not recomputed every step.
        dynamics.setForceUpdateAllAabbs(false);
        // Without a heightmap the world starts empty, and the caller adds its own ground.
        if (!hm) return;
        heights = hm->heights();
        const float lo = hm->minHeight(), hi = hm->maxHeight();
        auto terrain = std::make_unique<btHeightfieldTerrainShape>(
            hm->countX(), hm->countZ(), heights.data(), 1.f, lo, hi, 1, PHY_FLOAT, true);
        terrain->setLocalScaling(btVector3(hm->cellSize(), 1, hm->cellSize()));
        shapes.push_back(std::move(terrain));
        // Bullet centres a heightfield on the middle of its bounds, so the body is shifted by half
        // the size and the mean of the height limits. With limits 10 and 50 it sits at 30, and a
        // sample of 10, at -20 in the shape, comes out at 10 again.
        add(shapes.back().get(), 0,
            btVector3(hm->sizeX() * 0.5f, (lo + hi) * 0.5f, hm->sizeZ() * 0.5f));
        for (const Vec3& p : boxPositions(*hm))
            addBox(btVector3(0.5f, 0.5f, 0.5f), 1, btVector3(p.x, p.y, p.z));
    }
    // With 0 substeps Bullet runs exactly one step of the given length and carries no time over to
    // the next call.
    void step() { dynamics.stepSimulation(kDt, 0, kDt); }
};

void report(benchmark::State& state, const std::string& name, double seconds, int perIteration) {
    gSeconds[name] = seconds;
    // For example, 0.5 s over 500 iterations of 200 pairs gives 5 us per pair.
    state.counters["us_per_item"] = seconds * 1e6 / (double(state.iterations()) * perIteration);
}

// Returns the total seconds spent inside fn over all iterations, leaving out the benchmark loop
// itself.
template <class Fn>
double timed(benchmark::State& state, Fn&& fn) {
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        fn();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    return total;
}

void PhysicsStepOurs(benchmark::State& state) {
    const Heightmap hm = loadTerrain();
    OurWorld w(hm);
    w.physics->physicsStep(kDt);  // builds the shapes: not part of a step
    const double s = timed(state, [&] { w.physics->physicsStep(kDt); });
    report(state, "PhysicsStep/ours", s, 1);
    // A baseline filtered out of the run leaves no entry, and the counter is then omitted.
    // Dividing totals is fair because both sides are registered with kSteps iterations. Above 1
    // means slower than Bullet alone.
    if (gSeconds.count("PhysicsStep/baseline"))
        state.counters["ratio"] = s / gSeconds["PhysicsStep/baseline"];
}

void PhysicsStepBaseline(benchmark::State& state) {
    const Heightmap hm = loadTerrain();
    BulletWorld w(&hm);
    // Matches the untimed first step on the other side, so both time steps 2 to 301.
    w.step();
    const double s = timed(state, [&] { w.step(); });
    report(state, "PhysicsStep/baseline", s, 1);
}

void RayCastOurs(benchmark::State& state) {
    const Heightmap hm = loadTerrain();
    OurWorld w(hm);
    // Two seconds of falling first. The timed loop never steps, so every iteration casts into the
    // same still world.
    for (int i = 0; i < 100; ++i) w.physics->physicsStep(kDt);
    Random rng(7);
    // The fixed seed gives the same rays in every run. They start at height 60 and point down, at
    // most about 35 degrees off the vertical.
    std::vector<std::pair<Vec3, Vec3>> rays;
    for (int i = 0; i < 1000; ++i)
        rays.emplace_back(
            Vec3(rng.range(10.f, 500.f), 60.f, rng.range(10.f, 500.f)),
            glm::normalize(Vec3(rng.range(-0.5f, 0.5f), -1.f, rng.range(-0.5f, 0.5f))));
    int hits = 0;
    const double s = timed(state, [&] {
        for (const auto& [o, d] : rays) {
            RaycastHit hit;
            hits += w.physics->raycast(o, d, hit);
        }
    });
    // Uses the hit count, so the compiler cannot drop the casts.
    benchmark::DoNotOptimize(hits);
    report(state, "RayCast/ours", s, 1000);
}

struct Counter final : Script {
    CORVANE_COMPONENT(Counter)
    int begins = 0;
    // Adds up contact points, not pairs: one box landing on several points counts several times.
    void onContactBegin(const Collision& c) override { begins += int(c.contacts.size()); }
};

constexpr int kPairs = 200;

void ContactPairsOurs(benchmark::State& state) {
    World world;
    PhysicsWorld physics(world);
    world.runCreationSteps();
    Object& g = world.createObject("Ground");
    g.transform().setPosition(Vec3(0, -0.5f, 0));
    // The top of the ground is at y = 0. The baseline passes half of this size for the same slab.
    g.addComponent<BoxCollider>().setSize(Vec3(400, 1, 400));
    for (int i = 0; i < kPairs; ++i) {
        Object& o = world.createObject("Box");
        // A 20 x 10 grid with a spacing of 3 keeps the boxes apart, so each touches only the
        // ground. Box 45 is at x = -15, z = -9.
        o.transform().setPosition(Vec3((i % 20) * 3.f - 30.f, 0.5f, (i / 20) * 3.f - 15.f));
        o.addComponent<BoxCollider>();
        o.addComponent<RigidBody>();
        o.addComponent<Counter>();
    }
    // These 0.4 s, also run by the baseline, let the contacts form before timing starts.
    for (int i = 0; i < 20; ++i) physics.physicsStep(kDt);
    const double s = timed(state, [&] { physics.physicsStep(kDt); });
    report(state, "ContactPairs/ours", s, kPairs);
    // The two totals can be subtracted only because both benchmarks run the same 500 iterations.
    // Change both counts together.
    if (gSeconds.count("ContactPairs/baseline"))
        state.counters["us_per_pair_over_baseline"] =
            (s - gSeconds["ContactPairs/baseline"]) * 1e6 / (double(state.iterations()) * kPairs);
    // The local physics would be destroyed before the world, so the objects are removed while it
    // is still alive.
    world.clear();
}

void ContactPairsBaseline(benchmark::State& state) {
    BulletWorld w(nullptr);
    w.addBox(btVector3(200, 0.5f, 200), 0, btVector3(0, -0.5f, 0));
    for (int i = 0; i < kPairs; ++i)
        w.addBox(btVector3(0.5f, 0.5f, 0.5f), 1,
                 btVector3((i % 20) * 3.f - 30.f, 0.5f, (i / 20) * 3.f - 15.f));
    for (int i = 0; i < 20; ++i) w.step();
    const double s = timed(state, [&] { w.step(); });
    report(state, "ContactPairs/baseline", s, kPairs);
}

}  // namespace

// Benchmarks run in the order they are registered, so each baseline must stay above the one that
// reads its time.
BENCHMARK(PhysicsStepBaseline)
    ->Name("PhysicsStep/baseline")
    ->Iterations(kSteps)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PhysicsStepOurs)
    ->Name("PhysicsStep/ours")
    ->Iterations(kSteps)
    ->Unit(benchmark::kMillisecond);
// No fixed count is needed here: the world stands still, so every iteration does the same work.
BENCHMARK(RayCastOurs)->Name("RayCast/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ContactPairsBaseline)
    ->Name("ContactPairs/baseline")
    ->Iterations(500)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ContactPairsOurs)
    ->Name("ContactPairs/ours")
    ->Iterations(500)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
