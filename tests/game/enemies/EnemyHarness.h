#pragma once
// Enemy fixtures run headless through the real app (GameHarness), with projectiles that
// are plain bodies carrying the copy names the hit rules know.
#include <string>
#include <vector>

#include "game/data/AppLevelData.h"
#include "game/enemies/ConvoyTank.h"
#include "game/mission/GamePlayGUI.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/GameHarness.h"

class EnemyHarness : public GameHarness {
  public:
    explicit EnemyHarness(const std::string& scene) : GameHarness(scene) {}
    explicit EnemyHarness(const GameRun& run) : GameHarness(run) {}

    /// A body named `name` thrown at `at` along `dir` from 5 m short of it at 60 m/s; it
    /// lives a few frames, long enough to touch, then goes.
    void hit(const std::string& name, const platform::Vec3& at,
             const platform::Vec3& dir = {1.f, 0.f, 0.f}) {
        hitTogether(name, {at}, dir);
    }
    /// As hit(), one body for each point, all thrown at once: they strike in the same step.
    void hitTogether(const std::string& name, const std::vector<platform::Vec3>& at,
                     const platform::Vec3& dir = {1.f, 0.f, 0.f}) {
        std::vector<platform::Object*> thrown;
        for (const platform::Vec3& a : at) {
            platform::Object& p = world().createObject(name);
            p.transform().setPosition(a - dir * 5.f);
            auto& body = p.addComponent<platform::RigidBody>();
            body.setUseGravity(false);
            body.setMass(1.f);
            body.setContinuous(true);
            body.setVelocity(dir * 60.f);
            p.addComponent<platform::SphereCollider>().setRadius(0.1f);
            thrown.push_back(&p);
        }
        frames(8);
        for (platform::Object* p : thrown) world().remove(*p);
        frames(1);
    }
    /// Hits the object at `path`, at `height` above its origin.
    void hit(const std::string& name, const std::string& path, float height = 1.3f) {
        hit(name, object(path).transform().position() + platform::Vec3(0.f, height, 0.f));
    }
    int count(const std::string& name) {
        int n = 0;
        for (platform::Object* o : world().objects())
            if (o->name() == name) ++n;
        return n;
    }
};
