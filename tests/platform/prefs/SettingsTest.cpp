// The settings file beside the stored progress: declared settings are listed with their
// defaults, set values win, and the file is a store of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/prefs/Prefs.h"
#include "platform/prefs/Settings.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
struct Dir {
    fs::path path = fs::temp_directory_path() / ("corvane-settings-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Dir() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Dir() { fs::remove_all(path); }
    nlohmann::json read(const char* file) const {
        std::ifstream in(path / file);
        return in ? nlohmann::json::parse(in) : nlohmann::json();
    }
};
}  // namespace

TEST(Settings, DeclaredSettingsAreListedWithTheirDefaultsAndSetValuesWin) {
    Dir d;
    std::ofstream(d.path / "settings.json") << R"({"store_page": "https://example.org/game"})";
    {
        Prefs prefs(d.path.string());
        prefs.setInt("Level", 3);
        prefs.save();
        Settings s(d.path.string());
        EXPECT_FALSE(s.declare("store_page", "", "the store page")) << "already in the file";
        EXPECT_TRUE(s.declare("more_games", "", "the maker's games"));
        EXPECT_TRUE(s.declare("volume_hint", "loud", "a made-up setting"));
        EXPECT_EQ(s.text("store_page"), "https://example.org/game");
        EXPECT_EQ(s.text("more_games"), "");
        EXPECT_EQ(s.text("unknown"), "");
        ASSERT_TRUE(s.save());
        EXPECT_EQ(s.declared().size(), 3u);
    }
    const nlohmann::json settings = d.read("settings.json");
    EXPECT_EQ(settings, (nlohmann::json{{"store_page", "https://example.org/game"}, {"more_games", ""},
                                        {"volume_hint", "loud"}}));
    EXPECT_EQ(d.read("prefs.json"), (nlohmann::json{{"Level", 3}})) << "the progress holds no settings";
}

TEST(Settings, ACorruptSettingsFileIsMovedAsideAndTheDefaultsServe) {
    Dir d;
    std::ofstream(d.path / "settings.json") << "{ not json";
    Settings s(d.path.string());
    s.declare("facebook_page", "", "the game's page");
    EXPECT_EQ(s.text("facebook_page"), "");
    EXPECT_FALSE(s.quarantined().empty());
    EXPECT_TRUE(fs::exists(s.quarantined()));
}
