#pragma once
// The preference store: ints and strings by key, one JSON file prefs.json in the data
// directory. Values change in memory; save() writes them. Saving writes a temporary file,
// syncs it and renames it over the old one, so a crash leaves the old or the new file,
// never half of one; every save has a temporary file of its own. A corrupt file (also one
// that is no regular file or is larger than limits::kPrefsBytes) is moved aside under a
// new name and reported once; play goes on from defaults.
//
// A game locks the data directory while a store of it is open. A second game on the same
// directory reads the values but saves nothing (it says so once), so two games never
// write over each other's progress.
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class Prefs {
  public:
    using Value = std::variant<int, std::string, double, bool, std::vector<double>>;
    /// Opens (and reads) dir/prefs.json, or another file of the same kind in that
    /// directory (the settings); a missing file is an empty store. The progress holds
    /// ints and strings only (anything else marks the file corrupt); a store opened with
    /// `richValues` (the settings) also keeps numbers, true/false and lists of numbers.
    explicit Prefs(std::string dir, const std::string& fileName = "prefs.json",
                   bool richValues = false);
    virtual ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    int getInt(const std::string& key, int defaultValue = 0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    /// Any kind of value (a store without rich values keeps ints and strings only).
    void setValue(const std::string& key, Value value) { values_[key] = std::move(value); }
    /// The value under the key, or null when absent.
    const Value* value(const std::string& key) const {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    void deleteKey(const std::string& key) { values_.erase(key); }
    /// Writes the store; false (and a log line) when it could not, the old file intact.
    /// A read-only store saves nothing and returns false.
    bool save();
    /// True when another store (another game) holds the directory's lock.
    bool readOnly() const { return heldElsewhere_; }

    const std::string& file() const { return file_; }
    /// Where a corrupt file was moved at open ("" when none was).
    const std::string& quarantined() const { return quarantined_; }
    const std::map<std::string, Value>& values() const { return values_; }

    /// $XDG_DATA_HOME/corvane-vektorun, else ~/.local/share/corvane-vektorun.
    static std::string defaultDir();

    /// Test hook: called between writing the temporary file and the rename; returning
    /// false simulates a crash at that moment (the rename does not happen).
    bool (*beforeRename)(const std::string& tempFile) = nullptr;
    /// Test hook: replaces fsync for the temporary file and the directory.
    int (*syncHook)(int fd) = nullptr;

  private:
    void lock();
    void removeLeftovers();
    void unlock();
    void read();
    void quarantine(const std::string& problem);
    int sync(int fd) const;
    std::string dir_, file_, quarantined_;
    int lockFd_ = -1;  // the open directory whose lock this process holds
    std::pair<unsigned long, unsigned long> lockKey_{0, 0};
    bool heldElsewhere_ = false;  // another store holds that lock
    bool richValues_ = false;
    std::map<std::string, Value> values_;
};

}  // namespace platform
