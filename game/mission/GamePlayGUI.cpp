#include "game/mission/GamePlayGUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/data/AppLevelData.h"
#include "game/heli/ControlLayout.h"
#include "game/menus/TurnPhoneCard.h"
#include "game/settings/ControlBindings.h"
#include "game/text/Strings.h"
#include "platform/gui/ScreenLayout.h"

using platform::NavAction;
using platform::ScaleMode;
using platform::ScreenLayout;

namespace {

void backgrounds(Resources& res, GuiStyle& style, const std::string& off, const std::string& on) {
    style.normal.background = res.texture(off);
    style.hover.background = res.texture(on);
    style.active.background = res.texture(on);
}

}  // namespace

void GamePlayGUI::onStart() {
    world().setTimeScale(1.f);
    gameState = PLAY;
    // The mission GUI's own source plays the mission's music, in every mission scene: the
    // player's music volume takes it (the clips it plays once stay effects).
    if (auto* source = object().getComponent<AudioSource>()) source->music = true;
    // P, G and the gamepad press virtual fingers on these buttons, so they act as a tap.
    if (VirtualControls* vc = virtualControls()) {
        vc->setZone("pause", &GamePlayGUI::PauseZone);
        vc->setZone("missile", &GamePlayGUI::MissileZone);
        vc->setZone("airstrike", &GamePlayGUI::AirStrikeZone);
    }
    HelicopterRank = AppLevelData::RankOf(AppLevelData::PlayerHelicopter);
    // Each flyable aircraft has a helicopter of its own in the scene and all but the
    // selected one switch themselves off; a link to a switched-off one would never win or
    // lose, so the mission follows the helicopter that flies.
    if (!HelicopterWeaponScript || !HelicopterWeaponScript->object().activeInHierarchy()) {
        for (Object* o : world().findAllWithTag("Player"))
            if (auto* ws = o->getComponent<Helicopter_Weapon_Script>()) {
                HelicopterWeaponScript = ws;
                HelicopterScript = o->getComponent<Helicopter_Script>();
                break;
            }
    }
    if (!HelicopterWeaponScript)
        logWarning("GamePlayGUI on \"" + object().path() +
                   "\": no weapon system, the mission cannot be won or lost");

    layout();
    Resources& res = resources();
    backgrounds(res, ForwardBtnStyle, "GamePlay/Forward_Off", "GamePlay/Forward_On");
    backgrounds(res, BackwardBtnStyle, "GamePlay/Backward_Off", "GamePlay/Backward_On");
    backgrounds(res, GunBtnStyle, "GamePlay/MachineGun_Off", "GamePlay/MachineGun_On");
    backgrounds(res, RocketsBtnStyle, "GamePlay/Rockets_Off", "GamePlay/Rockets_On");
    backgrounds(res, DropBombsBtnStyle, "GamePlay/DropBombs_Off", "GamePlay/DropBombs_On");
    backgrounds(res, MissileBtnStyle, "GamePlay/Missiles_Off", "GamePlay/Missiles_On");
    backgrounds(res, PauseBtnStyle, "GamePlay/Pause_Off", "GamePlay/Pause_On");

    DialogBgTex = res.texture("GamePlay/dialog_bg");
    DialogBoxTex = res.texture("GamePlay/level_box");
    AccomplishedTex = res.texture("GamePlay/Accomplished_title");
    FailedTex = res.texture("GamePlay/Failed_title");
    PausedTex = res.texture("GamePlay/Pause_title");
    backgrounds(res, RestartBtnStyle, "GamePlay/restart_off", "GamePlay/restart_on");
    backgrounds(res, MenuBtnStyle, "GamePlay/home_off", "GamePlay/home_on");
    backgrounds(res, ResumeBtnStyle, "GamePlay/resume_off", "GamePlay/resume_on");
    MissionCompleteTex = res.texture("GamePlay/MissionComplete");
    TapToFinishTex = res.texture("GamePlay/TapToFinish");
    // The hover image stays as the scene gives it.
    TransparentStyle.normal.background = res.texture("GamePlay/Transparent");
    TransparentStyle.active.background = res.texture("GamePlay/Transparent");
    backgrounds(res, settingsBtnStyle_, "Settings/settings_off", "Settings/settings_on");
    // A new neutral hold in the middle of a mission: the climb is measured from it at once,
    // as it is from the hold at a mission's start.
    settings_.onCalibrated = [this] {
        if (HelicopterScript) HelicopterScript->AcceleromterStartValue = input().acceleration().y;
    };

    backgrounds(res, nextBtnStyle_, "GamePlay/next_off", "GamePlay/next_on");
    backgrounds(res, briefingBtnStyle_, "GamePlay/briefing_off", "GamePlay/briefing_on");
    campaignTex_ = res.texture("GamePlay/Campaign_title");
    starOnTex_ = res.texture("GamePlay/StarEarned");
    starOffTex_ = res.texture("GamePlay/StarMissed");
    dialogText_.font = AssetRef(AssetKind::Font, "DejaVuSans-Bold");
    dialogText_.alignment = TextAnchor::MiddleCenter;
    dialogText_.wordWrap = true;
    // The briefing comes up when the player arrives from another screen (the level
    // selection, the last mission's "Next"); a restart, which is the same mission again,
    // and a run started with the mission itself go straight to play.
    briefing_ = world().findComponent<MissionBriefing>();
    const std::string& before = scenes().previousSceneName();
    if (briefing_ && !before.empty() && before != scenes().sceneName()) {
        Pause();
        BriefingOpen = true;
    }
}

