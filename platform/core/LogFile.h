#pragma once
// The log of the game's runs on disk, for a player who started it from a menu and never
// saw stderr: every log line (and the one line of a fatal error) also goes to
// corvane.log in $XDG_STATE_HOME/corvane-vektorun (else ~/.local/state/corvane-vektorun),
// or in the --data-dir directory when one is given. It stays small: each start moves the
// earlier runs' files one place down (corvane.log.1 ... corvane.log.4, the oldest goes),
// and one run writes at most kMaxBytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class LogFile {
  public:
    static constexpr int kRunsKept = 5;
    static constexpr size_t kMaxBytes = 256 * 1024;

    /// $XDG_STATE_HOME/corvane-vektorun, else ~/.local/state/corvane-vektorun.
    static std::string defaultDir();
    /// Starts this run's file in `dir` (created if need be), after moving the earlier
    /// ones down. False when it cannot be written: the game then logs to stderr alone.
    static bool open(const std::string& dir);
    /// Appends one line (a newline is added); nothing when no file is open.
    static void write(std::string_view line);
    /// This run's file; "" when none is open.
    static const std::string& path();
    /// Closes the file (tests).
    static void close();
};

}  // namespace platform
