/*
 * Lays out and handles the custom mission cards in immediate mode, so each pass draws the widgets
 * and reads their presses together. Start fills the textures and styles that the other methods
 * draw with, so it has to run first. Draw picks the slice of CustomMissions::Entries for the
 * current page and passes each entry to card, which writes a pressed card's scene into the string
 * Draw returns. Drawing uses panel coordinates, while the rectangles given to MenuFocus are
 * shifted by the panel's position.
 */
#include "game/custom/CustomMissionPage.h"

#include <algorithm>

#include "game/data/AppLevelData.h"
#include "game/text/Strings.h"
#include "platform/gui/ScreenLayout.h"

namespace {

// The campaign's card places: two rows of four, as fractions of the panel.
constexpr float kSlotX[] = {0.045f, 0.28f, 0.515f, 0.75f};
constexpr float kSlotY[] = {0.23f, 0.6f};

const Color kGold{0.929f, 0.769f, 0.322f, 1.f};
const Color kWords{0.953f, 0.965f, 0.973f, 1.f};
const Color kPanel{0.07f, 0.10f, 0.13f, 0.85f};
const Color kPanelLit{0.16f, 0.21f, 0.26f, 0.95f};

// Slots run 0 to 7, left to right and then down: slot 5 is column 1, row 1, so it sits at 0.28 of
// the width and 0.6 of the height. The card's height is taken from the panel's width, which keeps
// its shape at 7:5 whatever the panel's proportions.
Rect cardRect(int slot, const Rect& panel) {
    const float MW = panel.width, MH = panel.height;
    return {kSlotX[slot % 4] * MW, kSlotY[slot / 4] * MH, 0.21f * MW, 0.15f * MW};
}

}  // namespace

void CustomMissionPage::Start(Resources& res) {
    hoverTex_ = res.texture("SelectionMenu/hover");
    starOnTex_ = res.texture("GamePlay/StarEarned");
    starOffTex_ = res.texture("GamePlay/StarMissed");
    brokenTex_ = res.texture("GamePlay/dialog_bg");
    const AssetRef bold(AssetKind::Font, "DejaVuSans-Bold");
    nameStyle_.font = bold;
    nameStyle_.alignment = TextAnchor::UpperCenter;
    nameStyle_.normal.textColor = kGold;
    faultStyle_.alignment = TextAnchor::UpperLeft;
    faultStyle_.wordWrap = true;
    faultStyle_.clipText = true;
    faultStyle_.normal.textColor = kWords;
    // Copied once the wrapping, clipping and colour are set; a change made to faultStyle_ below
    // this line would not reach the note. arrowStyle_ depends on tabStyle_ in the same way.
    noteStyle_ = faultStyle_;
    noteStyle_.alignment = TextAnchor::MiddleCenter;
    tabStyle_.font = bold;
    tabStyle_.alignment = TextAnchor::MiddleCenter;
    tabStyle_.normal.fill = kPanel;
    tabStyle_.hover.fill = kPanelLit;
    tabStyle_.active.fill = kPanelLit;
    tabStyle_.normal.textColor = tabStyle_.hover.textColor = tabStyle_.active.textColor = kGold;
    arrowStyle_ = tabStyle_;
    page_ = 0;
}

// The label names the page a press leads to, not the one being shown.
bool CustomMissionPage::Tab(MenuFocus& focus, const Screen& screen, bool open) {
    const platform::ScreenLayout L(screen);
    const float W = L.W();
    // AddButton draws with this size and sets none itself, so Tab has to run before it on the same
    // screen.
    tabStyle_.fontSize = std::max(8, static_cast<int>(0.016f * W));
    const Rect r = L.button({0.85f * W, 0.01f * W, 0.14f * W, 0.038f * W});
    Gui::pushId("customTab");
    const bool pressed = focus.button("custom", r, tabStyle_);
    Gui::label(r, Strings::Text(open ? "levels.campaign" : "levels.custom"), tabStyle_);
    Gui::popId();
    return pressed;
}

bool CustomMissionPage::AddButton(MenuFocus& focus, const Screen& screen) {
    const platform::ScreenLayout L(screen);
    const float W = L.W();
    // The rectangle asked for ends at 0.84 W, leaving 0.01 W before the tab's at 0.85 W.
    const Rect r = L.button({0.69f * W, 0.01f * W, 0.15f * W, 0.038f * W});
    Gui::pushId("customAdd");
    const bool pressed = focus.button("customAdd", r, tabStyle_);
    Gui::label(r, Strings::Text("levels.custom.add"), tabStyle_);
    Gui::popId();
    return pressed;
}

