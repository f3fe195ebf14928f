#pragma once
// Every text the player reads, in the player's language: one table per language in the
// asset tree (text/<code>.json, built from content/text/), a flat map from a stable id
// ("settings.music") to the text, plus the missions' own texts by their English words.
//
//   Gui::label(r, Strings::Text("menu.locked"), style);
//   Strings::Text("hud.convoy", {{"time", "0:42"}});     // "Convoy arrives in {time}"
//   Strings::Count("briefing.missiles", 3);              // ids .one/.few/.many/.other
//   Strings::Scene(missionName);                        // a scene's English, translated
//
// A text missing from the current table is the English one; an id no table has shows as
// the id itself (and is logged once), so a slip shows on screen instead of an empty label.
// The current language is a process-wide value: chosen from the player's setting
// ("language" in settings.json, "" for the system's), else from the system's languages.
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class Settings;
class World;
}  // namespace platform

/// Marks a text id kept in a table of the code (the table's field is passed to Text later),
/// so that the check of the string tables finds every id the game uses.
constexpr const char* TextId(const char* id) {
    return id;
}

class Strings {
  public:
    static constexpr const char* kEnglish = "en";

    using Args = std::initializer_list<std::pair<const char*, std::string>>;

    /// The text of `id` in the current language, with every "{name}" of `args` filled in.
    static std::string Text(const std::string& id, Args args = {});
    /// The English text of `id` (for files a person reads beside the game, like the
    /// meanings in settings.json).
    static std::string English(const std::string& id);
    /// The plural of `id` for `n`: the text of id + ".one", ".few", ".many" or ".other" by
    /// the current language's rule, with "{n}" (and `args`) filled in.
    static std::string Count(const std::string& id, int n, Args args = {});
    /// The plural forms a language's table writes for each plural id, in order: "one" and
    /// "other"; Russian "one", "few" and "many".
    static std::vector<std::string> PluralForms(const std::string& code);
    /// A text a scene or a mission recipe holds (its English): the current table's
    /// translation of it, or the text as written (a player's own mission).
    static std::string Scene(const std::string& english);
    /// Capitals of a UTF-8 text: ASCII, Latin-1 and the Cyrillic alphabet.
    static std::string Upper(const std::string& text);

    /// Loads the table `code` from the asset tree `assetRoot` as the current language
    /// (English beneath it). False, with one log line, when there is no such table or it
    /// is not a table: the language stays as it was.
    static bool Use(const std::string& assetRoot, const std::string& code);
    /// The current language's code ("en" before any Use).
    static const std::string& Language() { return code_; }
    /// The codes of the tables in the asset tree, English first, then by code.
    static std::vector<std::string> Available(const std::string& assetRoot);
    /// A table's own name for its language ("Deutsch"), read from the table.
    static std::string NameOf(const std::string& assetRoot, const std::string& code);
    /// The table for the system's languages in order of preference (POSIX locales like
    /// "de_DE.UTF-8" or tags like "pt-BR"): the first with a table of its own region, or
    /// else of its language; English when none has one.
    static std::string Pick(const std::vector<std::string>& locales,
                            const std::vector<std::string>& available);
    /// The language the player has now: the setting (PlayerSettings::kLanguage) when it
    /// names a table, else the system's (the host's languages).
    static std::string Chosen(platform::World& world);
    /// Makes Chosen(world) the current language if it is not already.
    static void Choose(platform::World& world);

  private:
    static std::string lookup(const std::string& id);
    static std::string fill(std::string text, int n, bool withN, Args args);
    static const char* pluralOf(const std::string& code, int n);

    static std::map<std::string, std::string> english_, texts_, scene_;
    static std::string code_, root_;
};
