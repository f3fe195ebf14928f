#pragma once
// The game's settings: values a player or the maker may change (links, volumes, the
// tilt), in settings.json in the config directory (SettingsPlace.h). The preference store
// keeps only the game's own progress; this file is the place for everything else. Same
// file format and the same safe save as the preference store (a crash never leaves half a
// file; a corrupt file is moved aside and play goes on), with numbers, true/false and
// lists of numbers besides ints and strings.
//
// A setting is declared once with its key, default and meaning (numbers also with their
// range); declaring writes the default into the file when the key is missing, so the file
// lists every setting there is for someone to fill in. A value of the wrong kind reads as
// the default; a number outside its range reads as the nearest end of it.
#include <string>
#include <vector>

#include "platform/prefs/Prefs.h"

namespace platform {

class Settings final : public Prefs {
  public:
    static constexpr const char* kFileName = "settings.json";
    explicit Settings(std::string dir) : Prefs(std::move(dir), kFileName, true) {}

    struct Declared {
        std::string key, defaultValue, meaning;  ///< defaultValue as the file writes it
        Value value;                             ///< the default itself
        double low = 0.0, high = 0.0;            ///< range of a number
    };
    /// Declares a text setting; true when the key was missing and got its default (the
    /// caller saves once after declaring its settings).
    bool declare(const std::string& key, const std::string& defaultValue,
                 const std::string& meaning);
    /// A number in [low, high].
    bool declareNumber(const std::string& key, double defaultValue, double low, double high,
                       const std::string& meaning);
    bool declareFlag(const std::string& key, bool defaultValue, const std::string& meaning);
    /// A fixed-length list of numbers (a reading of three axes).
    bool declareNumbers(const std::string& key, const std::vector<double>& defaultValue,
                        const std::string& meaning);

    /// The value, or the declared default (or "" for an undeclared key).
    std::string text(const std::string& key) const;
    /// A whole number in the file counts as a number. Undeclared: 0.
    double number(const std::string& key) const;
    bool flag(const std::string& key) const;
    /// Only a list of the declared length counts.
    std::vector<double> numbers(const std::string& key) const;

    /// Set in memory (save() writes); a number is kept within its range, a value that is
    /// no number (NaN, infinity) is ignored.
    void setNumber(const std::string& key, double value);
    void setFlag(const std::string& key, bool value) { setValue(key, value); }
    void setNumbers(const std::string& key, const std::vector<double>& value);

    const std::vector<Declared>& declared() const { return declared_; }
    /// Null for an undeclared key.
    const Declared* declaration(const std::string& key) const;

  private:
    bool add(Declared d);
    std::vector<Declared> declared_;
};

}  // namespace platform