void GamePlayGUI::layout() {
    const Screen& screen = world().screen();
    w = static_cast<float>(screen.width);
    h = static_cast<float>(screen.height);
    const ScreenLayout L(screen);
    const float W = L.W(), H = L.H();
    MissileBtnRect = ControlLayout::Drawn(ControlLayout::Missile, screen);
    DropBombBtnRect = ControlLayout::Drawn(ControlLayout::AirStrike, screen);
    DialogBoxRect = L.place({0.5f * W - 0.35f * W, 0.5f * H - 0.175f * W, 0.7f * W, 0.35f * W});
}

void GamePlayGUI::onUpdate() {
    if (!MissionCompleted) return;
    const float dt = time().deltaTime;
    MissionCmpltTimer += dt;
    TapTimer += dt;
}

void GamePlayGUI::winAndLossTest() {
    if (!HelicopterWeaponScript) return;
    if (HelicopterWeaponScript->TargetObjects.empty()) {
        if (!MissionCompleted) recordWin();
        AppLevelData::RecordMissionWon(prefs(), scenes().buildIndex());
        MissionCompleted = true;
    } else if (HelicopterWeaponScript->HealthValue <= 0.f) {
        world().setTimeScale(0.f);
        gameState = FAILED;
        if (EndReason.empty()) EndReason = "shot down";
    }
    // The one other way to fail: a convoy at the end of its route.
    if (gameState == FAILED && EndReason.empty()) EndReason = "convoy";
}

void GamePlayGUI::recordWin() {
    WinTime = time().sceneTime;
    WinHealth = std::clamp(HelicopterWeaponScript->HealthValue, 0.f, 100.f);
    WinTargets = HelicopterWeaponScript->No_of_Targets;
    const float par = briefing_ ? briefing_->parTime : MissionBriefing::kDefaultParTime;
    WinStars = AppLevelData::StarsFor(WinTime, WinHealth, par);
    BestStars = AppLevelData::RecordStars(prefs(), scenes().sceneName(), WinStars);
}

void GamePlayGUI::setMute(bool mute) {
    if (auto* s = object().getComponent<AudioSource>()) s->setMute(mute);
}

namespace {

Vec4 drawnZone(ControlLayout::Control c, int W, int H) {
    const Rect r = ControlLayout::Drawn(c, static_cast<float>(W), static_cast<float>(H));
    return {r.x, r.y, r.width, r.height};
}

}  // namespace

Vec4 GamePlayGUI::PauseZone(int W, int H) {
    return drawnZone(ControlLayout::Pause, W, H);
}
Vec4 GamePlayGUI::MissileZone(int W, int H) {
    return drawnZone(ControlLayout::Missile, W, H);
}
Vec4 GamePlayGUI::AirStrikeZone(int W, int H) {
    return drawnZone(ControlLayout::AirStrike, W, H);
}

