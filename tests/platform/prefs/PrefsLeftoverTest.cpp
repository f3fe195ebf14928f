// A save that died before its rename leaves a long temporary file; the next, shorter
// save must replace all of it, not write over its start and keep the tail.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/prefs/Prefs.h"

using namespace platform;
namespace fs = std::filesystem;

TEST(PrefsLeftover, AShortSaveOverALongLeftoverTemporaryFileStoresExactlyItsValues) {
    const fs::path dir = fs::temp_directory_path() / ("corvane-prefs-leftover-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        Prefs big(dir.string());
        for (int i = 0; i < 200; ++i) big.setString("padding_" + std::to_string(i), std::string(40, 'x'));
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
