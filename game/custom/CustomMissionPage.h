#pragma once
// The "Custom" page of the level selection: the players' own missions (CustomMissions), a
// card each in the campaign's two rows of four, eight to a page. A sound recipe's card is a
// button with its picture, its name and the best rating won on it; a broken one shows its
// file name and its one-line fault instead and does nothing. With no recipe in the folder
// the page says where to put one. The level selection owns the page and its tab and hands
// it its own keyboard focus, so the arrows move across both.
#include <string>
#include <vector>

#include "game/Prelude.h"
#include "game/custom/CustomMissions.h"
#include "game/menus/MenuFocus.h"

class CustomMissionPage {
  public:
    /// Loads the page's textures and styles.
    void Start(Resources& res);
    /// The tab that switches between the campaign and this page, top right of the screen
    /// (placed by the screens' layout rule). True when it was pressed in this pass.
    bool Tab(MenuFocus& focus, const Screen& screen, bool open);
    /// Beside the tab on the open page, where the host has a file picker (the browser):
    /// the button that opens it. True when it was pressed in this pass.
    bool AddButton(MenuFocus& focus, const Screen& screen);
    /// The host has a file picker, and a recipe may be dropped on the page: the note of an
    /// empty page says so rather than naming a folder.
    bool canAdd = false;
    /// The cards inside the panel `panel` (on the screen): `hover` and `touch` are the held
    /// pointer in the panel's coordinates. Returns the scene to start ("" for none).
    std::string Draw(MenuFocus& focus, const Rect& panel, bool hover, Vec2 touch,
                     const Prefs& prefs, const Screen& screen);

    /// What the last pass drew, a line per card ("Raid", "Broken.json: ..."), or the note.
    const std::vector<std::string>& shown() const { return shown_; }

    static constexpr int kCardsPerPage = 8;

  private:
    void card(const CustomMissions::Entry& e, int slot, MenuFocus& focus, const Rect& panel,
              bool hover, Vec2 touch, const Prefs& prefs, const Screen& screen, std::string& start);

    int page_ = 0;
    std::vector<std::string> shown_;
    platform::TextureHandle hoverTex_, starOnTex_, starOffTex_, brokenTex_;
    GuiStyle cardStyle_, nameStyle_, faultStyle_, noteStyle_, tabStyle_, arrowStyle_;
};