void GamePlayGUI::onGui() {
    // The scene goes at the end of this frame. A later pass of the same frame would run the
    // loss test again and stop time for the main menu too.
    if (leaving_) return;
    // A resize or a turn of the phone lays the screen out again in the next pass.
    layout();
    // Held upright: the game pauses under the card and waits in its paused dialog.
    if (TurnPhoneCard::Wanted(world().screen())) {
        if (gameState == PLAY) Pause();
        setMute(true);
        Gui::pushId("turn");
        TurnPhoneCard::Draw(world());
        Gui::popId();
        return;
    }
    winAndLossTest();
    // The back key pauses and, in the paused dialog, resumes, as on a phone; Return taps
    // the finish prompt, since the arrows fly the helicopter while the mission runs.
    // Keys are read in the paint pass only, which runs once a frame.
    if (Gui::eventType() == platform::GuiEventType::Paint) {
        const Input& in = input();
        if (in.backPressed()) {
            if (settings_.IsOpen())
                settings_.Back(world());
            else if (BriefingOpen)
                closeBriefing();
            else if (gameState == PLAY)
                Pause();
            else if (gameState == PAUSED)
                Resume();
        } else if (BriefingOpen && in.navPressed(NavAction::Submit)) {
            closeBriefing();
        } else if (gameState == PLAY && MissionCompleted &&
                   in.anyKeyDown(ControlBindings::KeysIn(world(), "press", Key::Return))) {
            gameState = COMPLETED;
        }
    }
    if (gameState != PLAY) focus_.beginPass(input(), screenWidth());
    Gui::pushId("mission");
    switch (gameState) {
        case PLAY:
            setMute(false);
            world().setTimeScale(1.f);
            GamePlayButtons();
            break;
        case PAUSED:
            setMute(true);
            if (settings_.IsOpen())
                settings_.Draw(world(), focus_);
            else if (BriefingOpen)
                briefingCard();
            else
                PausedDialog();
            break;
        case COMPLETED:
            setMute(true);
            AccomplishedDialog();
            break;
        case FAILED:
            setMute(true);
            FailedDialog();
            break;
    }
    Gui::popId();
}

void GamePlayGUI::onFocusChanged(bool focused) {
    if (!focused && gameState == PLAY && !leaving_) Pause();
}

void GamePlayGUI::GamePlayButtons() {
    const Screen& screen = world().screen();
    Gui::pushId("controls");
    using C = ControlLayout;
    if (Gui::button(C::Drawn(C::Pause, screen), "", PauseBtnStyle)) Pause();
    // Looks only: the touch trackers fly and fire, the pressed image answers the finger.
    Gui::repeatButton(C::Drawn(C::Forward, screen), "", ForwardBtnStyle);
    Gui::repeatButton(C::Drawn(C::Backward, screen), "", BackwardBtnStyle);
    Gui::repeatButton(C::Drawn(C::Gun, screen), "", GunBtnStyle);
    Gui::repeatButton(C::Drawn(C::Rockets, screen), "", RocketsBtnStyle);
    if (HelicopterRank == 2 && HelicopterWeaponScript) {
        counterButton("missile", MissileBtnRect, MissileBtnStyle, &GamePlayGUI::FireGuidedMissile,
                      HelicopterWeaponScript->GuidedMissileCount);
        counterButton("airstrike", DropBombBtnRect, DropBombsBtnStyle, &GamePlayGUI::CallAirStrike,
                      HelicopterWeaponScript->DropBombsCount);
    }
    Gui::popId();
    finishPrompt();
}

void GamePlayGUI::counterButton(const char* id, const Rect& r, const GuiStyle& style,
                                void (GamePlayGUI::*action)(), const int& count) {
    Gui::pushId(id);
    Gui::beginGroup(r);
    if (Gui::button({0.f, 0.f, r.width, r.width}, "", style)) (this->*action)();
    Gui::label({0.7f * r.width, 0.2f * r.height, 0.3f * r.width, 0.3f * r.width},
               std::to_string(count));
    Gui::endGroup();
    Gui::popId();
}

void GamePlayGUI::finishPrompt() {
    if (!MissionCompleted) return;
    const ScreenLayout L(world().screen());
    const float W = L.W(), H = L.H();
    if (MissionCmpltTimer < 2.f)
        Gui::drawTexture(L.place({0.5f * W - 0.2f * W, 0.01f * H, 0.4f * W, 0.03f * W}),
                         MissionCompleteTex);
    if (TapTimer < TapTimerDelay)
        Gui::drawTexture(L.place({0.5f * W - 0.1f * W, 0.06f * H, 0.2f * W, 0.02f * W}),
                         TapToFinishTex);
    else if (TapTimer >= 0.8f)
        TapTimer = 0.f;
    Gui::pushId("finish");
    if (Gui::button(L.button({0.5f * W - 0.15f * W, 0.04f * H, 0.3f * W, 0.06f * W}), "",
                    TransparentStyle))
        gameState = COMPLETED;
    Gui::popId();
}

void GamePlayGUI::beginDialog(const platform::TextureHandle& title) {
    Gui::drawTexture(ScreenLayout(world().screen()).cover(), DialogBgTex, ScaleMode::ScaleAndCrop);
    Gui::beginGroup(DialogBoxRect);
    const float BW = DialogBoxRect.width, BH = DialogBoxRect.height;
    Gui::drawTexture({0.f, 0.f, BW, BH}, DialogBoxTex);
    Gui::drawTexture({0.f, 0.15f * BH, BW, 0.04f * BW}, title);
}

