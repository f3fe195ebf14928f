/*
 * Turns text ids into wording in the chosen language, and swaps string tables while the game runs.
 * Choose gets a language code from Chosen and hands it to Use, which loads the JSON tables into
 * static maps shared by the whole program. Text and Count go through lookup, which tries the
 * chosen language, then English, then gives back the id itself; fill then puts values into the
 * placeholders. Scene translates by the English wording instead of by id.
 */
#include "game/text/Strings.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/app/Host.h"
#include "platform/app/PlayerSettings.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/prefs/Settings.h"
#include "platform/world/World.h"

namespace fs = std::filesystem;

extern const char* const kEnglishTable;  // EnglishTable.cpp, made from content/text/en.json

// While English is in use, texts_ and scene_ are empty and lookups fall through to english_.
// scene_ is keyed by English wording, the other two by id.
std::map<std::string, std::string> Strings::english_, Strings::texts_, Strings::scene_;
// root_ is the asset root that english_ was read from. Loading the built-in table in lookup leaves
// it alone, so a later Use with another root still reads the file.
std::string Strings::code_ = Strings::kEnglish, Strings::root_;

namespace {

fs::path tableFile(const std::string& root, const std::string& code) {
    return fs::path(root) / "text" / (code + ".json");
}

// A table: {"language": code, "name": its own name, "texts": {id: text}, "scene": {English: text}}.
bool readTable(const std::string& root, const std::string& code, nlohmann::json& out) {
    const fs::path file = tableFile(root, code);
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened fails without a log line; one that opens but is malformed is
    // logged below.
    if (!in) return false;
    // The last argument turns parse exceptions off, so bad JSON comes back as a discarded value.
    out = nlohmann::json::parse(in, nullptr, false);
    if (out.is_discarded() || !out.is_object() || !out.contains("texts") ||
        !out["texts"].is_object()) {
        platform::logWarning("text: " + file.string() +
                             " is not a string table; the language stays as it was");
        return false;
    }
    return true;
}

std::map<std::string, std::string> section(const nlohmann::json& table, const char* name) {
    std::map<std::string, std::string> out;
    // The table is const, and [] on a const object must not be given a missing key, so contains is
    // asked first. A missing section gives an empty map.
    if (!table.contains(name) || !table[name].is_object()) return out;
    for (const auto& [k, v] : table[name].items())
        if (v.is_string()) out[k] = v.get<std::string>();
    return out;
}

// "de_DE.UTF-8@euro" and "de-DE" both come out "de-DE"; "de" stays "de".
std::string tagOf(std::string locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::replace(locale.begin(), locale.end(), '_', '-');
    return locale;
}

bool sameTag(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts keep bytes above 0x7F from reaching tolower as negative values, which is undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string primary(const std::string& tag) {
    return tag.substr(0, tag.find('-'));
}

// Writes c as UTF-8 in one to three bytes. That covers code points up to 0xFFFF, and Upper decodes
// none beyond them.
void append(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string Strings::lookup(const std::string& id) {
    // A world built without the app (a tool, a unit test) has chosen no language yet: the
    // English built into the game.
    if (english_.empty()) {
        const nlohmann::json built = nlohmann::json::parse(kEnglishTable, nullptr, false);
        if (!built.is_discarded()) english_ = section(built, "texts");
    }
    if (auto it = texts_.find(id); it != texts_.end()) return it->second;
    if (auto it = english_.find(id); it != english_.end()) return it->second;
    static std::set<std::string> told;
    // Screens look their texts up on every GUI pass, so each missing id is logged once and then
    // remembered.
    if (told.insert(id).second) platform::logWarning("text: no string table has \"" + id + "\"");
    return id;
}

std::string Strings::fill(std::string text, int n, bool withN, Args args) {
    auto put = [&text](const std::string& name, const std::string& value) {
        const std::string mark = "{" + name + "}";
        // The search goes on behind the inserted value, so a value that contains its own mark
        // cannot loop forever.
        for (size_t at = 0; (at = text.find(mark, at)) != std::string::npos; at += value.size())
            text.replace(at, mark.size(), value);
    };
    // The values go in one after the other; a value holding "{...}" is not read again.
    if (withN) put("n", std::to_string(n));
    for (const auto& [name, value] : args) put(name, value);
    return text;
}

std::string Strings::Text(const std::string& id, Args args) {
    return fill(lookup(id), 0, false, args);
}

std::string Strings::English(const std::string& id) {
    auto it = english_.find(id);
    return it != english_.end() ? it->second : id;
}

// The result is the suffix of a text id, so a table's keys must use these exact words. The sign is
// dropped first: -1 counts like 1.
const char* Strings::pluralOf(const std::string& code, int n) {
    const std::string lang = primary(code);
    const int a = n < 0 ? -n : n;
    if (lang == "ru") {
        // Russian: 1, 21, 31... one; 2-4, 22-24... few; the rest many.
        if (a % 10 == 1 && a % 100 != 11) return "one";
        // The test on a % 100 keeps the teens out: 22 gives "few", but 12 ends in 2 as well and
        // falls through to "many".
        if (a % 10 >= 2 && a % 10 <= 4 && (a % 100 < 12 || a % 100 > 14)) return "few";
        return "many";
    }
    // French and Brazilian Portuguese count 0 and 1 as one; English, German and Spanish 1 only.
    if (lang == "fr" || lang == "pt") return a <= 1 ? "one" : "other";
    return a == 1 ? "one" : "other";
}

// The form is picked by the language in use and joined to the id: with German, Count("x", 3) looks
// up "x.other" and fills {n} with 3.
std::string Strings::Count(const std::string& id, int n, Args args) {
    return fill(lookup(id + "." + pluralOf(code_, n)), n, true, args);
}

std::vector<std::string> Strings::PluralForms(const std::string& code) {
    // The forms the rule gives for 0 to 109 (every Russian form shows among them), in a
    // fixed order.
    std::vector<std::string> out;
    for (const char* form : {"one", "few", "many", "other"})
        for (int n = 0; n < 110; ++n)
            if (std::string(pluralOf(code, n)) == form) {
                out.push_back(form);
                // One hit is enough, so a form is listed once. "ru" gives one, few, many; "de"
                // gives one, other.
                break;
            }
    return out;
}

std::string Strings::Scene(const std::string& english) {
    auto it = scene_.find(english);
    return it != scene_.end() ? it->second : english;
}

// Works on UTF-8 without the C locale for letters beyond ASCII. For example "é" is C3 A9: it
// decodes to 0xE9, loses 0x20 to become 0xC9 and is written back as C3 89.
std::string Strings::Upper(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out += static_cast<char>(std::toupper(b));
            ++i;
            continue;
        }
        // Decode one code point (two or three bytes; longer ones pass through as they are).
        uint32_t c = 0;
        size_t len = 0;
        if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            len = 3;
        }
        // A sequence cut off by the end of the text must not be read past it. A len of 0 means a
        // stray continuation byte or a longer sequence.
        bool ok = len > 0 && i + len <= text.size();
        for (size_t k = 1; ok && k < len; ++k) {
            const unsigned char cb = static_cast<unsigned char>(text[i + k]);
            ok = (cb & 0xC0) == 0x80;
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok) {
            // Copies one byte and tries again at the next, so malformed input comes out unchanged
            // and the loop still advances.
            out += text[i++];
            continue;
        }
        // 0xF7 is the division sign, which sits among the Latin-1 small letters but has no
        // capital.
        if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x430 && c <= 0x44F))
            c -= 0x20;  // Latin-1 à-þ, Cyrillic а-я
        else if (c >= 0x450 && c <= 0x45F)
            c -= 0x50;  // ѐ-џ (ё among them)
        append(out, c);
        i += len;
    }
    return out;
}

