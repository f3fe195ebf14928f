#pragma once
// The four places the main menu leads out to: the game's two community pages, its page in
// the app store (the link that the share button sends) and the store's list of the
// maker's other games. They are settings, in settings.json (in the config directory), so
// they can be set without a new build; until one is set its button only says so.
#include <string>

namespace platform {
class World;
}

class OutboundLinks {
  public:
    enum Link { Facebook, GooglePlus, StorePage, MoreGames, kLinks };

    /// The settings key of a link ("facebook_page", ...).
    static const char* Key(Link l);
    /// The note shown when the link is not set.
    static std::string MissingNote(Link l);
    /// Declares the four settings (so the file lists them, empty) and saves when the file
    /// lacked any of them.
    static void Declare(platform::World& world);
    /// The link, "" when it is not set.
    static std::string Get(platform::World& world, Link l);
    /// Opens the link; an empty one only shows its note.
    static void Open(platform::World& world, Link l);
    /// Shows a short note over the screen.
    static void Note(platform::World& world, const std::string& text);
};
