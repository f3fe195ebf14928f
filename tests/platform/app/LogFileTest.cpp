// The run's log on disk: where the executable writes it, what goes in, and that it stays
// small (the last five runs, each capped).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/LogFile.h"
#include "tests/support/RunGame.h"

namespace fs = std::filesystem;
using testsupport::slurp;

namespace {

// Gives each test a directory of its own, named by process id and test name, and points the XDG
// variables into it, so the game's log, data and settings stay out of the user's real directories.
class LogFileRuns : public ::testing::Test {
  protected:
    void SetUp() override {
        tmp = fs::temp_directory_path() /
              ("corvane-logfile-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(tmp);
        fs::create_directories(tmp);
        // The last argument replaces a value that is already set.
        setenv("XDG_STATE_HOME", (tmp / "state").c_str(), 1);
        setenv("XDG_DATA_HOME", (tmp / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (tmp / "config").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_STATE_HOME");
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(tmp);
    }
    testsupport::RunResult run(std::vector<std::string> args) {
        return testsupport::runGame(args, tmp);
    }
    fs::path stateDir() const { return tmp / "state" / "corvane-vektorun"; }
    fs::path tmp;
};

}  // namespace

TEST_F(LogFileRuns, ARunsLogLinesAndItsFatalErrorGoToTheStateDirectory) {
    // A scene that is not there: the fatal line a player never saw on stderr is in the file.
    const auto r =
        run({"--headless", "--assets", CORVANE_ASSET_DIR, "--scene", "NoSuchScene", "--verbose"});
    ASSERT_EQ(r.status, 3) << r.err;
    const std::string log = slurp(stateDir() / "corvane.log");
    // rfind with position 0 is a test for how the text begins.
    EXPECT_EQ(log.rfind("corvane ", 0), 0u) << log;
    EXPECT_NE(log.find(" started "), std::string::npos) << log;
    EXPECT_NE(log.find("--scene NoSuchScene"), std::string::npos)
        << "the first line says how it was started";
    EXPECT_NE(log.find("corvane: no scene \"NoSuchScene\""), std::string::npos) << log;
    // Every line of stderr is in the file too.
    std::istringstream err(r.err);
    for (std::string line; std::getline(err, line);) {
        if (!line.empty()) {
            EXPECT_NE(log.find(line), std::string::npos) << line;
        }
    }

    // With --data-dir the log lives there, beside the progress and the settings.
    const auto inDir = run({"--headless", "--assets", CORVANE_ASSET_DIR, "--data-dir",
                            (tmp / "one").string(), "--scene", "MainMenu", "--frames", "2"});
    ASSERT_EQ(inDir.status, 0) << inDir.err;
    EXPECT_NE(slurp(tmp / "one" / "corvane.log").find("--scene MainMenu"), std::string::npos);
    // Comparing the whole text shows that the second run neither appended to this log nor rotated
    // it.
    EXPECT_EQ(slurp(stateDir() / "corvane.log"), log) << "the state directory's log is untouched";
}

TEST_F(LogFileRuns, OnlyTheLastFiveRunsAreKeptNewestFirst) {
    // The seed marks each run, as the command line is written into its log. Of the seeds 1 to 7,
    // the runs 3 to 7 should remain.
    for (int seed = 1; seed <= 7; ++seed) {
        const auto r = run({"--headless", "--assets", CORVANE_ASSET_DIR, "--scene", "MainMenu",
                            "--frames", "1", "--seed", std::to_string(seed)});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    int files = 0;
    // Counts every entry in the directory, so a sixth log under any name would show.
    for (const auto& e : fs::directory_iterator(stateDir())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 5);
    const char* names[] = {"corvane.log", "corvane.log.1", "corvane.log.2", "corvane.log.3",
                           "corvane.log.4"};
    // The number in the file name is the run's age: corvane.log holds seed 7 and corvane.log.4
    // holds seed 3.
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(slurp(stateDir() / names[i]).find("--seed " + std::to_string(7 - i)),
                  std::string::npos)
            << names[i];
}

TEST(LogFile, ARunWritesNoMoreThanItsCapAndSaysWhereItStopped) {
    const fs::path dir =
        fs::temp_directory_path() / ("corvane-logcap-" + std::to_string(::getpid()));
    // The directory is absent when open is called, so open has to create it.
    fs::remove_all(dir);
    ASSERT_TRUE(platform::LogFile::open(dir.string()));
    const std::string line(999, 'x');
    for (int i = 0; i < 1000; ++i) platform::LogFile::write(line);  // about 1 MB offered
    // Closed before the file is read back.
    platform::LogFile::close();
    const std::string text = slurp(dir / "corvane.log");
    // The 200 bytes above the cap leave room for the closing notice. The lower bound allows about
    // one line of 999 characters that no longer fitted, so a log that stops much too early fails
    // as well.
    EXPECT_LE(text.size(), platform::LogFile::kMaxBytes + 200);
    EXPECT_GE(text.size(), platform::LogFile::kMaxBytes - 1000);
    EXPECT_NE(text.find("the log of this run stops here"), std::string::npos);
    fs::remove_all(dir);
}
