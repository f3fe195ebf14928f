/*
 * Runs the mission selection as an immediate-mode screen: onStart loads the pictures and mission
 * names and prefetches scenes, and each onGui pass lays out, draws and reacts to input. A pass
 * ends early under the turn card; otherwise it handles the back button and the Custom tab, then
 * draws one of two pages inside the panel's group. Both pages work in coordinates relative to
 * menuRect, so the pointer is converted first. Choosing a mission sets showLoading before the
 * scene is requested, and the loading picture is drawn later in that same pass.
 */
#include "game/menus/SelectionMenuScript.h"

#include "game/data/AppLevelData.h"
#include "game/menus/TurnPhoneCard.h"
#include "game/text/Strings.h"
#include "platform/app/Host.h"
#include "platform/assets/ScenePeek.h"
#include "platform/gui/ScreenLayout.h"

using platform::GuiEventType;
using platform::NavAction;
using platform::ScreenLayout;

namespace {
struct Slot {
    int level;
    float x, y;
};
// Columns are 0.235 of the panel apart and a card is 0.21 wide, which leaves a gap of 0.025. The
// rows must run from level 1 without gaps, because names_ is filled in this order and read at
// level - 1.
constexpr Slot kSlots[] = {{1, 0.045f, 0.23f}, {2, 0.28f, 0.23f}, {3, 0.515f, 0.23f},
                           {4, 0.75f, 0.23f},  {5, 0.045f, 0.6f}, {6, 0.28f, 0.6f},
                           {7, 0.515f, 0.6f},  {8, 0.75f, 0.6f}};
}  // namespace

void SelectionMenuScript::layout() {
    const ScreenLayout L(world().screen());
    w = static_cast<float>(world().screen().width);
    h = static_cast<float>(world().screen().height);
    if (BackgroundGUITex) {
        BackgroundGUITex->setPixelRect(L.cover());
        BackgroundGUITex->crop = true;
    }
    const float W = L.W(), H = L.H();
    // With W 1000 and H 600 this passes 50, 60, 900, 480 to place: a centred panel.
    menuRect = L.place({0.05f * W, 0.5f * H - 0.4f * H, 0.9f * W, 0.8f * H});
    const float MW = menuRect.width, MH = menuRect.height;
    TitleRect = {0.f, 0.f, MW, 0.048f * MW};
    FrameRect = {0.f, 0.1f * MH, MW, 0.6f * MW};
}

void SelectionMenuScript::onStart() {
    showLoading = false;
    layout();
    Resources& res = resources();
    TitleTex = res.texture("SelectionMenu/TitleFrame");
    FrameTex = res.texture("SelectionMenu/dialog");
    LevelActiveTex = res.texture("SelectionMenu/hover");
    LockTex = res.texture("SelectionMenu/lock");
    BackBtnGUIStyle.normal.background = res.texture("SelectionMenu/back_off");
    BackBtnGUIStyle.hover.background = res.texture("SelectionMenu/back_on");
    BackBtnGUIStyle.active.background = res.texture("SelectionMenu/back_on");
    LoadingTex = res.texture("SelectionMenu/Loading");
    // Must match the id that DrawLevelButton builds for mission 1, which is open by default.
    focus_.defaultFocus = "mission1";
    starOnTex_ = res.texture("GamePlay/StarEarned");
    starOffTex_ = res.texture("GamePlay/StarMissed");
    names_.clear();
    for (const Slot& s : kSlots)
        names_.push_back(platform::ScenePeek::componentFields(res, scenes().sceneAt(s.level),
                                                              "MissionBriefing")["missionName"]);
    // The missions the player may start are fetched now (where they are fetched at all),
    // so that the one picked starts at once.
    const int unlocked = prefs().getInt("Level", 1);
    for (const Slot& s : kSlots)
        if (s.level <= unlocked) scenes().prefetch(scenes().sceneAt(s.level));
    custom_.Start(res);
    nameStyle_ = TextGUIStyle;
    nameStyle_.alignment = TextAnchor::UpperCenter;
    nameStyle_.font = AssetRef(AssetKind::Font, "DejaVuSans-Bold");
    nameStyle_.normal.textColor = Color(0.929f, 0.769f, 0.322f, 1.f);  // the interface's gold
}

