#pragma once
// The mission GUI, on one object of every mission scene (with an audio source): the
// process-wide mission state, the win and loss test of every GUI pass, the stored level
// progress, the time scale and mute of each state, and what each state draws: the control
// buttons and the finish prompt in play, otherwise the paused, accomplished or failed
// dialog.
//
// A mission is won in two steps: the pass that finds the target list empty stores the
// progress and shows the finish prompt; the player's tap on the prompt opens the
// accomplished dialog. Health at or below 0 while targets remain fails it.
#include "game/Prelude.h"
#include "game/heli/Helicopter_Script.h"
#include "game/menus/MenuFocus.h"
#include "game/mission/MissionBriefing.h"
#include "game/settings/SettingsScreen.h"
#include "game/weapons/Helicopter_Weapon_Script.h"
#include "platform/assets/Texture.h"

/// The mission state, process-wide.
enum GameStates { PLAY = 0, PAUSED = 1, COMPLETED = 2, FAILED = 3 };

class GamePlayGUI : public GameScript {
    CORVANE_COMPONENT(GamePlayGUI)

    Ref<Helicopter_Script> HelicopterScript;
    Ref<Helicopter_Weapon_Script> HelicopterWeaponScript;
    float w = 0.f;
    float h = 0.f;
    // The rectangles are laid out on the first frame, so scenes do not set them.
    Rect MissileBtnRect;
    Rect DropBombBtnRect;
    GuiStyle ForwardBtnStyle, BackwardBtnStyle, GunBtnStyle, MissileBtnStyle, RocketsBtnStyle,
        DropBombsBtnStyle;
    AssetRef TargetLockedClip{AssetKind::Sound};
    GuiStyle PauseBtnStyle;
    /// Starts as PLAY with the process and keeps its value across scene loads; each
    /// mission's first frame sets it to PLAY again.
    inline static GameStates gameState = PLAY;
    Rect DialogBoxRect;
    platform::TextureHandle DialogBgTex, DialogBoxTex, AccomplishedTex, FailedTex, PausedTex;
    GuiStyle RestartBtnStyle, MenuBtnStyle, ResumeBtnStyle;
    platform::TextureHandle MissionCompleteTex, TapToFinishTex;
    GuiStyle TransparentStyle;
    bool MissionCompleted = false;
    float MissionCmpltTimer = 0.f;
    float TapTimer = 0.f;
    float TapTimerDelay = 0.4f;
    int HelicopterRank = 0;

    // Beyond the dialogs' own rules: what the player is told and what a win earned.
    /// The mission's briefing card is up (under the paused state, time standing still).
    bool BriefingOpen = false;
    /// Why the mission failed: "shot down", or "convoy" (a convoy reached its destination).
    std::string EndReason;
    /// The win: seconds of play it took, health left, targets destroyed, its stars and the
    /// best stars stored for the mission.
    float WinTime = 0.f;
    float WinHealth = 0.f;
    int WinTargets = 0;
    int WinStars = 0;
    int BestStars = 0;
    /// The last mission's "Next" shows the campaign's end instead of another mission.
    bool CampaignComplete = false;

    CORVANE_FIELDS(HelicopterScript, HelicopterWeaponScript, w, h, ForwardBtnStyle,
                   BackwardBtnStyle, GunBtnStyle, MissileBtnStyle, RocketsBtnStyle,
                   DropBombsBtnStyle, TargetLockedClip, PauseBtnStyle, RestartBtnStyle,
                   MenuBtnStyle, ResumeBtnStyle, TransparentStyle, MissionCompleted,
                   MissionCmpltTimer, TapTimer, TapTimerDelay, HelicopterRank, BriefingOpen,
                   EndReason, WinTime, WinHealth, WinTargets, WinStars, BestStars, CampaignComplete)
    CORVANE_STATICS(GamePlayGUI, gameState)

    void onStart() override;
    void onUpdate() override;
    void onGui() override;
    /// A mission in play pauses when the window loses the focus or the phone sends the
    /// game to the background: the player comes back to the paused dialog.
    void onFocusChanged(bool focused) override;

    /// The rectangles of the buttons that the keyboard and the gamepad press.
    static Vec4 PauseZone(int W, int H);
    static Vec4 MissileZone(int W, int H);
    static Vec4 AirStrikeZone(int W, int H);

    /// The control buttons of the state PLAY, ending with the finish prompt.
    virtual void GamePlayButtons();
    virtual void AccomplishedDialog();
    virtual void FailedDialog();
    virtual void PausedDialog();

    // What the buttons do; the desktop keys reach the same operations.
    void Pause();
    void Resume();
    void Restart();
    void Home();
    /// The accomplished dialog's "Next": the mission after this one, or after the last one
    /// the campaign's end.
    void Next();
    /// Opens the briefing card again from the paused dialog.
    void ShowBriefing();
    void CallAirStrike();
    void FireGuidedMissile();

  private:
    /// The rectangles for the screen as it is now (its size and safe area): on the first
    /// frame and in every GUI pass, so a resize or a turn of the phone takes effect at once.
    void layout();
    void winAndLossTest();
    void finishPrompt();
    /// The shared dialog layout: backdrop, box, title, then the buttons the caller draws.
    void beginDialog(const platform::TextureHandle& title);
    void endDialog();
    bool dialogButton(const char* id, float x, const GuiStyle& style);
    /// A button with the count of shots left, read after its click was handled.
    void counterButton(const char* id, const Rect& r, const GuiStyle& style,
                       void (GamePlayGUI::*action)(), const int& count);
    void setMute(bool mute);
    void recordWin();
    void briefingCard();
    void closeBriefing();
    void campaignCard();
    /// A line of text across the dialog box at `y` (a fraction of its height).
    void dialogLine(float y, const std::string& text, const Color& colour);
    std::string weaponsLine() const;
    /// The mission after this one in the campaign, or 0 when this is not a campaign mission
    /// or is its last.
    int nextMission() const;
    Ref<MissionBriefing> briefing_;
    bool briefingFromPause_ = false;  // closing it goes back to the paused dialog
    platform::TextureHandle campaignTex_, starOnTex_, starOffTex_;
    GuiStyle nextBtnStyle_, briefingBtnStyle_, dialogText_;
    /// The dialogs' buttons, which the arrows and Return reach too.
    MenuFocus focus_;
    bool leaving_ = false;
    // Opened from the paused dialog, drawn instead of it; closing it shows the dialog again.
    SettingsScreen settings_;
    GuiStyle settingsBtnStyle_;

  public:
    /// The paused dialog's settings button, in the dialog box (BW, BH its size): centred
    /// below the row of the three dialog buttons.
    static Rect SettingsBtnRect(float BW, float BH) {
        return {0.41f * BW, 0.73f * BH, 0.2f * BW, 0.1f * BW};
    }
    /// The paused dialog's briefing button, left of the settings button, under resume.
    static Rect BriefingBtnRect(float BW, float BH) {
        return {0.13f * BW, 0.73f * BH, 0.2f * BW, 0.1f * BW};
    }
    /// The accomplished dialog's "Next", centred below its two buttons.
    static Rect NextBtnRect(float BW, float BH) {
        return {0.39f * BW, 0.73f * BH, 0.2f * BW, 0.1f * BW};
    }
    /// The last campaign mission's build index.
    static constexpr int kLastMission = 8;
    const SettingsScreen& settingsScreen() const { return settings_; }
};
