// The string tables against the game: every id the code asks for is in the English table
// and the English table holds nothing else; every other table has exactly the English ids
// (a plural id in its own language's forms), the same "{...}" blanks as the English text,
// every text of the shipped missions, and only letters the shipped fonts can draw.
#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/text/Strings.h"
#include "platform/gui/Font.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Three levels up from the test's directory is the root that holds game, platform and content. The
// scans read the sources there, so the tree must be present when the tests run.
const fs::path kSource = fs::path(CORVANE_TEST_DIR) / ".." / ".." / "..";
const fs::path kAssets = CORVANE_ASSET_DIR;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

json table(const std::string& code) {
    // With exceptions off, a missing or broken table comes back as a discarded value; the
    // is_object check in the first test then names the file.
    return json::parse(slurp(kAssets / "text" / (code + ".json")), nullptr, false);
}

std::vector<std::string> codes() {
    return Strings::Available(kAssets.string());
}

/// The ids the game's code asks for: the literal ids on the lines that call Strings::Text,
/// Strings::Count or mark an id with TextId, and the engine's notices (App::said). A Count
/// id stands for its plural forms (given as "id.*").
std::set<std::string> idsInCode() {
    std::set<std::string> ids;
    const std::regex call(R"((Strings::Text|Strings::Count|TextId|said)\()");
    // Only a quoted, dotted name that begins with a small letter counts: "hints.fly" does, "Fire"
    // and "GamePlay/Pause_Off" do not. An id put together at run time is not seen, and its table
    // entry would be reported as used nowhere.
    const std::regex id(R"re("([a-z][A-Za-z0-9]*(\.[A-Za-z0-9]+)+)")re");
    std::vector<fs::path> files{kSource / "platform" / "app" / "App.cpp"};
    for (const auto& e : fs::recursive_directory_iterator(kSource / "game"))
        files.push_back(e.path());
    for (const fs::path& file : files) {
        if (file.extension() != ".cpp" && file.extension() != ".h") continue;
        if (file.filename() == "Strings.h" || file.filename() == "Strings.cpp") continue;
        std::istringstream in(slurp(file));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string line = lines[i];
            std::smatch m;
            if (!std::regex_search(line, m, call)) continue;
            // A call whose arguments begin on the next line (as the formatter breaks a long
            // one) reads that line with it.
            const size_t last = line.find_last_not_of(" \t");
            // Only one further line is read: an id two lines below its call would be missed.
            if (last != std::string::npos && line[last] == '(' && i + 1 < lines.size()) {
                const std::string& next = lines[i + 1];
                const size_t first = next.find_first_not_of(" \t");
                // The indent is dropped so that a broken call reads Strings::Count("some.id" in
                // one piece; the check for a counted id below looks for exactly that text.
                line = line.substr(0, last + 1) +
                       (first == std::string::npos ? "" : next.substr(first));
            }
            const bool plural = line.find("Strings::Count(") != std::string::npos;
            // Takes every id on the line, so both branches of a choice between two texts are
            // found. Group 1 is the id without its quotes.
            for (auto it = std::sregex_iterator(line.begin(), line.end(), id);
                 it != std::sregex_iterator(); ++it) {
                const std::string found = (*it)[1];
                // Count's id is its first argument; the other ids on such a line are plain.
                const bool counted =
                    plural && line.find("Strings::Count(\"" + found + "\"") != std::string::npos;
                ids.insert(counted ? found + ".*" : found);
            }
        }
    }
    return ids;
}

/// The ids a table must hold for the code's ids in the language `code`.
std::set<std::string> wanted(const std::set<std::string>& used, const std::string& code) {
    std::set<std::string> out;
    for (const std::string& id : used) {
        // Dropping only the star keeps the dot: "briefing.weapons.missiles.*" with the form
        // "other" gives "briefing.weapons.missiles.other". The size is tested first because size()
        // - 2 would wrap round for a shorter id.
        if (id.size() > 2 && id.compare(id.size() - 2, 2, ".*") == 0) {
            for (const std::string& form : Strings::PluralForms(code))
                out.insert(id.substr(0, id.size() - 1) + form);
        } else {
            out.insert(id);
        }
    }
    return out;
}

std::set<std::string> keysOf(const json& section) {
    std::set<std::string> out;
    for (const auto& [k, v] : section.items()) out.insert(k);
    return out;
}

std::string listed(const std::set<std::string>& s) {
    std::string out;
    for (const std::string& x : s) out += "\n  " + x;
    return out;
}

std::set<std::string> minus(const std::set<std::string>& a, const std::set<std::string>& b) {
    std::set<std::string> out;
    // The order of the arguments decides the question: used less english gives what the table
    // lacks, english less used what it holds beyond need.
    for (const std::string& x : a)
        if (!b.count(x)) out.insert(x);
    return out;
}

