#pragma once
// Where the player's settings live. Settings are configuration, so they go where the
// desktop keeps configuration: $XDG_CONFIG_HOME/corvane-vektorun (else
// ~/.config/corvane-vektorun), while the progress stays in the data directory. Earlier
// builds kept settings.json beside prefs.json; the first start that finds it there moves
// it once, whole, so nothing a player set is lost. A game given --data-dir keeps both
// files in that one directory and moves nothing.
#include <string>

namespace platform {

class SettingsPlace {
  public:
    /// $XDG_CONFIG_HOME/corvane-vektorun, else ~/.config/corvane-vektorun.
    static std::string defaultDir();

    /// Moves oldDir/settings.json into newDir, unless newDir already has one (then the
    /// old file is left where it is, unread). Never replaces a file and never leaves half
    /// of one: across file systems the copy is synced and put in place under its name in
    /// one step before the old file goes. Failed comes with a log line; the old file is
    /// then still whole where it was, and the game reads it there.
    enum class Move { Nothing, Moved, Failed };
    static Move moveFromOldPlace(const std::string& oldDir, const std::string& newDir);
};

}  // namespace platform