void GamePlayGUI::endDialog() {
    Gui::endGroup();
}

namespace {

Rect dialogButton(const Rect& box, float x) {
    return {x * box.width, 0.5f * box.height, 0.2f * box.width, 0.1f * box.width};
}

Rect onScreen(const Rect& box, const Rect& r) {
    return {box.x + r.x, box.y + r.y, r.width, r.height};
}

}  // namespace

bool GamePlayGUI::dialogButton(const char* id, float x, const GuiStyle& style) {
    const Rect r = ::dialogButton(DialogBoxRect, x);
    return focus_.button(id, onScreen(DialogBoxRect, r), r, style);
}

void GamePlayGUI::dialogLine(float y, const std::string& text, const Color& colour) {
    const float BW = DialogBoxRect.width, BH = DialogBoxRect.height;
    const ScreenLayout L(world().screen());
    dialogText_.fontSize = std::max(8, static_cast<int>(std::min(L.W(), L.H())) / 30);
    dialogText_.normal.textColor = colour;
    Gui::label({0.05f * BW, y * BH, 0.9f * BW, 0.12f * BH}, text, dialogText_);
}

namespace {

const Color kWords{0.953f, 0.965f, 0.973f, 1.f};
const Color kGold{0.929f, 0.769f, 0.322f, 1.f};

std::string clock(float seconds) {
    const int s = static_cast<int>(std::lround(std::max(0.f, seconds)));
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
    return text;
}

}  // namespace

int GamePlayGUI::nextMission() const {
    const int index = scenes().buildIndex();
    return index >= 1 && index < kLastMission ? index + 1 : 0;
}

void GamePlayGUI::AccomplishedDialog() {
    if (CampaignComplete) {
        campaignCard();
        return;
    }
    const int index = scenes().buildIndex();
    const bool next = index >= 1 && index <= kLastMission;
    focus_.defaultFocus = next ? "NextBtnStyle" : "MenuBtnStyle";
    Gui::pushId("accomplished");
    beginDialog(AccomplishedTex);
    const float BW = DialogBoxRect.width, BH = DialogBoxRect.height;
    const float side = 0.07f * BW, gap = 0.02f * BW;
    for (int i = 0; i < 3; ++i)
        Gui::drawTexture({0.5f * BW - 1.5f * side - gap + static_cast<float>(i) * (side + gap),
                          0.25f * BH, side, side},
                         i < WinStars ? starOnTex_ : starOffTex_);
    dialogLine(0.385f,
               Strings::Text("dialog.result",
                             {{"time", clock(WinTime)},
                              {"health", std::to_string(static_cast<int>(std::ceil(WinHealth)))},
                              {"targets", std::to_string(WinTargets)}}),
               kWords);
    if (dialogButton("RestartBtnStyle", 0.25f, RestartBtnStyle)) Restart();
    if (dialogButton("MenuBtnStyle", 0.53f, MenuBtnStyle)) Home();
    if (next) {
        const Rect r = NextBtnRect(BW, BH);
        if (focus_.button("NextBtnStyle", onScreen(DialogBoxRect, r), r, nextBtnStyle_)) Next();
    }
    endDialog();
    Gui::popId();
}

void GamePlayGUI::campaignCard() {
    focus_.defaultFocus = "MenuBtnStyle";
    int stars = 0;
    for (int m = 1; m <= kLastMission; ++m)
        stars += std::clamp(prefs().getInt(AppLevelData::StarsKey(scenes().sceneAt(m)), 0), 0, 3);
    Gui::pushId("campaign");
    beginDialog(campaignTex_);
    dialogLine(0.27f, Strings::Text("dialog.campaign.won"), kWords);
    dialogLine(0.37f,
               Strings::Text("dialog.campaign.stars", {{"stars", std::to_string(stars)},
                                                       {"of", std::to_string(3 * kLastMission)}}),
               kGold);
    if (dialogButton("MenuBtnStyle", 0.39f, MenuBtnStyle)) Home();
    endDialog();
    Gui::popId();
}

