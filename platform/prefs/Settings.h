#pragma once
// The game's settings: values a player or the maker may change by hand (links, later
// volumes and sensitivity), in settings.json beside prefs.json in the data directory.
// The preference store keeps only the game's own progress; this file is the place for
// everything else. Same file format and the same safe save as the preference store (a
// crash never leaves half a file; a corrupt file is moved aside and play goes on).
//
// A setting is declared once with its key, default and meaning; declare() writes the
// default into the file when the key is missing, so the file lists every setting there is
// for someone to fill in.
#include <string>
#include <vector>

#include "platform/prefs/Prefs.h"

namespace platform {

class Settings final : public Prefs {
public:
    static constexpr const char* kFileName = "settings.json";
    explicit Settings(std::string dir) : Prefs(std::move(dir), kFileName) {}

    struct Declared {
        std::string key, defaultValue, meaning;
    };
    /// Declares a text setting; true when the key was missing and got its default (the
    /// caller saves once after declaring its settings).
    bool declare(const std::string& key, const std::string& defaultValue, const std::string& meaning);
    /// The value, or the declared default (or "" for an undeclared key).
    std::string text(const std::string& key) const;
    const std::vector<Declared>& declared() const { return declared_; }

private:
    std::vector<Declared> declared_;
};

}  // namespace platform
