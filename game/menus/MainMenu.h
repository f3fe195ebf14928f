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

#include "game/menus/MenuFocus.h"
#include "platform/anim/AnimatedRect.h"
#include "platform/gui/GuiStyle.h"
#include "platform/gui/Rect.h"
#include "platform/render/Texture.h"
#include "platform/world/Script.h"

class AppLevelData;

class MainMenu : public platform::Script {
    CORVANE_COMPONENT(MainMenu)

    int w = 0;  ///< screen width, taken on the first frame
    int h = 0;  ///< screen height, taken on the first frame
    platform::AnimatedRect PlayBtnRect, StoreBtnRect, ShareBtnRect, MoreBtnRect, SoundBtnRect;
    platform::GuiStyle PlayGUIStyle, StoreGUIStyle, MoreGUIStyle, ShareGUIStyle, SoundGUIStyle, NextGUIStyle,
        PrevGUIStyle;
    platform::GuiStyle FacebookTex, GooglePlusTex;  ///< styles of the two community buttons
    platform::AssetRef ClickSound{platform::AssetKind::Sound};
    platform::Ref<platform::Object> Redlight1, Redlight2, Redlight3, Redlight4;
    platform::Ref<platform::Object> CorvaneHelicopter, F16Fighter, Mi24Helicopter;
    bool showMainMenu = false;
    bool showExit = false;
    float Timer = 0.f;        ///< seconds: the warning-light clock
    float Timer_Delay = 1.f;  ///< seconds: the warning-light period
    AppLevelData* AppLDATA = nullptr;
    bool animated = false;  ///< the buttons' slide-in has started
    bool SoundOn = true;
    platform::AssetRef shaderParticles{platform::AssetKind::Material};
    platform::AssetRef shaderTransparent{platform::AssetKind::Material};
    platform::GuiStyle BackBtnGUIStyle;
    platform::GuiStyle TextGUIStyle;
    platform::TextureHandle MissilesTex, RocketsTex, GunTex, DropBombsTex, BigMissileTex, DetailsBgTex;
    std::string TitleStr, DescStr, DetailsStr, LockedStr;
    platform::Rect DialogBoxRect;
    platform::TextureHandle DialogBgTex, DialogBoxTex, ExitTex;
    platform::GuiStyle YesBtnStyle, NoBtnStyle;

    /// The name of the warning lights' shader that means "switch to the other look".
    static constexpr const char* kParticlesShaderName = "Mobile/Particles/VertexLit Blended";

    void describe(platform::Fields& f) override;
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
        const char* title;
        const char* desc;
        const char* details;
    };
    static AircraftTexts TextsOf(const std::string& aircraft);

    const MenuFocus& focus() const { return focus_; }

private:
    void click();
    void ShowAircraft(const std::string& key);
    void ActivateModel(const std::string& key);
    int LockOf(const std::string& key) const;
    MenuFocus focus_;
};
