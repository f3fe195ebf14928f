// The game-data record and the stored-progress rules.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game/GameScripts.h"
#include "game/data/AppLevelData.h"
#include "platform/prefs/Prefs.h"
#include "platform/world/Screen.h"
#include "platform/world/World.h"

using platform::Prefs;
namespace fs = std::filesystem;

namespace {
// Gives each test a preference store in a directory of its own, so that a test can write through
// one Prefs and check through a second one what reached the disk. The process id and the test's
// name form the directory's name, which keeps test processes running side by side apart.
class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = (fs::temp_directory_path() /
               ("corvane-data-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string();
        // A run that was killed never reached TearDown, and process ids come round again, so
        // leftovers are cleared before the test as well as after it.
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // What a restart of the app would read.
    Prefs reopened() const { return Prefs(dir); }
    std::string dir;
};
}  // namespace

TEST(AppLevelData, TheRecordHoldsTheKeyNamesAndARankTableOfTwoAircraft) {
    EXPECT_EQ(AppLevelData::FIRST_START_KEY, "first_start");
    EXPECT_EQ(AppLevelData::SHOW_LOADING_KEY, "showloading");
    EXPECT_EQ(AppLevelData::PLAYER_HELI_KEY, "player_helicopter");
    EXPECT_EQ(AppLevelData::F16_LOCKED_KEY, "F16_locked");
    EXPECT_EQ(AppLevelData::MI24_LOCKED_KEY, "mi24_locked");
    AppLevelData* a = AppLevelData::GetInstance();
    EXPECT_EQ(a, AppLevelData::GetInstance()) << "one instance";
    // Stops the test here when the table is missing, since the next line dereferences it.
    ASSERT_TRUE(AppLevelData::HelicoptersRank);
    EXPECT_EQ(AppLevelData::HelicoptersRank->size(), 2u);
    EXPECT_EQ(AppLevelData::RankOf("Corvane"), 1);
    EXPECT_EQ(AppLevelData::RankOf("Mi24"), 2);
    EXPECT_EQ(AppLevelData::RankOf("F16"), 0) << "the jet has no rank";
    EXPECT_EQ(AppLevelData::RankOf(""), 0);
    EXPECT_EQ(AppLevelData::RankOf("mi24"), 0) << "names compare exactly";
}

// The division drops the fraction: 1280 x 720 with divisor 13 gives 720 / 13 = 55, and a shorter
// side of 39 with divisor 40 gives 0. Turning the screen changes nothing.
TEST(AppLevelData, FontSizeIsTheShorterScreenSideOverTheDivisor) {
    struct Case {
        int w, h, size, expect;
    } cases[] = {
        {1280, 720, 40, 18}, {1280, 720, 13, 55}, {720, 1280, 40, 18}, {720, 1280, 13, 55},
        {1280, 720, 32, 22}, {1280, 720, 33, 21}, {100, 100, 1, 100},  {39, 800, 40, 0},
        {1280, 720, 0, 0},  // no caller passes 0; it must not divide by zero
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppLevelData::GetFontSize(c.size, platform::Screen{c.w, c.h}), c.expect)
            << c.w << "x" << c.h << " / " << c.size;
}

TEST_F(StoreTest, FirstStartWritesTheMarkerAndBothLocksOnceAndSaves) {
    {
        Prefs p(dir);
        AppLevelData::ApplyFirstStart(p);
    }
    Prefs after = reopened();
    EXPECT_EQ(after.getString("first_start"), "false");
    // The default of -1 tells a missing key from a stored 0 or 1.
    EXPECT_EQ(after.getInt("F16_locked", -1), 1);
    EXPECT_EQ(after.getInt("mi24_locked", -1), 1);
    EXPECT_FALSE(after.hasKey("Level")) << "Level stays absent and reads as 1";
    EXPECT_TRUE(AppLevelData::IsMissionOpen(after, 1));
    EXPECT_FALSE(AppLevelData::IsMissionOpen(after, 2));

    // A later start leaves an unlocked Mi-24 unlocked.
    after.setInt("mi24_locked", 0);
    after.save();
    {
        Prefs p(dir);
        AppLevelData::ApplyFirstStart(p);
    }
    EXPECT_EQ(reopened().getInt("mi24_locked", -1), 0);

    // Any marker other than "true" is a later start.
    Prefs odd(dir);
    odd.setString("first_start", "TRUE");
    // A first start would set this lock back to 1, so the 0 read at the end shows that the marker
    // "TRUE" did not count as one.
    odd.setInt("F16_locked", 0);
    odd.save();
    AppLevelData::ApplyFirstStart(odd);
    EXPECT_EQ(reopened().getInt("F16_locked", -1), 0);
}

// A win of mission n raises Level to n + 1 if it was lower. Mission 3 at level 3 gives 4 and
// clears the Mi-24's lock; the same win at level 4 writes nothing, so the lock stored as 1 stays.
TEST_F(StoreTest, WinningRaisesLevelOnlyWhenItIsLowerAndUnlocksTheMi24AfterMissionThree) {
    struct Case {
        const char* name;
        int levelBefore;  // 0: absent
        int buildIndex;
        bool writes;
        int levelAfter;
        int mi24After;  // -1: absent
    } cases[] = {
        {"first win on a fresh install", 0, 1, true, 2, -1},
        {"mission 3 at level 3", 3, 3, true, 4, 0},
        {"mission 3 again at level 4", 4, 3, false, 4, 1},
        {"mission 2 at level 5", 5, 2, false, 5, 1},
        {"mission 8 at level 8", 8, 8, true, 9, 1},
        {"mission 3 won at level 2 (skipped ahead)", 2, 3, true, 4, 0},
    };
    for (const Case& c : cases) {
        // Each row starts from an empty store; keys left by the row before would hide what this
        // win wrote.
        fs::remove_all(dir);
        {
            Prefs p(dir);
            if (c.levelBefore) p.setInt("Level", c.levelBefore);
            // The fresh-install row stores no lock, so its expected -1 shows that winning mission
            // 1 does not create the key.
            if (c.levelBefore) p.setInt("mi24_locked", 1);
            p.save();
        }
        Prefs p(dir);
        EXPECT_EQ(AppLevelData::RecordMissionWon(p, c.buildIndex), c.writes) << c.name;
        Prefs after = reopened();  // written means saved
        EXPECT_EQ(after.getInt("Level", 1), c.levelAfter) << c.name;
        EXPECT_EQ(after.getInt("mi24_locked", -1), c.mi24After) << c.name;
        // Level is the highest open mission: at 4, mission 4 is open and mission 5 is not.
        EXPECT_TRUE(AppLevelData::IsMissionOpen(after, c.levelAfter)) << c.name;
        EXPECT_FALSE(AppLevelData::IsMissionOpen(after, c.levelAfter + 1)) << c.name;
    }
}

TEST_F(StoreTest, AMissionStartedWithoutARankedOrUnlockedSelectionFliesTheCorvane) {
    struct Case {
        const char* selection;
        int mi24Locked;  // -1: no such key (a fresh store, where it counts as locked)
        const char* flies;
    } cases[] = {
        {"", -1, "Corvane"},    {"F16", 0, "Corvane"},  {"Corvane", 1, "Corvane"},
        {"Mi24", 0, "Mi24"},    {"Mi24", 1, "Corvane"}, {"Mi24", -1, "Corvane"},
        {"Mi24", 2, "Corvane"},  // any value but 0 locks it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.selection + "\", mi24_locked " +
                     std::to_string(c.mi24Locked));
        // Declared before the world, which holds a pointer to it, so that it is destroyed after
        // the world. The world reads this very object, so the lock needs no save.
        Prefs prefs(dir);
        if (c.mi24Locked >= 0) prefs.setInt("mi24_locked", c.mi24Locked);
        platform::World world;
        world.setService<Prefs>(&prefs);
        // The selection is static and keeps what the previous row left in it, so it is set anew
        // before each call, which may replace it in place.
        AppLevelData::PlayerHelicopter = c.selection;
        prepareGameScene(world, "Mission2", 2);
        EXPECT_EQ(AppLevelData::PlayerHelicopter, c.flies);
        EXPECT_TRUE(AppLevelData::HelicoptersRank) << "the record exists before the mission";
    }
    // A world without a store has no unlocked aircraft.
    platform::World bare;
    // The loop's last row left the Corvane selected; without this line the check below would pass
    // even if nothing were replaced.
    AppLevelData::PlayerHelicopter = "Mi24";
    prepareGameScene(bare, "Mission2", 2);
    EXPECT_EQ(AppLevelData::PlayerHelicopter, "Corvane");
    // Outside the missions the selection is left alone (the menus own it).
    AppLevelData::PlayerHelicopter = "F16";
    // In a mission the unranked F16 would give way to the Corvane, so its staying selected shows
    // that the rule is not applied to a menu scene.
    prepareGameScene(bare, "MainMenu", 9);
    EXPECT_EQ(AppLevelData::PlayerHelicopter, "F16");
}