std::string CustomMissionPage::Draw(MenuFocus& focus, const Rect& panel, bool hover, Vec2 touch,
                                    const Prefs& prefs, const Screen& screen) {
    shown_.clear();
    std::string start;
    const auto& entries = CustomMissions::Entries;
    // Rounds up: 9 entries give (9 + 7) / 8 = 2 pages. An empty list gives 0, raised to 1 so that
    // the clamp below has a valid range.
    const int pages =
        std::max(1, static_cast<int>((entries.size() + kCardsPerPage - 1) / kCardsPerPage));
    // Entries can shrink between passes when the folder is scanned again, which could leave page_
    // past the end.
    page_ = std::clamp(page_, 0, pages - 1);
    Gui::pushId("custom");
    if (entries.empty()) {
        noteStyle_.fontSize = AppLevelData::GetFontSize(36, screen);
        const std::string note =
            canAdd ? Strings::Text("levels.custom.noneAdd")
                   : Strings::Text("levels.custom.none", {{"folder", CustomMissions::Folder}});
        Gui::label(
            {0.1f * panel.width, 0.3f * panel.height, 0.8f * panel.width, 0.4f * panel.height},
            note, noteStyle_);
        shown_.push_back(note);
    }
    for (int slot = 0; slot < kCardsPerPage; ++slot) {
        const size_t i = static_cast<size_t>(page_ * kCardsPerPage + slot);
        if (i >= entries.size()) break;
        // The id is the index in the whole list, so cards in the same slot on different pages have
        // different ids.
        Gui::pushId(static_cast<int64_t>(i));
        card(entries[i], slot, focus, panel, hover, touch, prefs, screen, start);
        Gui::popId();
    }
    if (pages > 1) {
        // Paging arrows beside the rows, inside the panel.
        arrowStyle_.fontSize = AppLevelData::GetFontSize(24, screen);
        const float side = 0.035f * panel.width;
        const Rect prev{0.005f * panel.width, 0.45f * panel.height, side, side};
        const Rect next{0.96f * panel.width, 0.45f * panel.height, side, side};
        // The cards above are already drawn, so a page turn shows its cards in the next pass; the
        // arrow labels below use the new page_ at once.
        if (page_ > 0 &&
            focus.button("customPrev", prev.translated(panel.position()), prev, arrowStyle_))
            --page_;
        if (page_ + 1 < pages &&
            focus.button("customNext", next.translated(panel.position()), next, arrowStyle_))
            ++page_;
        Gui::label(prev, page_ > 0 ? "<" : "", arrowStyle_);
        Gui::label(next, page_ + 1 < pages ? ">" : "", arrowStyle_);
    }
    Gui::popId();
    return start;
}

void CustomMissionPage::card(const CustomMissions::Entry& e, int slot, MenuFocus& focus,
                             const Rect& panel, bool hover, Vec2 touch, const Prefs& prefs,
                             const Screen& screen, std::string& start) {
    const Rect B = cardRect(slot, panel);
    // Named by slot rather than by entry, so the focus id of a place stays the same when the page
    // turns.
    const std::string id = "custom" + std::to_string(slot);
    if (!e.error.empty()) {
        // Listed, so the player sees what to mend; nothing to press.
        Gui::drawTexture(B, brokenTex_);
        faultStyle_.fontSize = AppLevelData::GetFontSize(56, screen);
        nameStyle_.fontSize = AppLevelData::GetFontSize(42, screen);
        const float pad = 0.05f * B.width;
        Gui::label({B.x + pad, B.y + pad, B.width - 2.f * pad, 0.2f * B.height}, e.file,
                   nameStyle_);
        Gui::label({B.x + pad, B.y + 0.25f * B.height, B.width - 2.f * pad, 0.72f * B.height},
                   e.error, faultStyle_);
        shown_.push_back(e.file + ": " + e.error);
        // Leaves before focus.target and Gui::button, so a broken card takes no focus and can't
        // set start.
        return;
    }
    // One style serves all the cards, so the background left by the card before is cleared along
    // with setting the new path.
    cardStyle_.normal.background = {};
    cardStyle_.normal.backgroundPath = AssetRef(AssetKind::Texture, e.picture);
    bool lit = (hover && B.contains(touch)) || focus.isFocused(id);
    // Called on its own line because inside the condition below a pointer press would
    // short-circuit it and skip the call.
    const bool pressed = focus.target(id, B.translated(panel.position()));
    if (Gui::button(B, "", cardStyle_) || pressed) start = e.scene;
    if (lit) Gui::drawTexture(B, hoverTex_);
    nameStyle_.fontSize = AppLevelData::GetFontSize(42, screen);
    Gui::label({B.x, B.yMax() + 0.02f * B.height, B.width, 0.2f * B.height}, e.name, nameStyle_);
    shown_.push_back(e.name);
    const int stars = prefs.getInt(AppLevelData::StarsKey(e.scene), 0);
    // A mission with no rating shows no stars at all, rather than three missed ones.
    if (stars <= 0) return;
    const float side = 0.16f * B.height, gap = 0.03f * B.height;
    // Placed back from the right edge: the last star starts 0.19 of the card's height before it
    // and ends one gap short. A rating of 2 lights the left two.
    for (int i = 0; i < 3; ++i)
        Gui::drawTexture(
            {B.xMax() - (3.f - static_cast<float>(i)) * (side + gap), B.y + gap, side, side},
            i < stars ? starOnTex_ : starOffTex_);
}
