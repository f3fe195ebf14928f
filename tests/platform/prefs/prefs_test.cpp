// The preference store: what survives a restart, and that neither a failed save, a crash
// in the middle of one, nor a damaged file ever loses the player's progress silently.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Checks Prefs through its file: a test sets values, saves, and opens another store on the same
// directory to see what a restart would find. A save writes a temporary file beside prefs.json and
// renames it into place, and the tests block or stop it at those steps. The fixture gives each
// test an empty directory and gathers log lines of warning level and above. An empty list
// therefore means the store had nothing to complain about, and a single line means it reported a
// problem once.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("corvane-prefs-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        setLogSink([this](LogLevel l, std::string_view t) {
            // Relies on LogLevel values rising with severity. The text is copied into a string,
            // because a string_view does not own its characters.
            if (l >= LogLevel::Warning) logLines.emplace_back(t);
        });
    }
    void TearDown() override {
        // The sink captured this fixture, so it must be unset before the fixture is destroyed.
        setLogSink(nullptr);
        fs::remove_all(dir);
    }
    std::string file() const { return (dir / "prefs.json").string(); }
    // Binary mode returns the bytes unchanged, which the comparisons with damaged files need. A
    // file that cannot be opened reads as an empty string.
    std::string read(const std::string& f) const {
        std::ifstream in(f, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void write(const std::string& f, const std::string& text) const {
        std::ofstream(f, std::ios::binary) << text;
    }
    fs::path dir;
    std::vector<std::string> logLines;
};

}  // namespace

TEST_F(PrefsTest, ValuesSurviveAReopenAndAbsentKeysReadAsTheirDefault) {
    {
        Prefs p(dir.string());
        EXPECT_FALSE(p.hasKey("Level"));
        EXPECT_EQ(p.getInt("Level", 1), 1);
        EXPECT_EQ(p.getString("first_start", "true"), "true");
        p.setInt("Level", 4);
        // The lowest 32-bit int is written as a subtraction because 2147483648 alone does not fit
        // an int.
        p.setInt("negative", -2147483647 - 1);
        p.setString("player_helicopter", "Mi24");
        // The quote and the newline must be escaped in JSON, and the last word has characters
        // beyond ASCII.
        p.setString("odd", "quote \" and\nnewline and ünïcode");
        EXPECT_EQ(p.getInt("Level", 1), 4) << "visible before the save";
        ASSERT_TRUE(p.save());
    }
    Prefs p(dir.string());
    EXPECT_EQ(p.getInt("Level", 1), 4);
    EXPECT_EQ(p.getInt("negative"), -2147483647 - 1);
    EXPECT_EQ(p.getString("player_helicopter"), "Mi24");
    EXPECT_EQ(p.getString("odd"), "quote \" and\nnewline and ünïcode");
    EXPECT_TRUE(p.hasKey("Level"));
    // A key read as the other type gives the default.
    EXPECT_EQ(p.getInt("player_helicopter", 7), 7);
    EXPECT_EQ(p.getString("Level", "none"), "none");
    EXPECT_TRUE(logLines.empty());
    EXPECT_FALSE(fs::exists(file() + ".tmp")) << "no temporary file left behind";
}

TEST_F(PrefsTest, UnsavedChangesAreNotStored) {
    {
        Prefs p(dir.string());
        p.setInt("Level", 2);
        ASSERT_TRUE(p.save());
        // Level 3 is set but not saved before the store goes out of scope. Reading 2 afterwards
        // proves that the destructor does not save by itself.
        p.setInt("Level", 3);
    }
    EXPECT_EQ(Prefs(dir.string()).getInt("Level"), 2);
}

TEST_F(PrefsTest, AFailedSaveLeavesTheOldFileWholeAndSaysSo) {
    {
        Prefs p(dir.string());
        p.setInt("Level", 5);
        ASSERT_TRUE(p.save());
    }
    const std::string before = read(file());
    // The temporary file cannot be created: its name is taken by a directory. (Running as
    // root makes a read-only directory no obstacle, this works for everyone.)
    fs::create_directories(file() + ".tmp");
    Prefs p(dir.string());
    p.setInt("Level", 6);
    EXPECT_FALSE(p.save());
    EXPECT_EQ(read(file()), before);
    // An assertion that ends the test, since the next line indexes the first log line.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("prefs.json"), std::string::npos) << logLines[0];
    EXPECT_EQ(Prefs(dir.string()).getInt("Level"), 5);
    EXPECT_EQ(p.getInt("Level"), 6) << "the values in memory are kept for a later save";
    // With the obstacle gone the same store object saves its 6, so a failed save does not block
    // later ones.
    fs::remove_all(file() + ".tmp");
    EXPECT_TRUE(p.save());
    EXPECT_EQ(Prefs(dir.string()).getInt("Level"), 6);
}

