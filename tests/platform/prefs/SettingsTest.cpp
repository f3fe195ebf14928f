// The settings file beside the stored progress: declared settings are listed with their
// defaults, set values win, and the file is a store of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/prefs/Prefs.h"
#include "platform/prefs/Settings.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
// Each test builds a scratch directory, opens Settings or Prefs on it, and checks the getters, the
// quarantine path or the JSON left on disk. Dir owns that directory, emptied on construction and
// deleted on destruction, so it is declared first and outlives the stores opened on it. Where a
// test reopens or inspects a file, the earlier store sits in an inner block and is gone by then.
struct Dir {
    // The process id and test name keep parallel runs apart. current_test_info() is null outside a
    // running test, so a Dir can be built only inside one, and two in the same test would share,
    // and wipe, one path.
    fs::path path = fs::temp_directory_path() /
                    ("corvane-settings-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Dir() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Dir() { fs::remove_all(path); }
    // A file that cannot be opened reads as JSON null, which fails the comparison with an expected
    // object; malformed text throws from parse instead.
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
        // declare answers whether it added the default: false here because the file already holds
        // the key, true for the two new ones.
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
    // The whole object is compared, so a stray key would fail too: reading "unknown" must not have
    // added it.
    EXPECT_EQ(settings, (nlohmann::json{{"store_page", "https://example.org/game"},
                                        {"more_games", ""},
                                        {"volume_hint", "loud"}}));
    EXPECT_EQ(d.read("prefs.json"), (nlohmann::json{{"Level", 3}}))
        << "the progress holds no settings";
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

TEST(Settings, NumbersFlagsAndListsSurviveAReopenAndOddValuesReadAsTheirDefault) {
    Dir d;
    auto declare = [](Settings& s) {
        s.declareNumber("speed", 1.0, 0.25, 3.0, "a number");
        s.declareFlag("loud", true, "a flag");
        s.declareNumbers("hold", {0.0, -0.5, -0.85}, "a reading");
    };
    {
        Settings s(d.path.string());
        declare(s);
        EXPECT_EQ(s.number("speed"), 1.0);
        EXPECT_TRUE(s.flag("loud"));
        EXPECT_EQ(s.numbers("hold"), (std::vector<double>{0.0, -0.5, -0.85}));
        s.setNumber("speed", 2.5);
        s.setFlag("loud", false);
        s.setNumbers("hold", {0.1, -0.7, -0.6});
        // The 2.5 set before must survive this call, which the reopened store confirms.
        s.setNumber("speed", std::nan(""));  // no number: ignored
        ASSERT_TRUE(s.save());
    }
    {
        Settings s(d.path.string());
        declare(s);
        EXPECT_EQ(s.number("speed"), 2.5);
        EXPECT_FALSE(s.flag("loud"));
        EXPECT_EQ(s.numbers("hold"), (std::vector<double>{0.1, -0.7, -0.6}));
        EXPECT_TRUE(s.quarantined().empty());
    }
    struct Case {
        const char* file;
        double speed;
        bool loud;
        std::vector<double> hold;
    };
    // Keys missing from a row take their declared defaults. With the range 0.25 to 3.0, 99.5
    // becomes 3.0 and -1 becomes 0.25, while "fast" has no nearest number and gives the default
    // 1.0. A list of two where three are declared falls back as a whole, not element by element.
    const Case cases[] = {
        {R"({"speed": 2, "loud": false, "hold": [1, 2, 3]})",
         2.0,
         false,
         {1, 2, 3}},                                            // whole numbers count
        {R"({"speed": 99.5})", 3.0, true, {0.0, -0.5, -0.85}},  // held to the range
        {R"({"speed": -1})", 0.25, true, {0.0, -0.5, -0.85}},
        {R"({"speed": "fast", "loud": 1, "hold": [1, 2]})",
         1.0,
         true,
         {0.0, -0.5, -0.85}},  // wrong kinds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::ofstream(d.path / "settings.json", std::ios::trunc) << c.file;
        Settings s(d.path.string());
        declare(s);
        EXPECT_TRUE(s.quarantined().empty()) << "odd values are no corrupt file";
        EXPECT_EQ(s.number("speed"), c.speed);
        EXPECT_EQ(s.flag("loud"), c.loud);
        EXPECT_EQ(s.numbers("hold"), c.hold);
    }
}

TEST(Settings, TheStoredProgressStillTakesOnlyIntsAndStrings) {
    Dir d;
    std::ofstream(d.path / "prefs.json") << R"({"Level": 2, "volume": 0.5})";
    Prefs p(d.path.string());
    EXPECT_FALSE(p.quarantined().empty())
        << "a number that is no int marks the progress corrupt, as it always did";
    // The file says 2, yet the fallback 1 comes back: one bad entry discards the valid ones beside
    // it.
    EXPECT_EQ(p.getInt("Level", 1), 1);
}
