/*
 * Keeps the outgoing links as text settings and opens them on request. Open reads a link through
 * Get, then either passes it to the scene manager or shows the note for a missing one. Services
 * are looked up on each call and an absent one is skipped, so without Settings a link counts as
 * not set.
 */
#include "game/menus/OutboundLinks.h"

#include "game/text/Strings.h"
#include "platform/app/SceneManager.h"
#include "platform/gui/GuiNotice.h"
#include "platform/prefs/Settings.h"
#include "platform/world/World.h"

using namespace platform;

namespace {
struct LinkInfo {
    const char* key;
    const char* meaning;
    const char* missing;
};
// Indexed by Link, so the rows must stay in the enum's order.
constexpr LinkInfo kInfo[OutboundLinks::kLinks] = {
    {"facebook_page", "link of the game's Facebook page (the main menu's f button)",
     TextId("links.facebook.missing")},
    {"googleplus_page", "link of the game's Google+ page (the main menu's g+ button)",
     TextId("links.googleplus.missing")},
    {"store_page", "link of the game's page in the app store (sent by the share button)",
     TextId("links.store.missing")},
    {"more_games", "link of the app store's list of the maker's games (the more button)",
     TextId("links.more.missing")},
};
}  // namespace

const char* OutboundLinks::Key(Link l) {
    return kInfo[l].key;
}
std::string OutboundLinks::MissingNote(Link l) {
    return Strings::Text(kInfo[l].missing);
}

void OutboundLinks::Declare(World& world) {
    Settings* s = world.service<Settings>();
    if (!s) return;
    bool added = false;
    // declare stands left of ||, so it runs for every row; with added first, one new key would
    // keep the later ones from being declared.
    for (const LinkInfo& i : kInfo) added = s->declare(i.key, "", i.meaning) || added;
    if (added) s->save();
}

std::string OutboundLinks::Get(World& world, Link l) {
    Settings* s = world.service<Settings>();
    return s ? s->text(kInfo[l].key) : std::string();
}

void OutboundLinks::Note(World& world, const std::string& text) {
    if (auto* note = world.service<GuiNotice>()) note->show(text, world.time().unscaledTime);
}

void OutboundLinks::Open(World& world, Link l) {
    const std::string url = Get(world, l);
    if (url.empty()) {
        Note(world, MissingNote(l));
        return;
    }
    if (auto* scenes = world.service<SceneManager>()) scenes->openLink(url);
}