/// The "{name}" blanks of a text.
std::set<std::string> blanks(const std::string& text) {
    std::set<std::string> out;
    // Names in small letters only. As a set the blanks have no order or number, so "{a} of {b}"
    // matches "{b}: {a}" and a translation may move or repeat them.
    const std::regex blank(R"(\{[a-z]+\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), blank);
         it != std::sregex_iterator(); ++it)
        out.insert((*it)[0]);
    return out;
}

/// The words a mission shows from its scene or recipe: the briefing's name, setting,
/// objective and loss line, and the objective line of play.
std::set<std::string> missionTexts() {
    std::set<std::string> out;
    // Held in a std::function so that the lambda can call itself; the objects it looks for may sit
    // at any depth.
    std::function<void(const json&)> walk = [&](const json& j) {
        if (j.is_object()) {
            const std::string type = j.value("type", "");
            if (type == "MissionBriefing")
                for (const char* k : {"missionName", "setting", "objective", "loses"})
                    if (j.contains(k) && !j[k].get<std::string>().empty())
                        out.insert(j[k].get<std::string>());
            if (type == "MissionObjective" && j.contains("text"))
                out.insert(j["text"].get<std::string>());
            for (const auto& [k, v] : j.items()) walk(v);
        } else if (j.is_array()) {
            for (const json& v : j) walk(v);
        }
    };
    // Each file here is parsed, whatever its extension, and one that is not JSON throws; the
    // missions directory below is filtered by extension instead.
    for (const auto& e : fs::directory_iterator(kSource / "content" / "scenes"))
        walk(json::parse(slurp(e.path())));
    for (const auto& e : fs::directory_iterator(kSource / "content" / "missions")) {
        if (e.path().extension() != ".json") continue;
        const json recipe = json::parse(slurp(e.path()));
        // A recipe keeps these words at its top level and calls the mission's name "name" where a
        // scene has "missionName". Words found in both count once.
        for (const char* k : {"name", "setting", "objective", "loses"})
            if (recipe.contains(k)) out.insert(recipe[k].get<std::string>());
    }
    return out;
}

}  // namespace

TEST(StringTables, TheSixLanguagesAreThere) {
    const std::vector<std::string> expected{"en", "de", "es", "fr", "pt-BR", "ru"};
    EXPECT_EQ(codes(), expected);
    for (const std::string& code : codes()) {
        const json t = table(code);
        ASSERT_TRUE(t.is_object()) << code << ".json is JSON";
        EXPECT_EQ(t.value("language", ""), code);
        EXPECT_FALSE(t.value("name", "").empty()) << code;
    }
}

TEST(StringTables, TheEnglishTableHoldsExactlyTheIdsTheCodeUses) {
    const std::set<std::string> used = wanted(idsInCode(), "en");
    // If the scan found nothing, the check for ids missing from the table would pass without
    // testing anything.
    ASSERT_GT(used.size(), 100u) << "the scan finds the code's ids";
    const std::set<std::string> english = keysOf(table("en")["texts"]);
    EXPECT_TRUE(minus(used, english).empty())
        << "used but not in en.json:" << listed(minus(used, english));
    EXPECT_TRUE(minus(english, used).empty())
        << "in en.json but used nowhere:" << listed(minus(english, used));
}

TEST(StringTables, EveryLanguageHasEveryTextWithTheSameBlanks) {
    const std::set<std::string> used = idsInCode();
    const json english = table("en")["texts"];
    const std::set<std::string> missions = missionTexts();
    ASSERT_GT(missions.size(), 20u);
    for (const std::string& code : codes()) {
        if (code == "en") continue;
        SCOPED_TRACE(code);
        const json t = table(code);
        // The wanted ids are worked out per language because plural forms differ: a table needs
        // its own language's forms, not the English ones.
        const std::set<std::string> want = wanted(used, code), have = keysOf(t["texts"]);
        EXPECT_TRUE(minus(want, have).empty()) << "missing:" << listed(minus(want, have));
        EXPECT_TRUE(minus(have, want).empty()) << "unused:" << listed(minus(have, want));
        for (const auto& [id, text] : t["texts"].items()) {
            // A plural form has the blanks of the English "other".
            std::string base = id;
            // A form that English has too is compared with that same form. One it lacks, such as
            // "few", has its last part swapped for "other".
            if (!english.contains(base)) base = id.substr(0, id.rfind('.')) + ".other";
            if (!english.contains(base)) continue;
            EXPECT_EQ(blanks(text.get<std::string>()), blanks(english[base].get<std::string>()))
                << id;
            EXPECT_FALSE(text.get<std::string>().empty()) << id;
        }
        // The scene section is keyed by the mission's own words, so changing a mission text, even
        // by a comma, makes its translation both missing and left over until the key follows in
        // each table.
        const std::set<std::string> scene = keysOf(t["scene"]);
        EXPECT_TRUE(minus(missions, scene).empty())
            << "mission texts missing:" << listed(minus(missions, scene));
        EXPECT_TRUE(minus(scene, missions).empty())
            << "mission texts no mission has:" << listed(minus(scene, missions));
    }
}

