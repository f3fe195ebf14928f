#pragma once
// A small world with physics for the tests: objects with bodies and colliders in one line,
// a script that records what it is told, and a heightfield written to a scratch folder.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Heightmap.h"
#include "platform/assets/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/world/World.h"

namespace platform::test {

struct Recorder final : Script {
    CORVANE_COMPONENT(Recorder)
    struct Entry {
        std::string what;   // "begin", "end", "enter", "exit"
        std::string other;  // the other object's name
        size_t contacts = 0;
        Vec3 normal{0.f};
    };
    std::vector<Entry> log;
    bool removeSelfOnBegin = false;
    bool removeOtherOnBegin = false;
    /// Also told each entry: a log that outlives the recorder's object.
    std::function<void(const Entry&)> onEvent;

    void onContactBegin(const Collision& c) override {
        add({"begin", c.other ? c.other->name() : "?", c.contacts.size(),
             c.contacts.empty() ? Vec3(0.f) : c.contacts[0].normal});
        if (removeSelfOnBegin) world().remove(object());
        if (removeOtherOnBegin && c.other) world().remove(*c.other);
    }
    void onContactEnd(const Collision& c) override {
        add({"end", c.other ? c.other->name() : "?", c.contacts.size(), Vec3(0.f)});
    }
    void onTriggerEnter(Object& o) override { add({"enter", o.name(), 0, Vec3(0.f)}); }
    void onTriggerExit(Object& o) override { add({"exit", o.name(), 0, Vec3(0.f)}); }
    void add(Entry e) {
        if (onEvent) onEvent(e);
        log.push_back(std::move(e));
    }
    size_t count(const std::string& what, const std::string& other = "") const {
        size_t n = 0;
        for (const auto& e : log)
            if (e.what == what && (other.empty() || e.other == other)) ++n;
        return n;
    }
};

class PhysicsTestWorld {
  public:
    PhysicsTestWorld()
        : dir_(std::filesystem::temp_directory_path() /
               ("corvane_physics_" + std::to_string(::getpid()) + "_" +
                std::to_string(++counter()))),
          resources_(dir_.string()) {
        std::filesystem::create_directories(dir_ / "terrain");
        world.setService<Resources>(&resources_);
        physics = std::make_unique<PhysicsWorld>(world);
        world.runCreationSteps();  // from here on components are created as they are added
    }
    ~PhysicsTestWorld() {
        world.clear();
        physics.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // `mass` has no effect when `dynamic` is false, because no body is added then.
    Object& box(const std::string& name, Vec3 pos, Vec3 size, float mass = 1.f,
                bool dynamic = true) {
        Object& o = world.createObject(name);
        o.transform().setPosition(pos);
        o.addComponent<BoxCollider>().setSize(size);
        if (dynamic) o.addComponent<RigidBody>().setMass(mass);
        return o;
    }
    Object& sphere(const std::string& name, Vec3 pos, float radius, bool dynamic = true) {
        Object& o = world.createObject(name);
        o.transform().setPosition(pos);
        o.addComponent<SphereCollider>().setRadius(radius);
        if (dynamic) o.addComponent<RigidBody>();
        return o;
    }
    /// Writes terrain/<name>.height and places a terrain object at `corner`.
    Object& terrain(const std::string& name, const Heightmap& hm, Vec3 corner = Vec3(0.f)) {
        std::string err;
        hm.save((dir_ / "terrain" / (name + ".height")).string(), err);
        Object& o = world.createObject(name);
        o.setTag("Terrain");
        o.transform().setPosition(corner);
        o.addComponent<TerrainCollider>().setHeightfield(name);
        return o;
    }
    // Frames have a fixed length, so steps(400) advances the world by 400 * 0.02 = 8.
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.frame(0.02f);
    }

    World world;
    std::unique_ptr<PhysicsWorld> physics;

  private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    // Must stay declared before resources_, which is initialised from it.
    std::filesystem::path dir_;
    Resources resources_;
};

/// Gentle hills: what the fixture terrain tool writes too, in small.
inline Heightmap hills(int n, float cell) {
    // Heights depend on sample indices, not on distance, so `cell` stretches the hills without
    // making them higher. With n = 128 they lie between -3 and 3 + 0.05 * 127 = 9.35.
    Heightmap hm(n, n, cell);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            hm.at(x, z) = 3.f * std::sin(x * 0.21f) * std::cos(z * 0.17f) + 0.05f * x;
    return hm;
}

}  // namespace platform::test
