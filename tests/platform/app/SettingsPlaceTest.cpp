// Where the executable keeps the player's settings: $XDG_CONFIG_HOME/corvane-vektorun, a
// file at the old place (beside the progress) moved there once with every value kept, and
// --data-dir holding both files in one directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/GameScripts.h"
#include "platform/app/PlayerSettings.h"
#include "platform/prefs/Settings.h"
#include "tests/support/RunGame.h"

namespace fs = std::filesystem;
using nlohmann::json;
using testsupport::slurp;

namespace {

// Every setting the game has, none at its default, plus a key of a later version; the
// tips of the neutral hold and the volumes are exact in binary so the text comes back
// the same. controlHints is missing, so the game adds it and writes the file itself: what
// it wrote went through its reader.
const json kPlayersSettings = {
    {"tiltSensitivity", 2.5},
    {"invertClimb", true},
    {"tiltNeutral", {0.125, -0.625, -0.75}},
    {"effectsVolume", 0.25},
    {"musicVolume", 0.5},
    {"facebook_page", "https://example.org/page"},
    {"googleplus_page", "https://example.org/community"},
    {"store_page", "https://example.org/store"},
    {"more_games", "https://example.org/more"},
    {"aLaterVersionsKey", "kept"},
};

json readJson(const fs::path& p) {
    std::ifstream in(p);
    if (!in) return json();
    try {
        return json::parse(in);
    } catch (const std::exception&) {
        return json("not json");
    }
}

class SettingsPlace : public ::testing::Test {
  protected:
    void SetUp() override {
        tmp = fs::temp_directory_path() /
              ("corvane-settingsplace-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(tmp);
        fs::create_directories(tmp);
        dataHome = tmp / "data";
        configHome = tmp / "config";
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(tmp);
        if (!shm.empty()) fs::remove_all(shm);
    }
    testsupport::RunResult run(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{
            "--headless", "--assets", CORVANE_ASSET_DIR, "--scene", "MainMenu", "--frames", "3"};
        args.insert(args.end(), extra.begin(), extra.end());
        return testsupport::runGame(args, tmp);
    }
    static void write(const fs::path& file, const json& j) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << j.dump(2);
    }
    // Every value the player had is in `got`, unchanged.
    static void expectEveryValueKept(const json& got) {
        ASSERT_TRUE(got.is_object()) << got;
        for (auto it = kPlayersSettings.begin(); it != kPlayersSettings.end(); ++it)
            EXPECT_EQ(got.value(it.key(), json()), it.value()) << it.key();
        EXPECT_EQ(got.value("controlHints", json()), json(true)) << "the missing setting was added";
    }
    fs::path tmp, dataHome, configHome, shm;
};

}  // namespace

TEST_F(SettingsPlace, AFileAtTheOldPlaceMovesToTheConfigDirectoryWithEveryValue) {
    struct Case {
        const char* name;
        bool otherFileSystem;  ///< the data directory on another file system than the config's
    };
    for (const Case c : {Case{"same file system", false}, Case{"another file system", true}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(tmp / "data");
        fs::remove_all(tmp / "config");
        if (c.otherFileSystem) {
            // /dev/shm is a memory file system: a link cannot cross to it, the copy must.
            shm = fs::path("/dev/shm") / ("corvane-settingsplace-" + std::to_string(::getpid()));
            std::error_code ec;
            fs::create_directories(shm, ec);
            struct stat a {
            }, b{};
            if (ec || ::stat(shm.c_str(), &a) != 0 || ::stat(tmp.c_str(), &b) != 0 ||
                a.st_dev == b.st_dev)
                GTEST_SKIP() << "no second file system";
            dataHome = shm / "data";
            setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        }
        const fs::path oldFile = dataHome / "corvane-vektorun" / "settings.json";
        const fs::path newFile = configHome / "corvane-vektorun" / "settings.json";
        write(oldFile, kPlayersSettings);
        const auto r = run();
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(fs::exists(oldFile)) << "moved, not copied";
        expectEveryValueKept(readJson(newFile));
        EXPECT_NE(r.err.find("settings moved from " + oldFile.string() + " to " + newFile.string()),
                  std::string::npos)
            << r.err;
        EXPECT_TRUE(fs::exists(dataHome / "corvane-vektorun" / "prefs.json"))
            << "the progress stays in the data directory";
        EXPECT_FALSE(fs::exists(configHome / "corvane-vektorun" / "prefs.json"));
        for (const auto& e : fs::directory_iterator(newFile.parent_path()))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos)
                << e.path() << " left over";

        // Read once: the next start leaves the new file as it is and moves nothing.
        const std::string moved = slurp(newFile);
        const auto again = run();
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(slurp(newFile), moved);
        EXPECT_EQ(again.err.find("settings moved"), std::string::npos) << again.err;
    }
}

TEST_F(SettingsPlace, TheConfigDirectorysFileWinsOverALeftoverAtTheOldPlace) {
    const fs::path oldFile = dataHome / "corvane-vektorun" / "settings.json";
    const fs::path newFile = configHome / "corvane-vektorun" / "settings.json";
    write(oldFile, {{"musicVolume", 0.25}});
    json current = kPlayersSettings;
    current["controlHints"] = false;
    // Every setting the game has, so that the run has nothing to add to the file.
    current["targetBrackets"] = true;
    current["convoyClock"] = true;
    {
        // The rest as a first start writes them: the display and the key bindings.
        const fs::path firstStart = tmp / "first-start";
        fs::create_directories(firstStart);
        platform::Settings s(firstStart.string());
        platform::PlayerSettings::declare(s);
        gamePadBindings(s);
        s.save();
        const json written = readJson(firstStart / "settings.json");
        for (auto it = written.begin(); it != written.end(); ++it)
            if (!current.contains(it.key())) current[it.key()] = it.value();
    }
    write(newFile, current);
    const std::string leftover = slurp(oldFile);
    const auto r = run();
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readJson(newFile), current);
    EXPECT_EQ(slurp(oldFile), leftover) << "nothing at the old place is touched or lost";
}

TEST_F(SettingsPlace, WhenTheConfigDirectoryCannotBeMadeTheSettingsAreReadWhereTheyAre) {
    const fs::path oldFile = dataHome / "corvane-vektorun" / "settings.json";
    write(oldFile, kPlayersSettings);
    std::ofstream(tmp / "config") << "a file where the directory would go";
    const auto r = run();
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("cannot move the settings"), std::string::npos) << r.err;
    expectEveryValueKept(readJson(oldFile));
}

TEST_F(SettingsPlace, ADataDirectoryHoldsBothFilesAndMovesNothing) {
    // The player's own settings at the usual places must not be read, moved or written.
    write(dataHome / "corvane-vektorun" / "settings.json", {{"musicVolume", 0.25}});
    const fs::path dir = tmp / "one";
    write(dir / "settings.json", kPlayersSettings);
    const auto r = run({"--data-dir", dir.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    expectEveryValueKept(readJson(dir / "settings.json"));
    EXPECT_TRUE(fs::exists(dir / "prefs.json"));
    EXPECT_FALSE(fs::exists(configHome)) << "nothing in the config directory";
    EXPECT_EQ(readJson(dataHome / "corvane-vektorun" / "settings.json"),
              (json{{"musicVolume", 0.25}}));

    // A fresh directory gets both files at the first start.
    const fs::path fresh = tmp / "fresh";
    const auto first = run({"--data-dir", fresh.string()});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(fs::exists(fresh / "settings.json"));
    EXPECT_TRUE(fs::exists(fresh / "prefs.json"));
    EXPECT_FALSE(fs::exists(configHome));
}