TEST(StringTables, TheShippedFontsHoldEveryLetterOfEveryTable) {
    for (const auto& e : fs::directory_iterator(kAssets / "fonts")) {
        if (e.path().extension() != ".ttf") continue;
        // The fallback face is for the scripts the game's own faces lack, glyph by glyph.
        if (e.path().filename().string().find("Fallback") != std::string::npos) continue;
        SCOPED_TRACE(e.path().filename().string());
        // stb_truetype keeps a pointer into these bytes, so `data` must live as long as `font`.
        const std::string data = slurp(e.path());
        stbtt_fontinfo font{};
        ASSERT_TRUE(stbtt_InitFont(&font, reinterpret_cast<const unsigned char*>(data.data()), 0));
        for (const std::string& code : codes()) {
            std::set<uint32_t> missing;
            std::function<void(const json&)> walk = [&](const json& j) {
                if (j.is_object()) {
                    for (const auto& [k, v] : j.items()) walk(v);
                } else if (j.is_string()) {
                    const std::string s = j.get<std::string>();
                    for (size_t i = 0; i < s.size();) {
                        // Moves i past the character it reads, which may take several bytes of
                        // UTF-8; that is why the loop has no step of its own.
                        const uint32_t c = platform::Font::nextCodepoint(s, i);
                        // Control characters such as a line break need no glyph; index 0 is the
                        // answer for a character the font lacks.
                        if (c >= 0x20 && stbtt_FindGlyphIndex(&font, static_cast<int>(c)) == 0)
                            missing.insert(c);
                    }
                }
            };
            walk(table(code));
            std::string shown;
            for (uint32_t c : missing) shown += " U+" + std::to_string(c);
            EXPECT_TRUE(missing.empty()) << code << ": no glyph for" << shown;
        }
    }
}

TEST(StringTables, PluralsFollowEachLanguagesRule) {
    struct Case {
        const char* code;
        int n;
        const char* text;
    };
    // French counts 0 as singular, English does not. In Russian the last digit decides, 21 like 1
    // and 3 apart from 5, except that 11 goes with 5.
    const Case cases[] = {{"en", 1, "1 guided missile"},       {"en", 0, "0 guided missiles"},
                          {"fr", 0, "0 missile guidé"},        {"fr", 2, "2 missiles guidés"},
                          {"ru", 1, "1 управляемая ракета"},   {"ru", 3, "3 управляемые ракеты"},
                          {"ru", 5, "5 управляемых ракет"},    {"ru", 11, "11 управляемых ракет"},
                          {"ru", 21, "21 управляемая ракета"}, {"de", 2, "2 Lenkraketen"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Strings::Use(kAssets.string(), c.code)) << c.code;
        EXPECT_EQ(Strings::Count("briefing.weapons.missiles", c.n), c.text) << c.code << " " << c.n;
    }
    // Use changes the language for the whole program; without this, later tests in the same
    // process would start in German, the language of the last case.
    Strings::Use(kAssets.string(), "en");
}

TEST(StringTables, CapitalsOfAccentedAndCyrillicLetters) {
    EXPECT_EQ(Strings::Upper("Wüstensäuberung"), "WÜSTENSÄUBERUNG");
    EXPECT_EQ(Strings::Upper("Émboscada à l'aube ç"), "ÉMBOSCADA À L'AUBE Ç");
    // ё is the odd one: it lies outside the run from а to я, 0x50 away from its capital where the
    // others are 0x20 away.
    EXPECT_EQ(Strings::Upper("Зачистка пустыни, ёж"), "ЗАЧИСТКА ПУСТЫНИ, ЁЖ");
    // ÷ (U+00F7) sits among the small Latin letters, and taking off the 0x20 that suits them would
    // make it ×; the same step would turn ß into ¿.
    EXPECT_EQ(Strings::Upper("x ÷ ß"), "X ÷ ß") << "no capital of its own";
}

TEST(StringTables, TheSystemsLanguagePicksATable) {
    const std::vector<std::string> available{"en", "de", "es", "fr", "pt-BR", "ru"};
    struct Case {
        std::vector<std::string> locales;
        const char* table;
    };
    // Codeset, modifier and case make no difference. A region without a table takes its
    // language's: pt-PT gets pt-BR. The first locale with a table wins, so Japanese then Russian
    // gives Russian, while British English before German stays English. With no match the answer
    // is English.
    const Case cases[] = {{{"de_DE.UTF-8"}, "de"},
                          {{"pt_BR.UTF-8"}, "pt-BR"},
                          {{"pt-PT"}, "pt-BR"},
                          {{"fr_CA@euro"}, "fr"},
                          {{"ja-JP", "ru-RU"}, "ru"},
                          {{"ja_JP.UTF-8"}, "en"},
                          {{}, "en"},
                          {{"ES"}, "es"},
                          {{"en-GB", "de"}, "en"}};
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& l : c.locales) shown += l + " ";
        EXPECT_EQ(Strings::Pick(c.locales, available), c.table) << shown;
    }
}
