// The preference store: what survives a restart, and that neither a failed save, a crash
// in the middle of one, nor a damaged file ever loses the player's progress silently.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Drives a preference store through restarts, failed and interrupted saves, damaged files and
// rival processes, and judges the result from outside: by a fresh Prefs on the same directory, the
// raw bytes of prefs.json, the directory's entries and the captured log. SetUp gives every test an
// empty scratch directory, and TearDown deletes it. Warnings and worse collect in logLines, so a
// test that counts messages from one step clears it first. An inner block that closes a store
// stands for the end of a run. Tests that fork share only files and exit statuses with their
// children, which hold copies of the fixture.
class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id plus test name keeps test processes running side by side out of each other's
        // directory; a leftover under the same name is emptied next.
        dir = fs::temp_directory_path() /
              ("corvane-prefs-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The sink holds this fixture's address, so TearDown must take it out before the fixture
        // is destroyed. Lines below Warning are dropped, which lets tests demand an exact number
        // of complaints.
        setLogSink([this](LogLevel l, std::string_view t) {
            if (l >= LogLevel::Warning) logLines.emplace_back(t);
        });
    }
    void TearDown() override {
        setLogSink(nullptr);
        fs::remove_all(dir);
    }
    std::string file() const { return (dir / "prefs.json").string(); }
    // Gives the bytes unchanged, NULs included. A file that cannot be opened reads as an empty
    // string, so a missing file and an empty one look alike here.
    std::string read(const std::string& f) const {
        std::ifstream in(f, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The stream is a temporary: it is flushed and closed when the statement ends, so a store
    // opened on the next line sees the whole text.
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
        // The lowest int, written as a subtraction because 2147483648 does not fit an int and
        // negating it would give a wider type.
        p.setInt("negative", -2147483647 - 1);
        p.setString("player_helicopter", "Mi24");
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
    // Covers both opens: starting without any file is a normal first run and must not warn.
    EXPECT_TRUE(logLines.empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "no temporary file left behind";
}

TEST_F(PrefsTest, UnsavedChangesAreNotStored) {
    {
        Prefs p(dir.string());
        p.setInt("Level", 2);
        ASSERT_TRUE(p.save());
        // Changes memory only. Closing the store must not save by itself, so the next open still
        // finds 2.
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
    // Kept as bytes, so that even a rewrite with equal values but another layout would show.
    const std::string before = read(file());
    // The temporary file cannot be written whole: the file-size limit stops the write.
    // (Running as root makes a read-only directory no obstacle; this works for everyone.)
    Prefs p(dir.string());
    p.setInt("Level", 6);
    {
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        // Eight bytes are too few even for the compact form {"Level":6}, which takes 11. The hard
        // limit stays as it was, since an unprivileged process could not raise it again
        // afterwards.
        const rlimit small{8, old.rlim_max};
        // By default this signal ends the process; ignored, the write past the limit returns an
        // error that save() can report.
        std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &small);
        const bool saved = p.save();
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, SIG_DFL);
        // Checked only after the limit is lifted, as a failure message going to a redirected
        // output file could run into it too.
        EXPECT_FALSE(saved);
    }
    EXPECT_EQ(read(file()), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "the temporary file is gone";
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("prefs.json"), std::string::npos) << logLines[0];
    EXPECT_EQ(Prefs(dir.string()).getInt("Level"), 5);
    EXPECT_EQ(p.getInt("Level"), 6) << "the values in memory are kept for a later save";
    // The failure must not stick: the same store saves its 6 once there is room.
    EXPECT_TRUE(p.save());
    EXPECT_EQ(Prefs(dir.string()).getInt("Level"), 6);
}

TEST_F(PrefsTest, ASaveInterruptedBetweenWriteAndRenameLeavesTheOldOrTheNewState) {
    {
        Prefs p(dir.string());
        p.setInt("Level", 2);
        ASSERT_TRUE(p.save());
    }
    // Static, so the hook can fill them without a capture; the values are still there after the
    // store that ran it is gone.
    static std::string tempSeen;
    static std::string tempText;
    {
        Prefs p(dir.string());
        p.setInt("Level", 3);
        // The hook gets the temporary file's path while prefs.json is still the old one. Returning
        // false abandons the save there and leaves the temporary file behind, as a crash would.
        p.beforeRename = [](const std::string& tmp) {
            tempSeen = tmp;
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
    // Nothing was cleared since SetUp, so this also shows that the abandoned save itself logged
    // nothing.
    EXPECT_TRUE(logLines.empty()) << "a stray temporary file is no corruption";
    // The next save goes through and replaces the leftover.
    after.setInt("Level", 4);
    EXPECT_TRUE(after.save());
    EXPECT_EQ(Prefs(dir.string()).getInt("Level"), 4);
    EXPECT_FALSE(fs::exists(tempSeen));
}

TEST_F(PrefsTest, ADamagedFileIsKeptAsideReportedOnceAndPlayStartsFromDefaults) {
    // Each text must be refused as a whole: the truncated one still shows Level 3, yet the store
    // has to answer with the default 1. 4294967296 is 2^32, which cut down to 32 bits would pass
    // as 0. The NUL case needs its length of 16 (12 for the object, 1 for the NUL, 3 for the
    // junk); without it the string would end at the NUL and be a valid file.
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"truncated", "{\"Level\": 3, \"first_st"},
        {"empty", ""},
        {"not an object", "[1, 2, 3]"},
        {"a float", "{\"Level\": 2.5}"},
        {"a nested value", "{\"Level\": {\"x\": 1}}"},
        {"an int out of range", "{\"Level\": 4294967296}"},
        {"a huge unsigned", "{\"Level\": 18446744073709551615}"},
        {"binary junk", "\x01\x02\xff\xfe"},
        {"a NUL byte before junk", std::string("{\"Level\": 3}\0{{{", 16)},
    };
    for (const Case& c : cases) {
        // A fresh directory per case makes the kept copy take the first free name, corrupt-1, each
        // time; the check after the loop relies on it.
        fs::remove_all(dir);
        fs::create_directories(dir);
        logLines.clear();
        write(file(), c.text);
        Prefs p(dir.string());
        EXPECT_EQ(p.getInt("Level", 1), 1) << c.name;
        EXPECT_TRUE(p.values().empty()) << c.name;
        ASSERT_FALSE(p.quarantined().empty()) << c.name;
        // Compared byte for byte, so the player's data can still be recovered by hand.
        EXPECT_EQ(read(p.quarantined()), c.text) << c.name << ": kept as it was";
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
    EXPECT_NE(again.quarantined(), (dir / "prefs.json.corrupt-1").string());
    EXPECT_EQ(read((dir / "prefs.json.corrupt-1").string()), cases[std::size(cases) - 1].text);
}

TEST_F(PrefsTest, TheDataDirectoryIsCreatedOnTheFirstSave) {
    // Two missing levels, so creating just the last one would not be enough.
    const std::string deep = (dir / "a" / "b").string();
    Prefs p(deep);
    p.setString("first_start", "false");
    EXPECT_TRUE(p.save());
    EXPECT_EQ(Prefs(deep).getString("first_start"), "false");
}

TEST_F(PrefsTest, AFileThatIsNoRegularFileOrTooLargeIsKeptAsideWithoutBlockingOrReadingForever) {
    // make puts the obstacle where prefs.json belongs, and problem is the reason the log must
    // give. Opening a FIFO to read waits for a writer and /dev/zero never ends, so a store that
    // read before checking the type would hang this test instead of failing it.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* problem;
    } cases[] = {
        {"a FIFO", [](const std::string& f) { ::mkfifo(f.c_str(), 0644); },
         "is not a regular file"},
        {"a link to /dev/zero", [](const std::string& f) { fs::create_symlink("/dev/zero", f); },
         "is not a regular file"},
        {"a directory", [](const std::string& f) { fs::create_directories(f); },
         "is not a regular file"},
        {"a file of 1 MB and one byte",
         [](const std::string& f) {
             // The text before the padding is 11 characters and the closing brace is one more: 11
             // + (1048576 - 11) + 1 = 1048577, one over the limit.
             std::ofstream(f) << "{\"Level\": 2" << std::string((1 << 20) - 11, ' ') << "}";
         },
         "is larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        logLines.clear();
        c.make(file());
        Prefs p(dir.string());
        EXPECT_TRUE(p.values().empty()) << c.name;
        ASSERT_FALSE(p.quarantined().empty()) << c.name;
        // symlink_status looks at the kept entry itself, so a link counts by its own presence and
        // not by its target.
        EXPECT_TRUE(fs::exists(fs::symlink_status(p.quarantined()))) << c.name;
        ASSERT_EQ(logLines.size(), 1u) << c.name;
        EXPECT_NE(logLines[0].find(c.problem), std::string::npos) << logLines[0];
        p.setInt("Level", 2);
        EXPECT_TRUE(p.save()) << c.name;
        EXPECT_EQ(Prefs(dir.string()).getInt("Level"), 2) << c.name;
    }
    // Exactly at the limit is still a preference file.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // One space fewer than in the case above: 11 + (1048576 - 12) + 1 = 1048576.
    std::ofstream(file()) << "{\"Level\": 2" << std::string((1 << 20) - 12, ' ') << "}";
    ASSERT_EQ(fs::file_size(file()), 1u << 20);
    EXPECT_EQ(Prefs(dir.string()).getInt("Level"), 2);
}

namespace {
// Walking the directory opens a descriptor that may be counted as well, but it does so in both
// counts, so only their difference means anything.
int openDescriptors() {
    return static_cast<int>(
        std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}
bool gFailDirectorySync = false;
// Fails for one kind of descriptor and really syncs the other: with the flag false regular files
// get EIO, with it true directories do. This reaches both sync steps of a save separately.
int failingSync(int fd) {
    struct stat st {};
    ::fstat(fd, &st);
    if (S_ISDIR(st.st_mode) == gFailDirectorySync) {
        errno = EIO;
        return -1;
    }
    return ::fsync(fd);
}
}  // namespace

TEST_F(PrefsTest, AFailedSyncIsReportedAndLeaksNoDescriptor) {
    for (const bool directory : {false, true}) {
        gFailDirectorySync = directory;
        {
            // Saved without the hook, so there is a good file with 2 before the failing save
            // starts.
            Prefs p(dir.string());
            p.setInt("Level", 2);
            ASSERT_TRUE(p.save());
        }
        Prefs p(dir.string());
        p.setInt("Level", 3);
        p.syncHook = failingSync;
        logLines.clear();
        // Taken with the store already open, so whatever it holds for its lifetime is in both
        // counts and only a descriptor lost by save() shows.
        const int before = openDescriptors();
        EXPECT_FALSE(p.save()) << (directory ? "directory" : "file") << ": the save is not done";
        EXPECT_EQ(openDescriptors(), before) << (directory ? "directory" : "file");
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find("Input/output error"), std::string::npos) << logLines[0];
        // Only a failed file sync promises the old value; for the directory the test leaves open
        // which one is stored.
        if (!directory) {
            EXPECT_EQ(Prefs(dir.string()).getInt("Level"), 2) << "the old file stays";
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
            << "no temporary file left behind";
    }
}

namespace {
// Runs `body` in a child process; its exit status (or 128 + the signal).
int inChild(const std::function<int()>& body) {
    // _exit skips the exit handlers and static destructors the child copied from the test program.
    // Checks made in the child would not reach the parent's results, so body reports by number; a
    // child killed by signal 9 gives 137.
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int ws = 0;
    ::waitpid(pid, &ws, 0);
    return WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
}
}  // namespace

TEST_F(PrefsTest, ASecondGameOnTheSameDirectoryRunsReadOnlyAndSaysSo) {
    Prefs first(dir.string());
    first.setInt("Level", 4);
    ASSERT_TRUE(first.save());
    EXPECT_FALSE(first.readOnly());
    Prefs sameGame(dir.string());
    EXPECT_FALSE(sameGame.readOnly()) << "stores of one game share its lock";
    // The child inherits copies of both open stores, yet must count as another game. Its status
    // names the step that failed: 1 for opening read-only with the stored value, 2 for a save that
    // went through, 3 for the log.
    const int second = inChild([&] {
        logLines.clear();
        Prefs p(dir.string());
        if (!p.readOnly() || p.getInt("Level") != 4) return 1;
        p.setInt("Level", 9);
        if (p.save()) return 2;
        if (logLines.size() != 1 || logLines[0].find("read-only") == std::string::npos) return 3;
        return 0;
    });
    EXPECT_EQ(second, 0);
    EXPECT_EQ(Prefs(dir.string()).getInt("Level"), 4);
    first.setInt("Level", 5);
    EXPECT_TRUE(first.save()) << "the first game goes on saving";
}

namespace {
constexpr int kKeys = 8;
// One save of the crash loop: every key one more than the stored k0.
void saveRound(Prefs& p) {
    const int n = p.getInt("k0") + 1;
    for (int k = 0; k < kKeys; ++k) p.setInt("k" + std::to_string(k), n);
    p.setString("note", std::string(static_cast<size_t>(n % 200), 'x'));
    p.save();
}
}  // namespace

// A game killed at any moment of a save, alone or beside a second game on the same
// directory: every start after it reads the old or the new values, never fewer.
TEST_F(PrefsTest, KilledAtRandomPointsWhileSavingEveryStartReadsTheOldOrTheNewValues) {
    {
        Prefs p(dir.string());
        saveRound(p);
    }
    // The fixed seed repeats the waiting times, though where in a save the kill lands still
    // varies.
    std::mt19937 rng(12);
    // Carried through all rounds and both game counts, so a value falling back after any kill is
    // caught.
    int last = 1;
    for (const int games : {1, 2}) {
        for (int round = 0; round < 60; ++round) {
            std::vector<pid_t> pids;
            for (int g = 0; g < games; ++g) {
                const pid_t pid = ::fork();
                if (pid == 0) {
                    // The child only loops until it is killed, so lines logged to its copy of
                    // logLines would pile up unread.
                    setLogSink([](LogLevel, std::string_view) {});
                    // Alone: one store saving in a loop. Two games: each opens and closes
                    // the store over and over, so the lock passes between them.
                    if (games == 1) {
                        Prefs p(dir.string());
                        for (;;) saveRound(p);
                    }
                    for (;;) {
                        Prefs p(dir.string());
                        // A store that did not get the lock is closed and opened again; saving
                        // from it would be refused.
                        if (!p.readOnly()) saveRound(p);
                    }
                }
                pids.push_back(pid);
            }
            // Starts while the games run, then one after they are killed.
            auto start = [&](const char* when) {
                logLines.clear();
                Prefs after(dir.string());
                ASSERT_TRUE(after.quarantined().empty())
                    << when << ", " << games << " games, round " << round;
                // A running game may hold the lock, so the read-only warning is fine here; any
                // other first line is not.
                ASSERT_TRUE(logLines.empty() || logLines[0].find("read-only") != std::string::npos)
                    << logLines[0];
                ASSERT_EQ(after.values().size(), static_cast<size_t>(kKeys + 1))
                    << when << ", round " << round;
                const int n = after.getInt("k0");
                for (int k = 0; k < kKeys; ++k)
                    ASSERT_EQ(after.getInt("k" + std::to_string(k)), n) << when;
                // The length must fit the same n as the keys: n = 205 asks for five x's.
                ASSERT_EQ(after.getString("note"), std::string(static_cast<size_t>(n % 200), 'x'))
                    << when;
                ASSERT_GE(n, last) << when << ": never older than a start already saw";
                last = n;
            };
            const auto until =
                std::chrono::steady_clock::now() +
                std::chrono::microseconds(std::uniform_int_distribution<int>(500, 15000)(rng));
            // A reader that takes no lock (a backup tool, a second copy of the game before it
            // opens the store) sees a whole file too.
            auto rawRead = [&] {
                // A missing file would read as empty text and fail here, so the name must never
                // vanish while a save replaces it.
                const std::string text = read(file());
                ASSERT_TRUE(text.find("\"note\"") != std::string::npos)
                    << "round " << round << ": \"" << text << "\"";
            };
            // A failed ASSERT leaves only the lambda it stands in, so the loops have to ask for
            // fatal failures themselves.
            while (std::chrono::steady_clock::now() < until && !HasFatalFailure()) {
                start("during the run");
                for (int i = 0; i < 50 && !HasFatalFailure(); ++i) rawRead();
            }
            for (pid_t pid : pids) ::kill(pid, SIGKILL);
            // Waiting makes sure no writer is left when the final start reads. Killing and waiting
            // come before the return on failure, or the endless children would outlive the test.
            for (pid_t pid : pids) ::waitpid(pid, nullptr, 0);
            if (HasFatalFailure()) return;
            start("after the kill");
            if (HasFatalFailure()) return;
        }
    }
    // Guards against an empty success: had no child ever saved, all the comparisons above would
    // hold for the first file.
    EXPECT_GT(last, 5) << "the children did save";
}
