// The chase camera's damping and shake, the rotor spinners, rotor strikes and the fence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "HeliFlight.h"
#include "game/heli/BlockingFenceScript.h"
#include "game/heli/Rotor_Destruction_Script.h"
#include "game/heli/RotorsAnimation.h"
#include "game/heli/SmoothFollow.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/world/Template.h"

using namespace platform;

namespace {
using ChaseTest = ::testing::Test;
}  // namespace

TEST_F(ChaseTest, CameraYawClosesThreeDtOfTheGapTheShortWay) {
    struct Case {
        const char* name;
        float cameraYaw, heliYaw, expectAfterOneFrame;
    };
    // At 30 frames per second the damping closes a tenth of the gap per frame.
    const Case cases[] = {{"quarter turn", 0.f, 90.f, 9.f}, {"through north", 350.f, 10.f, 352.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h(heliFlight(1.f / 30.f));
        h.frames(1);
        Object& cam = h.object("main_Camera");
        h.object("Corvane").transform().setEulerAngles({0.f, c.heliYaw, 0.f});
        h.object("Corvane").getComponent<RigidBody>()->setAngularVelocity(Vec3(0.f));
        cam.transform().setEulerAngles({0.f, c.cameraYaw, 0.f});
        h.frames(1);
        EXPECT_NEAR(
            deltaAngle(c.expectAfterOneFrame,
                       h.object("main_Camera").getComponent<SmoothFollow>()->currentRotationAngle),
            0.f, 0.6f);
    }
}

TEST_F(ChaseTest, CameraSitsBehindAndAboveAndLooksAtTheHelicopter) {
    GameHarness h(heliFlight());
    h.input().setAcceleration({0.f, -0.5f, 0.f});
    h.frames(240);  // long enough for the damping to settle
    const Transform& cam = h.object("main_Camera").transform();
    const Transform& heli = h.object("Corvane").transform();
    EXPECT_NEAR(cam.position().y - heli.position().y, 10.f, 0.2f);  // SliderInput 0: 10 m above
    // The 10 m is measured on the ground plane. With 10 m of height as well, the camera looks down
    // at about 45 degrees from some 14 m away.
    Vec3 flat = heli.position() - cam.position();
    flat.y = 0.f;
    EXPECT_NEAR(glm::length(flat), 10.f, 0.2f);
    EXPECT_LT(angleBetween(cam.forward(), heli.position() - cam.position()), 0.5f);
}

// With no flight model to rewrite its height, the camera keeps its own: 5 m above, 10 m behind,
// its height damped.
TEST_F(ChaseTest, WithoutAFlightModelItFollowsFiveMetresAboveAndTenBehind) {
    GameHarness h("SceneEffects");
    Object& target = h.world().createObject("Target");
    target.setTag("Player");
    target.transform().setPosition({40.f, 30.f, 20.f});
    target.transform().setEulerAngles({0.f, 90.f, 0.f});
    Object& cam = h.object("main_Camera");
    cam.addComponent<SmoothFollow>();
    h.frames(240);
    EXPECT_NEAR(cam.transform().position().y - 30.f, 5.f, 0.05f);
    const Vec3 behind = target.transform().position() - target.transform().forward() * 10.f;
    EXPECT_NEAR(cam.transform().position().x, behind.x, 0.1f);
    EXPECT_NEAR(cam.transform().position().z, behind.z, 0.1f);
    // The height closes 2 x dt of the gap per frame: a 15 m climb shows as 0.5 m in a frame.
    const float y0 = cam.transform().position().y;
    target.transform().setPosition({40.f, 45.f, 20.f});
    h.frames(1);
    EXPECT_NEAR(cam.transform().position().y - y0, 15.f * 2.f / 60.f, 0.05f);
}

TEST_F(ChaseTest, ShakeDecaysByFramesEvenWhilePaused) {
    struct Case {
        float intensity;
        int frames;
        float timeScale;
    };
    const Case cases[] = {
        {0.08f, 40, 1.f}, {0.06f, 30, 1.f}, {0.08f, 40, 0.f}, {0.f, 0, 1.f}, {-0.1f, 0, 1.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intensity);
        GameHarness h(heliFlight());
        h.frames(2);
        h.world().setTimeScale(c.timeScale);
        auto* follow = h.object("main_Camera").getComponent<SmoothFollow>();
        const float y0 = h.object("main_Camera").transform().position().y;
        follow->Shake(c.intensity);
        int n = 0;
        float jitter = 0.f;
        while (follow->shake_intensity > 0.f && n < 100) {
            h.frames(1);
            jitter =
                std::max(jitter, std::abs(h.object("main_Camera").transform().position().y - y0));
            ++n;
        }
        EXPECT_NEAR(n, c.frames, 1);
        if (c.timeScale == 0.f) {
            // Nothing damps it: the height jitters within the intensity around where it was.
            EXPECT_GT(jitter, 0.1f * c.intensity);
            EXPECT_LE(jitter, c.intensity + 1e-4f);
        }
    }
}

TEST_F(ChaseTest, RotorsAnimationTurnsPerFrame) {
    // 30 degrees a frame, also at time scale 0: the main rotor about its y axis, the tail
    // rotor about its x axis, and about no other.
    for (const bool tail : {false, true}) {
        SCOPED_TRACE(tail ? "tail rotor" : "main rotor");
        GameHarness h(heliFlight());
        Object& spinner = h.world().createObject("Spinner");
        Object& rotor = h.world().createObject("Rotor", &spinner.transform());
        auto& anim = spinner.addComponent<RotorsAnimation>();
        (tail ? anim.TailRotor : anim.MainRotor) = rotor.ref();
        h.frames(3);  // the first frame starts it
        const Quat before = rotor.transform().localRotation();
        h.world().setTimeScale(0.f);
        h.frames(1);
        const Quat turn = glm::inverse(before) * rotor.transform().localRotation();
        const Vec3 axis = tail ? Vec3(1.f, 0.f, 0.f) : Vec3(0.f, 1.f, 0.f);
        EXPECT_NEAR(glm::degrees(glm::angle(turn)), 30.f, 1e-2f);
        EXPECT_NEAR(std::abs(glm::dot(glm::axis(turn), axis)), 1.f, 1e-4f);
    }
}

TEST_F(ChaseTest, ARotorStrikeIsLostForTheRestOfTheRun) {
    struct Case {
        const char* rotor;  // the object that is struck
        bool mainAfter, tailAfter;
    };
    const Case cases[] = {{"MainRotor", false, true}, {"TailRotor", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotor);
        GameHarness h(heliFlight());
        h.frames(2);
        auto* strike =
            h.object(std::string("Corvane/") + c.rotor).getComponent<Rotor_Destruction_Script>();
        strike->explosion_Prefab.name = "Explosion";
        std::string error;
        strike->explosion_Prefab.tpl = h.app().loader().findTemplate("Explosion", error);
        ASSERT_NE(strike->explosion_Prefab.tpl, nullptr) << error;
        // A pole where the rotor turns.
        const Vec3 at = h.object(std::string("Corvane/") + c.rotor).transform().position();
        Object& pole = h.world().createObject("Pole");
        pole.transform().setPosition(at);
        pole.addComponent<BoxCollider>().setSize(Vec3(0.5f, 0.5f, 0.5f));
        h.frames(3);
        EXPECT_EQ(Helicopter_Script::main_Rotor_Active, c.mainAfter);
        EXPECT_EQ(Helicopter_Script::tail_Rotor_Active, c.tailAfter);
        EXPECT_EQ(h.world().find(std::string("Corvane/") + c.rotor), nullptr);
        // One explosion where the rotor was (the helicopter hovers: the rotor had not moved).
        int explosions = 0;
        for (Object* o : h.world().objects())
            if (!o->isRemoved() && o->name() == "Explosion(Clone)") {
                ++explosions;
                EXPECT_LT(glm::distance(o->transform().position(), at), 0.5f);
            }
        EXPECT_EQ(explosions, 1);
        // The flags are process-wide: a reloaded mission starts without that rotor.
        h.app().scenes().loadScene("HeliFlight");
        h.frames(3);
        EXPECT_EQ(Helicopter_Script::main_Rotor_Active, c.mainAfter);
        EXPECT_EQ(Helicopter_Script::tail_Rotor_Active, c.tailAfter);
        EXPECT_NE(h.world().find(std::string("Corvane/") + c.rotor), nullptr);  // the model is back
    }
}

TEST_F(ChaseTest, AVolumeOfAnotherNameClearsNoFlag) {
    GameHarness h(heliFlight());
    h.frames(1);
    // The flag is chosen by this field, not by the object's name, and "Rotor" matches neither
    // flag. It has to be changed before the pole appears, as the strike reads it. The rotor object
    // is still destroyed.
    h.object("Corvane/MainRotor").getComponent<Rotor_Destruction_Script>()->rotor_Name = "Rotor";
    Object& pole = h.world().createObject("Pole");
    pole.transform().setPosition(h.object("Corvane/MainRotor").transform().position());
    pole.addComponent<BoxCollider>();
    h.frames(3);
    EXPECT_TRUE(Helicopter_Script::main_Rotor_Active);
    EXPECT_TRUE(Helicopter_Script::tail_Rotor_Active);
    EXPECT_EQ(h.world().find("Corvane/MainRotor"), nullptr);
}

namespace {

/// A fence 1 m wide, 2 m high and 10 m long at (50, 1, 0); its renderer.
MeshRenderer& addFence(GameHarness& h) {
    Object& fence = h.world().createObject("Fence");
    fence.transform().setPosition({50.f, 1.f, 0.f});
    fence.addComponent<BoxCollider>().setSize(Vec3(1.f, 2.f, 10.f));
    auto& renderer = fence.addComponent<MeshRenderer>();
    fence.addComponent<BlockingFenceScript>();
    return renderer;
}

}  // namespace

TEST_F(ChaseTest, TheFenceShowsWhileTouchedAndHidesWhenAnyContactEnds) {
    GameHarness h(heliFlight());
    MeshRenderer& renderer = addFence(h);
    h.frames(2);
    EXPECT_FALSE(renderer.enabled());
    auto drop = [&](const char* name, float z) {
        Object& box = h.world().createObject(name);
        box.transform().setPosition({50.f, 2.6f, z});
        box.addComponent<BoxCollider>();
        box.addComponent<RigidBody>();
        return &box;
    };
    drop("BoxA", -2.f);
    Object* b = drop("BoxB", 2.f);
    h.frames(30);
    EXPECT_TRUE(renderer.enabled());
    b->transform().setPosition({50.f, 30.f, 2.f});  // BoxB leaves
    h.frames(2);
    EXPECT_FALSE(renderer.enabled());  // hidden although BoxA still touches it
}

TEST_F(ChaseTest, TheFenceHidesInTheFrameAfterWhatTouchedItIsRemoved) {
    GameHarness h(heliFlight());
    MeshRenderer& renderer = addFence(h);
    Object& round = h.world().createObject("Round");
    round.transform().setPosition({50.f, 2.2f, 0.f});
    round.addComponent<SphereCollider>().setRadius(0.3f);
    round.addComponent<RigidBody>();
    h.frames(30);
    ASSERT_TRUE(renderer.enabled()) << "the round rests on it";
    h.world().remove(round);
    h.frames(1);
    EXPECT_FALSE(renderer.enabled());
    h.frames(30);
    EXPECT_FALSE(renderer.enabled());
}
