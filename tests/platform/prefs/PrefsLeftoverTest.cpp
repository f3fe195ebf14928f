// A save that died before its rename leaves a long temporary file; the next, shorter
// save must replace all of it, not write over its start and keep the tail.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/assets/WorldDump.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/Settings.h"

using namespace platform;
namespace fs = std::filesystem;

TEST(PrefsLeftover, AShortSaveOverALongLeftoverTemporaryFileStoresExactlyItsValues) {
    const fs::path dir =
        fs::temp_directory_path() / ("corvane-prefs-leftover-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        Prefs big(dir.string());
        for (int i = 0; i < 200; ++i)
            big.setString("padding_" + std::to_string(i), std::string(40, 'x'));
        big.beforeRename = [](const std::string&) { return false; };  // the power goes here
        EXPECT_FALSE(big.save());
    }
    {
        Prefs small(dir.string());
        small.setInt("Level", 5);
        ASSERT_TRUE(small.save());
    }
    Prefs after(dir.string());
    EXPECT_TRUE(after.quarantined().empty()) << "the stored file was damaged";
    EXPECT_EQ(after.getInt("Level"), 5);
    EXPECT_EQ(after.values().size(), 1u) << "nothing of the leftover survives";
    fs::remove_all(dir);
}

namespace {
std::vector<std::string> temporaries(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".tmp") != std::string::npos)
            out.push_back(e.path().filename().string());
    return out;
}
}  // namespace

// The settings share the game's hold on the directory (the progress store takes it first);
// their own unfinished saves are still theirs to clean at the next start.
TEST(PrefsLeftover, EachStoreRemovesItsOwnUnfinishedSavesAtTheNextStart) {
    const fs::path dir =
        fs::temp_directory_path() / ("corvane-prefs-leftover2-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        Prefs progress(dir.string());
        Settings settings(dir.string());
        for (Prefs* store : {static_cast<Prefs*>(&progress), static_cast<Prefs*>(&settings)}) {
            store->setInt("Level", 3);
            store->beforeRename = [](const std::string&) { return false; };  // killed here
            EXPECT_FALSE(store->save());
        }
        ASSERT_EQ(temporaries(dir).size(), 2u);
    }
    {
        Prefs progress(dir.string());
        Settings settings(dir.string());
        EXPECT_TRUE(temporaries(dir).empty()) << temporaries(dir).front();
    }
    fs::remove_all(dir);
}

// A dump that cannot be written whole (a full disk) fails and leaves no temporary file; one
// a killed run left is gone when the next run starts writing.
TEST(PrefsLeftover, AFailedDumpLeavesNoTemporaryFile) {
    const fs::path dir =
        fs::temp_directory_path() / ("corvane-dump-leftover-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "dump.json").string();
    nlohmann::json big = nlohmann::json::array();
    for (int i = 0; i < 20000; ++i) big.push_back("padding padding padding padding");
    // The file size limit stands in for a full disk: writes past it fail with EFBIG.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool written = WorldDump::write(file, big);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(temporaries(dir).empty());

    std::ofstream(file + ".tmp") << "{\"half\": ";
    WorldDump::removeLeftover(file);
    EXPECT_TRUE(temporaries(dir).empty());
    fs::remove_all(dir);
}
