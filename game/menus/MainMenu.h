#pragma once
// The hangar main menu. The selected aircraft stands in the middle of the hangar, this
// script's object (which carries the camera) circles it and four red warning lights
// blink. Over it the GUI shows one of three screens: the main menu with its sliding
// buttons, the aircraft store, or the exit dialog. The first creation of the menu gives
// the stored progress its first-start values, and every creation selects the Corvane.
//
// Keys and gamepads: see MenuFocus; Esc (or B, or the pad's Back) opens the exit dialog
// from every screen, like a phone's back key.
#include <string>

#include "game/Prelude.h"
#include "game/menus/MenuFocus.h"
#include "game/settings/SettingsScreen.h"
#include "platform/assets/Texture.h"
#include "platform/gui/AnimatedRect.h"

class AppLevelData;

class MainMenu : public GameScript {
    CORVANE_COMPONENT(MainMenu)

    int w = 0;  ///< screen width, taken in every GUI pass
    int h = 0;  ///< screen height, taken in every GUI pass
    platform::AnimatedRect PlayBtnRect, StoreBtnRect, ShareBtnRect, MoreBtnRect, SoundBtnRect;
    GuiStyle PlayGUIStyle, StoreGUIStyle, MoreGUIStyle, ShareGUIStyle, SoundGUIStyle, NextGUIStyle,
        PrevGUIStyle;
    GuiStyle FacebookTex, GooglePlusTex;  ///< styles of the two community buttons
    AssetRef ClickSound{AssetKind::Sound};
    Ref<Object> Redlight1, Redlight2, Redlight3, Redlight4;
    Ref<Object> CorvaneHelicopter, F16Fighter, Mi24Helicopter;
    bool showMainMenu = false;
    bool showExit = false;
    float Timer = 0.f;        ///< seconds: the warning-light clock
    float Timer_Delay = 1.f;  ///< seconds: the warning-light period
    AppLevelData* AppLDATA = nullptr;
    bool animated = false;  ///< the buttons' slide-in has started
    bool SoundOn = true;
    AssetRef shaderParticles{AssetKind::Material};
    AssetRef shaderTransparent{AssetKind::Material};
    GuiStyle BackBtnGUIStyle;
    GuiStyle TextGUIStyle;
    platform::TextureHandle MissilesTex, RocketsTex, GunTex, DropBombsTex, BigMissileTex,
        DetailsBgTex;
    std::string TitleStr, DescStr, DetailsStr, LockedStr;
    /// What unlocks the aircraft shown, under "Locked" ("" when it is not marked locked).
    std::string UnlockStr;
    Rect DialogBoxRect;
    platform::TextureHandle DialogBgTex, DialogBoxTex, ExitTex;
    GuiStyle YesBtnStyle, NoBtnStyle;

    /// The name of the warning lights' shader that means "switch to the other look".
    static constexpr const char* kParticlesShaderName = "Mobile/Particles/VertexLit Blended";
    /// The hangar circle's turn for each sixtieth of a second of frame time, in degrees.
    static constexpr float kCircleDegreesPerTick = 3.f;

    CORVANE_FIELDS(w, h, PlayGUIStyle, StoreGUIStyle, MoreGUIStyle, ShareGUIStyle, SoundGUIStyle,
                   NextGUIStyle, PrevGUIStyle, FacebookTex, GooglePlusTex, ClickSound, Redlight1,
                   Redlight2, Redlight3, Redlight4, CorvaneHelicopter, F16Fighter, Mi24Helicopter,
                   showMainMenu, showExit, Timer, Timer_Delay, animated, SoundOn, shaderParticles,
                   shaderTransparent, BackBtnGUIStyle, TextGUIStyle, TitleStr, DescStr, DetailsStr,
                   LockedStr, UnlockStr, YesBtnStyle, NoBtnStyle)

    void onStart() override;
    void onUpdate() override;
    void onGui() override;

    /// The store screen's GUI pass.
    void StoreUI();
    /// The main menu screen's GUI pass (a member cannot carry its class's name).
    void MainMenuPass();
    /// Steps the selection Corvane -> Mi-24 -> F-16 -> Corvane; in the main menu it skips
    /// locked aircraft, in the store it shows every one.
    void ChangeHelicopter(bool next);
    void ExitDialog();

    /// The store's texts of an aircraft (the Corvane is shown as the Apache).
    struct AircraftTexts {
        std::string title;
        std::string desc;
        std::string details;
    };
    static AircraftTexts TextsOf(const std::string& aircraft);
    /// How a locked aircraft is unlocked: the Mi-24 by winning Mission 3, the F-16 not in
    /// this version; "" for any other.
    static std::string UnlockTextOf(const std::string& aircraft);
    /// The gear of the settings: top right, mirroring the community buttons at the top left.
    static Rect SettingsButtonRect(float W, float H);

    const MenuFocus& focus() const { return focus_; }
    const SettingsScreen& settingsScreen() const { return settings_; }

  private:
    void click();
    void takeScreen();
    /// A sliding button (its rect in units of the frame's width) on the screen: where the
    /// layout puts it at the end of its slide `end`, less the way it still has to go.
    Rect Slid(const platform::AnimatedRect& r, Vec2 end) const;
    void ShowAircraft(const std::string& key);
    void ActivateModel(const std::string& key);
    int LockOf(const std::string& key) const;
    MenuFocus focus_;
    // The gear opposite the community buttons opens the settings over the hangar.
    SettingsScreen settings_;
    GuiStyle gearStyle_;
};
