// World poses are kept between reads: every change above a transform (a move, a turn, a
// new scale, a new parent, a spawn placing a copy) must show in what it reads next.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "platform/world/Template.h"
#include "platform/world/World.h"

using namespace platform;

namespace {

void expectNear(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

}  // namespace

// A chain Root (at x 10) > Arm (1 up) > Tip (2 ahead in z); each row reads the tip's world
// values (which keeps them), changes something, and reads again.
TEST(Transform, KeptWorldPosesFollowEveryChangeAboveThem) {
    const Quat quarterTurn = glm::angleAxis(glm::radians(90.f), Vec3(0.f, 1.f, 0.f));  // +z to +x
    struct Row {
        const char* change;
        std::function<void(Transform& root, Transform& arm, Transform& tip, World& w)> apply;
        Vec3 tip;        // the tip's world position afterwards
        Vec3 tipAhead;   // where the tip's forward (+z) points in the world
        float tipScale;  // its world scale in x
    };
    const Row rows[] = {
        {"nothing", [](Transform&, Transform&, Transform&, World&) {}, {10, 1, 2}, {0, 0, 1}, 1.f},
        {"the root moves",
         [](Transform& r, Transform&, Transform&, World&) {
             r.setLocalPosition({0, 0, 5});
         },
         {0, 1, 7},
         {0, 0, 1},
         1.f},
        {"the arm turns a quarter",
         [&](Transform&, Transform& a, Transform&, World&) { a.setLocalRotation(quarterTurn); },
         {12, 1, 0},
         {1, 0, 0},
         1.f},
        {"the root grows twice as big",
         [](Transform& r, Transform&, Transform&, World&) { r.setLocalScale(Vec3(2.f)); },
         {10, 2, 4},
         {0, 0, 1},
         2.f},
        {"the root is placed in the world",
         [](Transform& r, Transform&, Transform&, World&) {
             r.setPosition({3, 3, 3});
         },
         {3, 4, 5},
         {0, 0, 1},
         1.f},
        {"the tip moves to the root, keeping its place, then the root moves",
         [](Transform& r, Transform&, Transform& t, World&) {
             t.setParent(&r, true);
             r.setLocalPosition({10, 0, 10});
         },
         {10, 1, 12},
         {0, 0, 1},
         1.f},
        {"the tip moves to a new root without keeping its place",
         [](Transform&, Transform&, Transform& t, World& w) {
             Object& other = w.createObject("Other");
             other.transform().setLocalPosition({-4, 0, 0});
             (void)other.transform().position();  // kept before the tip arrives
             t.setParent(&other.transform(), false);
         },
         {-4, 0, 2},
         {0, 0, 1},
         1.f},
        {"the arm is left alone at the top",
         [](Transform&, Transform& a, Transform&, World&) { a.setParent(nullptr, false); },
         {0, 1, 2},
         {0, 0, 1},
         1.f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        World w;
        Object& root = w.createObject("Root");
        root.transform().setLocalPosition({10, 0, 0});
        Object& arm = w.createObject("Arm", &root.transform());
        arm.transform().setLocalPosition({0, 1, 0});
        Object& tip = w.createObject("Tip", &arm.transform());
        tip.transform().setLocalPosition({0, 0, 2});
        Transform& t = tip.transform();
        expectNear(t.position(), {10, 1, 2});  // read (and kept) before the change
        (void)t.localToWorldMatrix();
        (void)t.rotation();
        row.apply(root.transform(), arm.transform(), t, w);
        expectNear(t.position(), row.tip);
        expectNear(Vec3(t.localToWorldMatrix()[3]), row.tip);
        expectNear(t.forward(), row.tipAhead);
        expectNear(Vec3(t.localToWorldMatrix() * Vec4(0, 0, 1, 0)), row.tipAhead * row.tipScale);
        EXPECT_NEAR(t.lossyScale().x, row.tipScale, 1e-5f);
        expectNear(t.transformPoint({0, 0, 1}), row.tip + row.tipAhead * row.tipScale);
    }
}

// A spawned copy is placed after its parts are made: its parts' world values follow.
TEST(Transform, SpawnedCopiesPartsAreWhereTheCopyWasPlaced) {
    auto proto = std::make_unique<World>();
    proto->setPrototype(true);
    Object& shell = proto->createObject("Shell");
    shell.transform().setLocalPosition({5, 5, 5});
    Object& fin = proto->createObject("Fin", &shell.transform());
    fin.transform().setLocalPosition({0, 0, -1});
    (void)fin.transform().position();
    Template tpl("Shell", std::move(proto), &shell);
    World w;
    for (const Vec3& at : {Vec3(1, 2, 3), Vec3(-7, 0, 40)}) {
        Object& copy = w.spawn(tpl, at, identityQuat());
        Transform* f = copy.transform().find("Fin");
        ASSERT_NE(f, nullptr);
        expectNear(f->position(), at + Vec3(0, 0, -1));
        expectNear(Vec3(f->localToWorldMatrix()[3]), at + Vec3(0, 0, -1));
    }
}
