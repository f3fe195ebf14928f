// The cost of the frame loop, of spawning and removing copies, and of tag lookups.
//   Frame/ours       one frame over N objects with one trivial script each
//   Frame/baseline   the same number of virtual calls on a plain vector of scripts, five
//                    times (the frame's script phases): the floor any frame loop pays
//   Spawn/ours       spawning a three-component template into a world of 10,000 objects
//   Remove/ours      removing such a copy (the removal and the end-of-phase flush)
//                    (both timed per batch of 500; per_op is the time of one)
//   Spawn/baseline   building the same object by hand (createObject + addComponent)
//   FindWithTag/ours/N        first active object of a tag that 10 of N objects carry
//   FindWithTag/baseline/N    the same by scanning every object
// Run with --benchmark_repetitions=10 --benchmark_report_aggregates_only=true for medians.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/world/ComponentRegistry.h"
#include "platform/world/World.h"

using namespace platform;

namespace {

class Spinner : public Script {
    CORVANE_COMPONENT(Spinner)
  public:
    float angle = 0.f;
    float speed = 90.f;
    void describe(Fields& f) override {
        f("angle", angle);
        f("speed", speed);
    }
    void onUpdate() override { angle += speed * time().deltaTime; }
};

class Marker : public Component {
    CORVANE_COMPONENT(Marker)
  public:
    Ref<Object> target;
    int value = 3;
    void describe(Fields& f) override {
        f("target", target);
        f("value", value);
    }
};

class Pulse : public Script {
    CORVANE_COMPONENT(Pulse)
  public:
    float phase = 0.f;
    void describe(Fields& f) override { f("phase", phase); }
};

ComponentRegistry& registry() {
    static ComponentRegistry r = [] {
        ComponentRegistry x;
        x.add<Spinner>();
        x.add<Marker>();
        x.add<Pulse>();
        return x;
    }();
    return r;
}

void fill(World& w, int n) {
    for (int i = 0; i < n; ++i) w.createObject("Obj" + std::to_string(i)).addComponent<Spinner>();
}

void BM_Frame_ours(benchmark::State& state) {
    World w;
    w.setRegistry(&registry());
    const int n = static_cast<int>(state.range(0));
    fill(w, n);
    w.runCreationSteps();
    w.frame(1.f / 60.f);  // first-frame steps out of the way
    for (auto _ : state) w.frame(1.f / 60.f);
    // Seconds per object and frame (printed with an SI suffix: "20n" is 20 ns).
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame_ours)->Name("Frame/ours")->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Frame_baseline(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Spinner>> scripts;
    for (int i = 0; i < n; ++i) scripts.push_back(std::make_unique<Spinner>());
    std::vector<Script*> order;
    for (auto& s : scripts) order.push_back(s.get());
    for (auto _ : state) {
        // Start, physics (about one step a frame at 60 fps), frame, late, GUI.
        for (Script* s : order) s->onStart();
        for (Script* s : order) s->onFixedUpdate();
        for (Script* s : order) {
            auto* sp = static_cast<Spinner*>(s);
            sp->angle += sp->speed * (1.f / 60.f);  // onUpdate without a world to ask the time
        }
        for (Script* s : order) s->onLateUpdate();
        for (Script* s : order) s->onGui();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Frame_baseline)->Name("Frame/baseline")->Arg(10000)->Unit(benchmark::kMicrosecond);

std::unique_ptr<Template> makeTemplate() {
    auto proto = std::make_unique<World>();
    proto->setPrototype(true);
    proto->setRegistry(&registry());
    Object& root = proto->createObject("Shell");
    root.setTag("Projectile");
    root.addComponent<Spinner>();
    root.addComponent<Marker>().target = root.ref();
    root.addComponent<Pulse>();
    return std::make_unique<Template>("Shell", std::move(proto), &root);
}

// Seconds per operation of a batch of n (printed with an SI suffix: "2u" is 2 µs).
benchmark::Counter perOp(int n) {
    return benchmark::Counter(
        n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Spawns and removes in batches so that each operation is timed without the overhead of
// pausing the clock around it.
void BM_SpawnRemove(benchmark::State& state, bool timeSpawn) {
    World w;
    w.setRegistry(&registry());
    fill(w, 10000);
    w.runCreationSteps();
    auto tpl = makeTemplate();
    constexpr int kBatch = 500;
    std::vector<Object*> batch(kBatch);
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            batch[static_cast<size_t>(i)] = &w.spawn(*tpl, Vec3(0.f), identityQuat());
        const auto t1 = Clock::now();
        for (Object* o : batch) w.remove(*o);
        w.flushRemovals();
        const auto t2 = Clock::now();
        const auto d = timeSpawn ? t1 - t0 : t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(d).count());
        // Let end-of-frame housekeeping (compaction of removed slots) run as in play.
        w.frame(0.f);
    }
    state.counters["per_op"] = perOp(kBatch);
}
void BM_Spawn_ours(benchmark::State& s) {
    BM_SpawnRemove(s, true);
}
void BM_Remove_ours(benchmark::State& s) {
    BM_SpawnRemove(s, false);
}
BENCHMARK(BM_Spawn_ours)->Name("Spawn/ours")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Remove_ours)->Name("Remove/ours")->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Spawn_baseline(benchmark::State& state) {
    World w;
    w.setRegistry(&registry());
    fill(w, 10000);
    w.runCreationSteps();
    constexpr int kBatch = 500;
    std::vector<Object*> batch(kBatch);
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            Object& o = w.createObject("Shell(Clone)");
            o.setTag("Projectile");
            o.addComponent<Spinner>();
            o.addComponent<Marker>().target = o.ref();
            o.addComponent<Pulse>();
            batch[static_cast<size_t>(i)] = &o;
        }
        const auto t1 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        for (Object* o : batch) w.remove(*o);
        w.flushRemovals();
        w.frame(0.f);
    }
    state.counters["per_op"] = perOp(kBatch);
}
BENCHMARK(BM_Spawn_baseline)
    ->Name("Spawn/baseline")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// N objects, 10 of them tagged "target" and spread through the scene order, the first
// ones inactive so that the lookup has to look past them.
void tagged(World& w, int n) {
    for (int i = 0; i < n; ++i) {
        Object& o = w.createObject("Obj");
        if (i % (n / 10) == n / 20) o.setTag("target");
    }
    auto all = w.findAllWithTag("target");
    for (size_t i = 0; i + 1 < all.size(); ++i) all[i]->setActive(false);
    w.runCreationSteps();
}

void BM_FindWithTag_ours(benchmark::State& state) {
    World w;
    tagged(w, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(w.findWithTag("target"));
}
BENCHMARK(BM_FindWithTag_ours)->Name("FindWithTag/ours")->Arg(1000)->Arg(10000)->Arg(100000);

void BM_FindWithTag_baseline(benchmark::State& state) {
    World w;
    tagged(w, static_cast<int>(state.range(0)));
    const std::vector<Object*> objects = w.objects();
    const std::string tag = "target";
    for (auto _ : state) {
        Object* found = nullptr;
        for (Object* o : objects)
            if (o->activeInHierarchy() && o->tag() == tag) {
                found = o;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindWithTag_baseline)
    ->Name("FindWithTag/baseline")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000);

void BM_FindAllWithTag_ours(benchmark::State& state) {
    World w;
    tagged(w, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(w.findAllWithTag("target"));
}
BENCHMARK(BM_FindAllWithTag_ours)->Name("FindAllWithTag/ours")->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