void GamePlayGUI::FailedDialog() {
    focus_.defaultFocus = "RestartBtnStyle";
    Gui::pushId("failed");
    beginDialog(FailedTex);
    dialogLine(
        0.3f,
        Strings::Text(EndReason == "shot down" ? "dialog.failed.shotDown" : "dialog.failed.convoy"),
        kWords);
    if (dialogButton("RestartBtnStyle", 0.25f, RestartBtnStyle)) Restart();
    if (dialogButton("MenuBtnStyle", 0.53f, MenuBtnStyle)) Home();
    endDialog();
    Gui::popId();
}

void GamePlayGUI::PausedDialog() {
    focus_.defaultFocus = "ResumeBtnStyle";
    Gui::pushId("paused");
    beginDialog(PausedTex);
    if (dialogButton("ResumeBtnStyle", 0.13f, ResumeBtnStyle)) Resume();
    if (dialogButton("RestartBtnStyle", 0.41f, RestartBtnStyle)) Restart();
    if (dialogButton("MenuBtnStyle", 0.68f, MenuBtnStyle)) Home();
    const Rect s = SettingsBtnRect(DialogBoxRect.width, DialogBoxRect.height);
    if (focus_.button("SettingsBtnStyle", onScreen(DialogBoxRect, s), s, settingsBtnStyle_))
        settings_.Open(world());
    const Rect b = BriefingBtnRect(DialogBoxRect.width, DialogBoxRect.height);
    if (briefing_ &&
        focus_.button("BriefingBtnStyle", onScreen(DialogBoxRect, b), b, briefingBtnStyle_))
        ShowBriefing();
    endDialog();
    Gui::popId();
}

void GamePlayGUI::Pause() {
    gameState = PAUSED;
    world().setTimeScale(0.f);
}

// The next GUI pass unmutes the source and sets the time scale back to 1.
void GamePlayGUI::Resume() {
    gameState = PLAY;
    BriefingOpen = briefingFromPause_ = false;
}

void GamePlayGUI::ShowBriefing() {
    if (!briefing_) return;
    BriefingOpen = true;
    briefingFromPause_ = true;
}

void GamePlayGUI::closeBriefing() {
    BriefingOpen = false;
    if (briefingFromPause_) {
        briefingFromPause_ = false;  // back to the paused dialog it was opened from
        return;
    }
    Resume();
    // The phone is held as the player holds it when play starts: that hold is level.
    if (HelicopterScript) HelicopterScript->AcceleromterStartValue = input().acceleration().y;
}

std::string GamePlayGUI::weaponsLine() const {
    if (HelicopterRank != 2 || !HelicopterWeaponScript)
        return Strings::Text("briefing.weapons.basic");
    const int missiles = HelicopterWeaponScript->GuidedMissileCount,
              strikes = HelicopterWeaponScript->DropBombsCount;
    return Strings::Text("briefing.weapons.all",
                         {{"missiles", Strings::Count("briefing.weapons.missiles", missiles)},
                          {"strikes", Strings::Count("briefing.weapons.strikes", strikes)}});
}

void GamePlayGUI::briefingCard() {
    const ScreenLayout L(world().screen());
    Gui::drawTexture(L.cover(), DialogBgTex, ScaleMode::ScaleAndCrop);
    if (!briefing_) return;
    const int index = scenes().buildIndex();
    const bool tapLine = std::fmod(time().unscaledTime, 1.2f) < 0.8f;
    // The card is one piece in the middle of the frame.
    Gui::beginGroup(L.frame());
    briefing_->Draw(L.W(), L.H(), index >= 1 && index <= kLastMission ? index : 0, weaponsLine(),
                    tapLine);
    Gui::endGroup();
    Gui::pushId("briefing");
    if (Gui::button({0.f, 0.f, w, h}, "", TransparentStyle)) closeBriefing();
    Gui::popId();
}

void GamePlayGUI::Next() {
    const int next = nextMission();
    if (next == 0) {
        CampaignComplete = true;
        return;
    }
    leaving_ = true;
    scenes().loadScene(next);
}

// The reloaded mission's first frame sets the time scale and the state.
void GamePlayGUI::Restart() {
    leaving_ = true;
    // By name: a mission outside the build list (a player's own) has no index to reload by.
    scenes().loadScene(scenes().sceneName());
}

void GamePlayGUI::Home() {
    leaving_ = true;
    world().setTimeScale(1.f);
    scenes().loadScene("MainMenu");
}

void GamePlayGUI::CallAirStrike() {
    if (auto* s = object().getComponent<AudioSource>()) s->playOneShot(TargetLockedClip, 0.7f);
    if (HelicopterWeaponScript) HelicopterWeaponScript->AlliedAttack();
}

void GamePlayGUI::FireGuidedMissile() {
    if (HelicopterWeaponScript) HelicopterWeaponScript->FireMissile();
}
