// Which language the game speaks, through the executable: the system's locale picks the
// table (LANG, LC_ALL, LC_MESSAGES), the language setting in settings.json overrides it,
// and the settings screen's language row changes every text at once and saves the choice.
// The expected words come from the tables themselves.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/DumpRun.h"

using nlohmann::json;
using namespace testsupport;

namespace {

std::string textOf(const std::string& code, const std::string& id) {
    const json t =
        json::parse(slurp(std::filesystem::path(CORVANE_ASSET_DIR) / "text" / (code + ".json")));
    return t["texts"][id].get<std::string>();
}

std::vector<std::string> textsOf(const json& dump) {
    std::vector<std::string> out;
    // A dump without a "gui" gives an empty list, so shows answers false; a check that a text is
    // absent therefore proves something only next to one that finds a text.
    if (dump.is_object() && dump.contains("gui"))
        for (const json& p : dump["gui"])
            if (p.contains("text")) out.push_back(p["text"]);
    return out;
}

bool shows(const json& dump, const std::string& text) {
    // The whole text must match; a longer line that contains the words does not count.
    for (const std::string& t : textsOf(dump))
        if (t == text) return true;
    return false;
}

/// Mission 1 a second in, its control hints up, in the environment given.
json missionStart(const ScratchDir& dir, const std::vector<std::string>& environment) {
    const std::string dump = dir.file("dump.json");
    const RunResult r =
        runGame({"--headless", "--scene", "Mission1", "--seed", "3", "--assets", CORVANE_ASSET_DIR,
                 "--data-dir", (dir.path() / "data").string(), "--frames", "60", "--dump", dump},
                dir.path(), false, environment);
    EXPECT_EQ(r.status, 0) << r.err;
    return readDump(dump);
}

}  // namespace

