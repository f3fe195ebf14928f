// The incoming-missile warning and the feel of a hit, over AidsRange: the launcher
// missile 150 m ahead ignites after its 0.2 s fuse, homes on the helicopter at 100 m/s and
// bursts on it, taking 10 health.
#include <gtest/gtest.h>

#include "AidsRange.h"
#include "game/mission/GamePlayGUI.h"
#include "game/weapons/MissilePrefab_Script.h"

using namespace platform;

namespace {

Object* missile(GameHarness& h) {
    Object* m = h.world().find("MissilePrefab(Clone)");
    return m && !m->isRemoved() ? m : nullptr;
}

float health(GameHarness& h) {
    return h.component<Helicopter_Weapon_Script>("Corvane").HealthValue;
}

}  // namespace

TEST(MissileWarning, IsOnWhileTheMissileHomesAndOffOnceItHasBurst) {
    GameHarness h(aidsRange());
    MissileWarning& warn = aid<MissileWarning>(h);
    AudioSource& tone = h.component<AudioSource>("MissionAids");
    h.frames(2);
    EXPECT_FALSE(warn.active) << "the fuse is still burning";
    EXPECT_FALSE(tone.isPlaying());
    EXPECT_TRUE(drawnWith(h, "GamePlay/MissileWarningEdge").empty());

    int framesOn = 0;
    bool sawBanner = false;
    while (missile(h) && framesOn < 600) {
        h.frames(1);
        if (!missile(h)) break;
        if (warn.active) {
            ++framesOn;
            EXPECT_EQ(warn.homing, 1);
            EXPECT_TRUE(tone.isPlaying()) << "the tone loops while it homes";
            const auto edge = drawnWith(h, "GamePlay/MissileWarningEdge");
            ASSERT_EQ(edge.size(), 1u);
            EXPECT_EQ(edge[0].width, static_cast<float>(h.W()))
                << "the red edges frame the whole screen";
            sawBanner = sawBanner || drawnWith(h, "GamePlay/MissileWarning_title").size() == 1;
        }
    }
    ASSERT_EQ(missile(h), nullptr) << "the missile should have burst on the helicopter";
    // 150 m at 100 m/s: about a second and a half of warning.
    EXPECT_GT(framesOn, 45);
    EXPECT_TRUE(sawBanner);
    EXPECT_FLOAT_EQ(health(h), 90.f) << "a launcher missile takes 10";
    h.frames(1);
    EXPECT_FALSE(warn.active);
    EXPECT_EQ(warn.homing, 0);
    EXPECT_FALSE(tone.isPlaying()) << "the tone stops with the threat";
    EXPECT_TRUE(drawnWith(h, "GamePlay/MissileWarningEdge").empty());
}

TEST(MissileWarning, KeepsQuietWhilePausedAndIgnoresMissilesThatStoppedSteering) {
    GameHarness h(aidsRange());
    MissileWarning& warn = aid<MissileWarning>(h);
    AudioSource& tone = h.component<AudioSource>("MissionAids");
    h.frames(30);
    ASSERT_TRUE(warn.active);
    GamePlayGUI::gameState = PAUSED;
    h.frames(1);
    EXPECT_FALSE(warn.active);
    EXPECT_FALSE(tone.isPlaying());
    EXPECT_TRUE(drawnWith(h, "GamePlay/MissileWarningEdge").empty());
    GamePlayGUI::gameState = PLAY;
    h.frames(1);
    EXPECT_TRUE(warn.active) << "back on when play resumes";
    // A missile past its cut-off flies straight on: nothing to dodge any more.
    missile(h)->getComponent<MissilePrefab_Script>()->turn = 0.f;
    h.frames(1);
    EXPECT_FALSE(warn.active);
}

TEST(HitFeedback, AHitFlashesRedAndJoltsThePictureButNotTheCamera) {
    // The poses the game aims and follows with, frame by frame from the hit on.
    auto poses = [](GameHarness& h) {
        return std::vector<Vec3>{h.object("main_Camera").transform().position(),
                                 h.object("main_Camera").transform().eulerAngles(),
                                 h.object("Corvane").transform().position()};
    };
    int hitFrame = 0;
    std::vector<std::vector<Vec3>> withAids;
    {
        GameHarness h(aidsRange());
        HitFeedback& hit = aid<HitFeedback>(h);
        h.frames(2);
        ViewJolt* jolt = h.object("main_Camera").getComponent<ViewJolt>();
        ASSERT_NE(jolt, nullptr) << "the feedback brings its jolt to the camera";
        for (hitFrame = 2; health(h) == 100.f && hitFrame < 600; ++hitFrame) {
            EXPECT_EQ(hit.flash, 0.f);
            h.frames(1);
        }
        ASSERT_EQ(health(h), 90.f);
        EXPECT_EQ(hit.hits, 1);
        EXPECT_FLOAT_EQ(hit.flash, 1.f) << "full red in the frame of the hit";
        const auto flash = drawnWith(h, "GamePlay/HitFlash");
        ASSERT_EQ(flash.size(), 1u);
        EXPECT_EQ(flash[0].width, static_cast<float>(h.W()));
        EXPECT_GT(glm::length(jolt->offset), 0.f) << "the picture jolts";
        EXPECT_LE(glm::length(jolt->offset), 0.25f * 1.74f);
        // It fades: gone within its 0.4 s (the jolt within 0.3 s), frames of 1/60 s.
        for (int i = 0; i < 25; ++i) {
            withAids.push_back(poses(h));
            h.frames(1);
        }
        EXPECT_EQ(hit.flash, 0.f);
        EXPECT_TRUE(drawnWith(h, "GamePlay/HitFlash").empty());
        EXPECT_EQ(jolt->intensity, 0.f);
        EXPECT_EQ(jolt->offset, Vec3(0.f));
    }
    // The same flight without the aids: the hit moves neither the helicopter nor the
    // camera the game aims with, in any frame.
    GameHarness h(aidsRange());
    h.object("MissionAids").setActive(false);
    h.frames(hitFrame);
    EXPECT_EQ(health(h), 90.f);
    for (size_t i = 0; i < withAids.size(); ++i) {
        const auto without = poses(h);
        for (size_t k = 0; k < without.size(); ++k)
            EXPECT_EQ(withAids[i][k], without[k]) << "frame " << i << " pose " << k;
        h.frames(1);
    }
}
