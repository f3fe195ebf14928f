#pragma once
// The level selection: eight mission buttons in two rows of four inside a framed panel.
// Missions up to the stored "Level" load their scene (mission N is build index N); the
// others are plain pictures with a lock. A held finger or mouse button lights up the
// mission under it; the back button (or Esc, or a gamepad's B) returns to the main menu.
#include <string>
#include <vector>

#include "game/Prelude.h"
#include "game/custom/CustomMissionPage.h"
#include "game/menus/MenuFocus.h"
#include "platform/assets/Texture.h"
#include "platform/gui/GuiTexture.h"

class SelectionMenuScript : public GameScript {
    CORVANE_COMPONENT(SelectionMenuScript)

    platform::Ref<platform::GuiTexture> BackgroundGUITex;  ///< full-screen background element
    platform::TextureHandle TitleTex;                      ///< "SelectionMenu/TitleFrame"
    platform::TextureHandle FrameTex;                      ///< "SelectionMenu/dialog"
    platform::TextureHandle LevelActiveTex;                ///< "SelectionMenu/hover"
    platform::TextureHandle LockTex;                       ///< "SelectionMenu/lock"
    std::vector<AssetRef> LevelTexArr;                     ///< entry N - 1 is mission N's picture
    GuiStyle LevelBtnsGUIStyle;
    GuiStyle BackBtnGUIStyle;
    GuiStyle TextGUIStyle;
    bool DrawHover = false;              ///< the primary pointer is held in this pass
    Vec2 TouchPos{0.f};                  ///< the pointer in the panel's coordinates
    platform::TextureHandle LoadingTex;  ///< "SelectionMenu/Loading"
    float w = 0.f;
    float h = 0.f;
    Rect menuRect;                         ///< the panel, on the screen
    Rect TitleRect;                        ///< in the panel
    Rect FrameRect;                        ///< in the panel
    bool showLoading = false;              ///< a mission was chosen: the loading picture shows
    bool customPage = false;               ///< the Custom page (the players' own missions) is shown
    std::vector<std::string> customCards;  ///< what the Custom page drew, a line per card

    CORVANE_FIELDS(BackgroundGUITex, LevelTexArr, LevelBtnsGUIStyle, BackBtnGUIStyle, TextGUIStyle,
                   DrawHover, TouchPos, w, h, showLoading, customPage, customCards)

    void onStart() override;
    void onGui() override;

    /// One mission: x and y are its top-left corner as fractions of the panel's size.
    void DrawLevelButton(int level, float x, float y);

    const MenuFocus& focus() const { return focus_; }
    /// Mission N's name (entry N - 1), from the mission's own briefing; "" when its scene
    /// has none.
    const std::vector<std::string>& missionNames() const { return names_; }

  private:
    /// The menu's rectangles for the screen as it is now (every pass).
    void layout();
    /// Under a mission's picture its name, and on it the best rating won so far.
    void drawCardExtras(int level, const Rect& card);
    MenuFocus focus_;
    CustomMissionPage custom_;
    std::vector<std::string> names_;
    platform::TextureHandle starOnTex_, starOffTex_;
    GuiStyle nameStyle_;
};