TEST(LanguageChoice, TheSystemsLocalePicksTheTableAndTheSettingOverridesIt) {
    struct Case {
        const char* name;
        std::vector<std::string> environment;
        const char* setting;  ///< the language setting written before the run (null: none)
        const char* speaks;
    };
    // LC_ALL outranks LC_MESSAGES, which outranks LANG. LC_ALL=C therefore hides the German LANG
    // and gives English, as does a language without a table. A setting that names no table falls
    // back to the locale, French here, and not straight to English.
    const Case cases[] = {
        {"german", {"LANG=de_DE.UTF-8"}, nullptr, "de"},
        {"brazilian", {"LANG=pt_BR.UTF-8"}, nullptr, "pt-BR"},
        {"russian_messages", {"LANG=en_US.UTF-8", "LC_MESSAGES=ru_RU.UTF-8"}, nullptr, "ru"},
        {"all_wins", {"LANG=de_DE.UTF-8", "LC_ALL=fr_FR.UTF-8"}, nullptr, "fr"},
        {"c_locale", {"LANG=de_DE.UTF-8", "LC_ALL=C"}, nullptr, "en"},
        {"no_table", {"LANG=ja_JP.UTF-8"}, nullptr, "en"},
        {"setting_wins", {"LANG=de_DE.UTF-8"}, "es", "es"},
        {"system_setting", {"LANG=ru_RU.UTF-8"}, "", "ru"},
        {"unknown_setting", {"LANG=fr_FR.UTF-8"}, "xx", "fr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir(std::string("lang-") + c.name);
        // The pointer is tested, not its text: only a null setting leaves the directory without a
        // settings file.
        if (c.setting)
            std::ofstream(dir.path() / "data" / "settings.json")
                << json{{"language", c.setting}}.dump();
        const json dump = missionStart(dir, c.environment);
        ASSERT_TRUE(dump.is_object());
        EXPECT_TRUE(shows(dump, textOf(c.speaks, "hints.fly"))) << "the hints speak " << c.speaks;
        // The language that must not appear has to differ from the expected one: German where
        // English is expected, else English.
        const std::string other = std::string(c.speaks) == "en" ? "de" : "en";
        EXPECT_FALSE(shows(dump, textOf(other, "hints.fly"))) << "and not " << other;
    }
}

TEST(LanguageChoice, TheDisplayPagesLanguageRowActsAtOnceAndIsKept) {
    ScratchDir dir("lang-row");
    const std::string data = (dir.path() / "data").string();
    // The gear, then the display page, then the language row's minus (the last minus of
    // the page): from the system's (English here) back to the last table, Russian.
    auto run = [&](const std::string& lines, int frames, const std::vector<std::string>& env = {}) {
        const std::string dump = dir.file("dump.json");
        std::filesystem::remove(dump);
        const RunResult r =
            runGame({"--headless", "--scene", "MainMenu", "--seed", "3", "--assets",
                     CORVANE_ASSET_DIR, "--data-dir", data, "--window", "1280x720", "--input",
                     dir.file("input.txt",
                              lines + "f" + std::to_string(frames - 1) + " dump " + dump + "\n"),
                     "--frames", std::to_string(frames)},
                    dir.path(), false, env);
        EXPECT_EQ(r.status, 0) << r.err;
        return readDump(dump);
    };
    // The rect is x, y, width and height in pixels, and the touch goes to its middle. 1280 and 720
    // must stay the size given to --window above, or the touch would miss the button.
    auto tap = [](int frame, const json& p) {
        const json& r = p["rect"];
        const double x = (r[0].get<double>() + 0.5 * r[2].get<double>()) / 1280.0;
        const double y = (r[1].get<double>() + 0.5 * r[3].get<double>()) / 720.0;
        return "f" + std::to_string(frame) + " touch 2 down " + std::to_string(x) + " " +
               std::to_string(y) + "\nf" + std::to_string(frame + 1) + " touch 2 up\n";
    };
    // Matches a picture or a text. With `last` the loop runs on and each match replaces the one
    // before; no match leaves a null, which the test checks for before it taps.
    auto find = [](const json& dump, const std::string& what, bool last = false) {
        json found;
        for (const json& p : dump["gui"])
            if (p.value("image", "") == what || p.value("text", "") == what) {
                found = p;
                if (!last) break;
            }
        return found;
    };
    // The button under a text is the one whose rect equals the box the text was laid out in. If
    // there is none, the label itself comes back and its own rect is tapped.
    auto buttonUnder = [](const json& dump, const json& label) {
        const json& l = label["box"];
        for (const json& p : dump["gui"])
            if (p["kind"] == "button" && p["rect"] == l) return p;
        return label;
    };

    // The script grows by one tap per step and each run replays it from the start. A run of 80
    // frames dumps frame 79, so the tap at 80 is the next thing to happen; the same holds for 92
    // and 104.
    std::string lines;
    json d = run(lines, 80);
    const json gear = find(d, "Settings/gear_off");
    ASSERT_FALSE(gear.is_null());
    lines += tap(80, gear);
    d = run(lines, 92);
    const json display = find(d, textOf("en", "settings.display"));
    ASSERT_FALSE(display.is_null()) << "the settings page is open";
    lines += tap(92, buttonUnder(d, display));
    d = run(lines, 104);
    ASSERT_TRUE(shows(d, textOf("en", "display.language")));
    const json minus = find(d, "Settings/minus_off", true);
    ASSERT_FALSE(minus.is_null());
    // Only the last run contains this tap. The runs share a data directory, so replaying it once
    // more would start from the saved Russian and not from English.
    lines += tap(104, minus);
    // Down at 104, up at 105, dump at 106: the page has a single frame after the release to change
    // its language.
    d = run(lines, 107);
    EXPECT_TRUE(shows(d, textOf("ru", "display.language"))) << "the page speaks Russian at once";
    EXPECT_TRUE(shows(d, "Русский"));
    EXPECT_FALSE(shows(d, textOf("en", "display.language")));
    // With exceptions off a broken file parses to a discarded value, which is no object, so the
    // next line reports it.
    const json settings = json::parse(slurp(dir.path() / "data" / "settings.json"), nullptr, false);
    ASSERT_TRUE(settings.is_object());
    EXPECT_EQ(settings.value("language", ""), "ru") << "saved";

    // The next start keeps it, whatever the system says.
    ScratchDir again("lang-row-again");
    // Only the settings file goes along, and the locale below says German, so Russian can come
    // from nowhere but the saved choice.
    std::filesystem::copy(dir.path() / "data" / "settings.json",
                          again.path() / "data" / "settings.json");
    EXPECT_TRUE(shows(missionStart(again, {"LANG=de_DE.UTF-8"}), textOf("ru", "hints.fly")));
}
