// What the player's gun bullet and rocket and the soldiers' rifle bullet do where they
// touch something: each is gone at its first contact; the rocket and the rifle bullet leave
// one explosion; the gun bullet's and the rocket's blasts reach 10 m and 15 m, the rifle
// bullet's none; the allied jet's bomb leaves one explosion and a blast of 15 m.
#include <gtest/gtest.h>

#include <string>

#include "WeaponRange.h"
#include "game/enemies/SoldiersScript.h"
#include "game/weapons/Bomb_Script.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/world/Template.h"

using namespace platform;

namespace {

struct BurstCase {
    const char* templ;
    float soldierAt;        // metres beside the contact
    const char* explosion;  // copy name of the explosion left; null: none
    bool soldierMarked;
};

class ProjectileBurst : public ::testing::TestWithParam<BurstCase> {};

const BurstCase kBurstCases[] = {
    {"Bullet", 8.f, nullptr, true},
    {"Bullet", 12.f, nullptr, false},
    {"RocketProjectile", 12.f, "Explosion(Clone)", true},
    {"RocketProjectile", 17.f, "Explosion(Clone)", false},
    {"Rifle_Bullet", 3.f, "SmallExplosion(Clone)", false},
    {"Bomb", 12.f, "Explosion(Clone)", true},
    {"Bomb", 17.f, "Explosion(Clone)", false},
};

TEST_P(ProjectileBurst, EachEndsAtItsFirstContactWithItsOwnBlast) {
    const BurstCase& c = GetParam();
    GameHarness h(weaponRange(0.02f));
    h.frames(2);
    // Nothing tagged "Player": nothing launches or aims them, they drop onto the ground.
    h.object("Corvane").setTag("Untagged");
    const Vec3 drop(200.f, 0.6f, -200.f);
    Object& soldier = h.world().createObject("Marine_Troop_rifle");
    soldier.transform().setPosition(drop + Vec3(c.soldierAt, 0.f, 0.f));
    auto& body = soldier.addComponent<RigidBody>();
    body.setUseGravity(false);
    body.setConstraints(kFreezeAll);
    soldier.addComponent<SphereCollider>();
    auto& marks = soldier.addComponent<SoldiersScript>();
    h.frame();
    TemplateRef t;
    t.name = c.templ;
    std::string error;
    t.tpl = h.app().loader().findTemplate(c.templ, error);
    ASSERT_NE(t.tpl, nullptr) << error;
    const Ref<Object> p(h.world().spawn(t, drop, Quat(1.f, 0.f, 0.f, 0.f)));
    ASSERT_TRUE(p);
    p->getComponent<RigidBody>()->setVelocity(
        {0.f, -5.f, 0.f});  // the rifle bullet's body has no gravity
    int explosions = 0;
    for (int i = 0; i < 50 && p; ++i) h.frame();
    EXPECT_FALSE(p) << c.templ << " still there after touching the ground";
    h.frame();
    for (Object* o : h.world().objects()) {
        if (o->isRemoved() || o->name().find("Explosion(Clone)") == std::string::npos) continue;
        ++explosions;
        if (c.explosion) {
            EXPECT_EQ(o->name(), c.explosion) << c.templ;
        }
    }
    EXPECT_EQ(explosions, c.explosion ? 1 : 0) << c.templ;
    EXPECT_EQ(marks.Destroyed, c.soldierMarked)
        << c.templ << " with a soldier " << c.soldierAt << " m away";
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectileBurst, ::testing::ValuesIn(kBurstCases));

// One contact of a bomb that touches at two points: one explosion, at the first point, and a
// blast at each point (a soldier 12 m from the second point only is marked).
TEST(BombContact, TwoPointsLeaveOneExplosionAndTwoBlasts) {
    GameHarness h(weaponRange(0.02f));
    h.frames(2);
    const Vec3 first(200.f, 0.6f, -200.f), second = first + Vec3(20.f, 0.f, 0.f);
    Object& soldier = h.world().createObject("Marine_Troop_rifle");
    soldier.transform().setPosition(second + Vec3(12.f, 0.f, 0.f));
    auto& body = soldier.addComponent<RigidBody>();
    body.setUseGravity(false);
    body.setConstraints(kFreezeAll);
    soldier.addComponent<SphereCollider>();
    auto& marks = soldier.addComponent<SoldiersScript>();
    h.frame();
    TemplateRef t;
    t.name = "Bomb";
    std::string error;
    t.tpl = h.app().loader().findTemplate("Bomb", error);
    ASSERT_NE(t.tpl, nullptr) << error;
    const Ref<Object> bomb(
        h.world().spawn(t, first + Vec3(0.f, 50.f, 0.f), Quat(1.f, 0.f, 0.f, 0.f)));
    ASSERT_TRUE(bomb);
    Collision c;
    c.other = h.object("Corvane").ref();
    c.contacts.resize(2);
    c.contacts[0].point = first;
    c.contacts[1].point = second;
    bomb->getComponent<Bomb_Script>()->onContactBegin(c);
    h.frame();
    EXPECT_FALSE(bomb) << "gone after its contact";
    std::vector<Vec3> explosions;
    for (Object* o : h.world().objects())
        if (!o->isRemoved() && o->name() == "Explosion(Clone)")
            explosions.push_back(o->transform().position());
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_LT(glm::distance(explosions[0], first), 0.01f);
    EXPECT_TRUE(marks.Destroyed) << "the blast at the second point reached it";
}

}  // namespace