TEST_F(PrefsTest, ASaveInterruptedBetweenWriteAndRenameLeavesTheOldOrTheNewState) {
    {
        Prefs p(dir.string());
        p.setInt("Level", 2);
        ASSERT_TRUE(p.save());
    }
    // Static locals can be used inside the hook's lambda without a capture.
    static std::string tempSeen;
    static std::string tempText;
    {
        Prefs p(dir.string());
        p.setInt("Level", 3);
        // The hook gets the temporary file's path once its contents are written. Returning false
        // makes save() stop before the rename and report failure, leaving prefs.json old and the
        // temporary file behind.
        p.beforeRename = [](const std::string& tmp) {
            tempSeen = tmp;
            // Reads through a stream of its own, so it sees only what the store has already
            // flushed.
            std::ifstream in(tmp);
            std::stringstream ss;
            ss << in.rdbuf();
            tempText = ss.str();
            return false;  // the power goes here
        };
        EXPECT_FALSE(p.save());
    }
    EXPECT_NE(tempText.find("3"), std::string::npos) << "the new state was complete on disk";
    Prefs after(dir.string());
    EXPECT_EQ(after.getInt("Level"), 2) << "the old state, not an empty store";
    EXPECT_TRUE(after.quarantined().empty());
    EXPECT_TRUE(logLines.empty()) << "a stray temporary file is no corruption";
    // The next save goes through and replaces the leftover.
    after.setInt("Level", 4);
    EXPECT_TRUE(after.save());
    EXPECT_EQ(Prefs(dir.string()).getInt("Level"), 4);
    EXPECT_FALSE(fs::exists(tempSeen));
}

// Every row must reject the whole file, even where part of it is readable. The two large integers
// are valid JSON but do not fit an int: cut to 32 bits, 4294967296 would pass as 0 and
// 18446744073709551615 as -1. An empty file counts as damaged too, unlike a missing one, which
// opens without a warning.
TEST_F(PrefsTest, ADamagedFileIsKeptAsideReportedOnceAndPlayStartsFromDefaults) {
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"truncated", "{\"Level\": 3, \"first_st"},
        {"empty", ""},
        {"not an object", "[1, 2, 3]"},
        {"a float", "{\"Level\": 2.5}"},
        {"a nested value", "{\"Level\": {\"x\": 1}}"},
        {"an int out of range", "{\"Level\": 4294967296}"},
        {"a huge unsigned", "{\"Level\": 18446744073709551615}"},
        {"binary junk", "\x01\x02\xff\xfe"},
    };
    for (const Case& c : cases) {
        // Starting from an empty directory lets each row's kept copy take the first free name. The
        // check after the loop depends on this.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Cleared per row, so the count of one below belongs to this row alone.
        logLines.clear();
        write(file(), c.text);
        Prefs p(dir.string());
        EXPECT_EQ(p.getInt("Level", 1), 1) << c.name;
        // Nothing is loaded in part: the truncated row's complete Level 3 is dropped as well.
        EXPECT_TRUE(p.values().empty()) << c.name;
        ASSERT_FALSE(p.quarantined().empty()) << c.name;
        EXPECT_EQ(read(p.quarantined()), c.text) << c.name << ": kept as it was";
        // The damaged file is moved, not copied, so the next opening does not report it again.
        EXPECT_FALSE(fs::exists(file())) << c.name;
        ASSERT_EQ(logLines.size(), 1u) << c.name;
        EXPECT_NE(logLines[0].find(file()), std::string::npos) << logLines[0];
        EXPECT_NE(logLines[0].find(p.quarantined()), std::string::npos) << logLines[0];
        // Saving afterwards does not touch the kept copy.
        p.setInt("Level", 1);
        EXPECT_TRUE(p.save()) << c.name;
        EXPECT_EQ(read(p.quarantined()), c.text) << c.name;
    }
    // A second damaged file does not overwrite the first one kept aside.
    write(file(), "{{{");
    Prefs again(dir.string());
    // The last row's copy still holds the name ending in corrupt-1, so this one has to take
    // another.
    EXPECT_NE(again.quarantined(), (dir / "prefs.json.corrupt-1").string());
    EXPECT_EQ(read((dir / "prefs.json.corrupt-1").string()), cases[std::size(cases) - 1].text);
}

TEST_F(PrefsTest, TheDataDirectoryIsCreatedOnTheFirstSave) {
    // Neither a nor b exists yet. Opening a store there is allowed, and save() has to create both
    // levels.
    const std::string deep = (dir / "a" / "b").string();
    Prefs p(deep);
    p.setString("first_start", "false");
    EXPECT_TRUE(p.save());
    EXPECT_EQ(Prefs(deep).getString("first_start"), "false");
}