bool Strings::Use(const std::string& assetRoot, const std::string& code) {
    // English is loaded before any other language because it is the fallback for ids that a
    // translation lacks.
    if (root_ != assetRoot || english_.empty()) {
        nlohmann::json en;
        if (!readTable(assetRoot, kEnglish, en)) {
            platform::logWarning("text: no English string table in " +
                                 (fs::path(assetRoot) / "text").string());
            return false;
        }
        english_ = section(en, "texts");
        root_ = assetRoot;
        // The old translation came from another root or had no English behind it. Clearing it here
        // means that if the read below fails, the game is left in plain English.
        texts_.clear();
        scene_.clear();
        code_ = kEnglish;
    }
    if (code == kEnglish) {
        texts_.clear();
        scene_.clear();
        code_ = kEnglish;
        return true;
    }
    nlohmann::json table;
    // The maps change only after a successful read: with German in use and the same root, a failed
    // switch to French leaves German in place.
    if (!readTable(assetRoot, code, table)) return false;
    texts_ = section(table, "texts");
    scene_ = section(table, "scene");
    code_ = code;
    return true;
}

std::vector<std::string> Strings::Available(const std::string& assetRoot) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(assetRoot) / "text", ec))
        if (e.path().extension() == ".json" && e.path().stem() != kEnglish)
            out.push_back(e.path().stem().string());
    // Directory order is unspecified, so the codes are sorted to keep the list stable; English is
    // then put in front. If the folder cannot be opened, English is the whole list.
    std::sort(out.begin(), out.end());
    out.insert(out.begin(), kEnglish);
    return out;
}

std::string Strings::NameOf(const std::string& assetRoot, const std::string& code) {
    nlohmann::json table;
    if (!readTable(assetRoot, code, table) || !table.contains("name") || !table["name"].is_string())
        return code;
    return table["name"].get<std::string>();
}

std::string Strings::Pick(const std::vector<std::string>& locales,
                          const std::vector<std::string>& available) {
    // The player's order of locales outranks an exact match: for "pt-PT" then "de", with tables
    // "de" and "pt-BR", the first locale already settles on "pt-BR".
    for (const std::string& locale : locales) {
        const std::string tag = tagOf(locale);
        if (tag.empty()) continue;
        for (const std::string& a : available)
            if (sameTag(a, tag)) return a;
        // Only the language: "pt-PT" reads the Brazilian table rather than none.
        for (const std::string& a : available)
            if (sameTag(primary(a), primary(tag))) return a;
    }
    return kEnglish;
}

std::string Strings::Chosen(platform::World& world) {
    auto* res = world.service<platform::Resources>();
    if (!res) return kEnglish;
    const std::vector<std::string> available = Available(res->root());
    if (auto* s = world.service<platform::Settings>()) {
        const std::string wanted = s->text(platform::PlayerSettings::kLanguage);
        // A saved code counts only while its table is there; otherwise the system's languages
        // decide.
        if (std::find(available.begin(), available.end(), wanted) != available.end()) return wanted;
    }
    const auto* host = world.service<platform::Host>();
    return Pick(host ? host->languages() : std::vector<std::string>{}, available);
}

void Strings::Choose(platform::World& world) {
    auto* res = world.service<platform::Resources>();
    if (!res) return;
    const std::string code = Chosen(world);
    // Skips reading the files again when language and root are unchanged. If a table failed to
    // load, code_ still differs, so the next call tries it again.
    if (code != code_ || root_ != res->root() || english_.empty()) Use(res->root(), code);
}
