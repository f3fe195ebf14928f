#include "game/weapons/AreaBlast.h"

#include <string>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/world/World.h"

using namespace platform;

namespace {

// The soldiers' script lives with the enemies; a blast needs only its `Destroyed` flag,
// which it sets through the script's own field list.
class SetFlag final : public Fields {
public:
    SetFlag(const char* name, bool value) : name_(name), value_(value) {}
    bool found = false;
    void field(const char* name, bool& v) override {
        if (name_ == name) {
            v = value_;
            found = true;
        }
    }
    void field(const char*, int&) override {}
    void field(const char*, float&) override {}
    void field(const char*, std::string&) override {}
    void field(const char*, Vec2&) override {}
    void field(const char*, Vec3&) override {}
    void field(const char*, Vec4&) override {}
    void field(const char*, Quat&) override {}
    void field(const char*, Ref<Object>&) override {}
    void field(const char*, ComponentSlot&) override {}
    void field(const char*, TemplateRef&) override {}
    void field(const char*, AssetRef&) override {}
    void field(const char*, std::vector<float>&) override {}
    void field(const char*, std::vector<std::string>&) override {}
    void field(const char*, std::vector<Vec3>&) override {}
    void field(const char*, std::vector<Ref<Object>>&) override {}
    void field(const char*, std::vector<AssetRef>&) override {}
    void field(const char*, std::vector<TemplateRef>&) override {}

private:
    std::string name_;
    bool value_;
};

bool isSoldier(const std::string& name) {
    return name == "Marine_Troop_rifle" || name == "Marine_Troop_RocketGun";
}

}  // namespace

void AreaBlast::Explode(World& world, const Vec3& point, float radius, float force, float upwardsModifier) {
    auto* physics = world.service<PhysicsWorld>();
    if (!physics) return;
    // Ref handles: pushing one body may not remove another, but a soldier's script may
    // react to its flag in ways we do not control.
    std::vector<Ref<Component>> hits;
    for (Component* c : physics->overlapSphere(point, radius)) hits.emplace_back(c);
    for (const Ref<Component>& hit : hits) {
        Component* collider = hit.get();
        if (!collider || collider->isRemoved() || collider->object().isRemoved()) continue;
        Object& o = collider->object();
        auto* body = o.getComponent<RigidBody>();
        if (!body) continue;
        if (isSoldier(o.name()))
            if (Component* soldier = o.getComponent("SoldiersScript")) {
                SetFlag destroyed("Destroyed", true);
                soldier->describe(destroyed);
            }
        body->releaseAllConstraints();
        body->addExplosionForce(force, point, radius, upwardsModifier);
    }
}