void SelectionMenuScript::onGui() {
    layout();
    // Returning here also keeps the back key and the focus from acting under the card.
    if (TurnPhoneCard::Draw(world())) return;
    focus_.beginPass(input(), w);
    const ScreenLayout L(world().screen());
    const float W = L.W(), H = L.H();
    const float screenH = h;
    if (input().pointerHeld()) {
        // The pointer's y counts from the bottom of the screen, the panel's from the top.
        DrawHover = true;
        // With a screen 600 high and the panel at 50, 60, a pointer at 150, 500 becomes 100, 40.
        // TouchPos keeps its last value after release, so it counts only while DrawHover is true.
        const Vec2 p = input().pointerPosition();
        TouchPos = {p.x - menuRect.x, (screenH - p.y) - menuRect.y};
    } else {
        DrawHover = false;
    }

    // onGui can run several times a frame; reading the key in the paint pass alone makes one press
    // act once.
    const bool back =
        Gui::eventType() == GuiEventType::Paint && input().navPressed(NavAction::Back);
    // The button comes before the key in the condition, so it is still drawn when the key was
    // pressed.
    if (focus_.button("back", L.button({0.01f * W, 0.01f * W, 0.1f * W, 0.038f * W}),
                      BackBtnGUIStyle) ||
        back)
        scenes().loadScene("MainMenu");

    if (custom_.Tab(focus_, world().screen(), customPage)) customPage = !customPage;
    // A browser has no folder the player can reach: its page takes a recipe instead.
    platform::Host* host = world().service<platform::Host>();
    // canAdd is true only with a host, which is what lets the lines below use host without another
    // check.
    custom_.canAdd = host && host->canPickFile();
    if (customPage && custom_.canAdd && custom_.AddButton(focus_, world().screen()))
        host->pickFile();
    Gui::beginGroup(menuRect);
    Gui::drawTexture(TitleRect, TitleTex);
    Gui::drawTexture(FrameRect, FrameTex);
    if (customPage) {
        // An empty name means that nothing was picked in this pass.
        const std::string scene =
            custom_.Draw(focus_, menuRect, DrawHover, TouchPos, prefs(), world().screen());
        customCards = custom_.shown();
        if (!scene.empty()) {
            showLoading = true;
            scenes().loadScene(scene);
        }
    } else {
        for (const Slot& s : kSlots) DrawLevelButton(s.level, s.x, s.y);
    }
    Gui::endGroup();

    if (showLoading)
        Gui::drawTexture(L.place({0.69f * W, H - 0.06f * H, 0.27f * W, 0.03f * H}), LoadingTex);
}

void SelectionMenuScript::DrawLevelButton(int level, float x, float y) {
    const float MW = menuRect.width, MH = menuRect.height;
    // Both sides come from the panel's width, so the card keeps its shape on any screen. In a
    // panel of 900 by 480, mission 6 gets 252, 288, 189, 135.
    const Rect B{x * MW, y * MH, 0.21f * MW, 0.15f * MW};
    const float BW = B.width, BH = B.height;
    const int U = prefs().getInt("Level", 1);

    TextGUIStyle.fontSize = AppLevelData::FrameFontSize(32, world().screen());
    const size_t entry = static_cast<size_t>(level - 1);
    // A mission without an entry gets an empty reference instead of a read past the end.
    const AssetRef picture = entry < LevelTexArr.size() ? LevelTexArr[entry] : AssetRef();
    // One style serves all the cards, so its picture is set again for each.
    LevelBtnsGUIStyle.normal.background = {};
    LevelBtnsGUIStyle.normal.backgroundPath = picture;

    const std::string id = "mission" + std::to_string(level);
    bool lit = DrawHover && B.contains(TouchPos);
    // A locked mission registers no button or focus target and so cannot be started, though a held
    // pointer still lights it.
    if (U < level) {
        Gui::drawTexture(B, picture);
    } else {
        lit = lit || focus_.isFocused(id);
        // The focus works in screen coordinates while B is relative to the panel, hence the shift.
        const bool pressed = focus_.target(id, B.translated(menuRect.position()));
        if (Gui::button(B, "", LevelBtnsGUIStyle) || pressed) {
            showLoading = true;
            scenes().loadScene(level);
        }
    }
    if (lit) Gui::drawTexture(B, LevelActiveTex);

    Gui::beginGroup(B);
    Gui::label({0.13f * BW, 0.8f * BH, BW, 0.2f * BH},
               Strings::Text("levels.card", {{"n", std::to_string(level)}}), TextGUIStyle);
    Gui::endGroup();

    if (U < level)
        Gui::drawTexture({(x + 0.063f) * MW, (y + 0.05f) * MH, 0.08f * MW, 0.08f * MW}, LockTex);
    // Called after the card's group has ended, since B is measured in the panel.
    drawCardExtras(level, B);
}

void SelectionMenuScript::drawCardExtras(int level, const Rect& card) {
    const size_t entry = static_cast<size_t>(level - 1);
    if (entry < names_.size() && !names_[entry].empty()) {
        nameStyle_.fontSize = AppLevelData::FrameFontSize(42, world().screen());
        Gui::label({card.x, card.yMax() + 0.02f * card.height, card.width, 0.2f * card.height},
                   Strings::Scene(names_[entry]), nameStyle_);
    }
    const int stars = prefs().getInt(AppLevelData::StarsKey(scenes().sceneAt(level)), 0);
    // Without a rating no stars are drawn at all, not three missed ones.
    if (stars <= 0) return;
    // Three stars are set from the right edge: on a card 100 high, side is 16 and gap 3, so they
    // start 57, 38 and 19 left of that edge.
    const float side = 0.16f * card.height, gap = 0.03f * card.height;
    for (int i = 0; i < 3; ++i)
        Gui::drawTexture(
            {card.xMax() - (3.f - static_cast<float>(i)) * (side + gap), card.y + gap, side, side},
            i < stars ? starOnTex_ : starOffTex_);
}
