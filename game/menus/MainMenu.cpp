/*
 * Runs the hangar menu: onUpdate circles the aircraft, blinks the lights and answers the back key,
 * while onGui draws one screen per pass. An open settings screen goes first; otherwise
 * showMainMenu picks the main menu, showExit alone the exit dialog, and neither flag the store.
 * Buttons change these flags in mid-pass, so the new screen appears from the next pass on. The
 * selection lives in AppLevelData::PlayerHelicopter, which ChangeHelicopter steps and ShowAircraft
 * turns into a model and texts. In onGui, focus_.beginPass has to come before the buttons are
 * drawn.
 */
#include "game/menus/MainMenu.h"

#include "game/data/AppLevelData.h"
#include "game/menus/OutboundLinks.h"
#include "game/menus/SocialNetworks.h"
#include "game/menus/TurnPhoneCard.h"
#include "game/text/Strings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/gui/ScreenLayout.h"

using platform::AnimatedRect;
using platform::Ease;
using platform::NavAction;
using platform::ScaleMode;
using platform::ScreenLayout;
using platform::TextureHandle;

namespace {
const Color kGold{0.93f, 0.77f, 0.32f, 1.f};
const Color kWhite{1.f, 1.f, 1.f, 1.f};
const Color kRed{1.f, 0.f, 0.f, 1.f};
// The sliding buttons move in units of the frame's width, whose height is 9/16 of it, so a
// resize mid-slide keeps them on their way.
constexpr float kH = 9.f / 16.f;

// A null hover or active leaves that background of the style as it was. MenuFocus::button gives a
// focused button its hover look if there is one, so a style without a hover picture is marked by
// the gold frame alone.
void backgrounds(Resources& res, GuiStyle& s, const char* normal, const char* hover = nullptr,
                 const char* active = nullptr) {
    s.normal.background = res.texture(normal);
    if (hover) s.hover.background = res.texture(hover);
    if (active) s.active.background = res.texture(active);
}
}  // namespace

MainMenu::AircraftTexts MainMenu::TextsOf(const std::string& aircraft) {
    if (aircraft == AppLevelData::MI24_HELI_KEY)
        return {"Mi-24", Strings::Text("store.mi24.about"), Strings::Text("store.mi24.details")};
    if (aircraft == AppLevelData::F16_HELI_KEY)
        return {"F-16", Strings::Text("store.f16.about"), Strings::Text("store.f16.details")};
    return {"Apache", Strings::Text("store.apache.about"), Strings::Text("store.apache.details")};
}

void MainMenu::click() {
    if (auto* source = object().getComponent<AudioSource>()) source->playOneShot(ClickSound);
}

// Both sides are taken from W, which keeps the gear square. Its right edge is at 0.92 + 0.06 =
// 0.98 of W, the same 0.02 margin the first community button has on the left.
Rect MainMenu::SettingsButtonRect(float W, float H) {
    return {0.92f * W, 0.02f * H, 0.06f * W, 0.06f * W};
}

void MainMenu::takeScreen() {
    w = world().screen().width;
    h = world().screen().height;
}

// The layout is asked about the resting place only, and the rest of the slide is added in pixels,
// so whatever the layout does to the button there holds during the slide too. With W = 1000 the
// play button starts at 1.75 and ends at 0.75, so it is first drawn 1000 pixels to the right of
// its place; at the end the offset is zero.
Rect MainMenu::Slid(const AnimatedRect& r, Vec2 end) const {
    const ScreenLayout L(world().screen());
    const float W = L.W();
    const Rect now = r.rect();
    const Rect there = L.button({end.x * W, end.y * W, now.width * W, now.height * W});
    return there.translated((now.position() - end) * W);
}

// A key that was never stored counts as 1, locked.
int MainMenu::LockOf(const std::string& key) const {
    return prefs().getInt(key, 1);
}

// Shows one of the three models and hides the others; a key that names none of them returns early
// and leaves the hangar as it is.
void MainMenu::ActivateModel(const std::string& key) {
    Object* only = nullptr;
    if (key == AppLevelData::MI24_HELI_KEY)
        only = Mi24Helicopter.get();
    else if (key == AppLevelData::CORVANE_HELI_KEY)
        only = CorvaneHelicopter.get();
    else if (key == AppLevelData::F16_HELI_KEY)
        only = F16Fighter.get();
    else
        return;
    for (Object* o : {CorvaneHelicopter.get(), F16Fighter.get(), Mi24Helicopter.get()})
        if (o) o->setActive(o == only);
}

// Expects LockedStr to be cleared beforehand, as ChangeHelicopter does: the Corvane has no branch
// of its own below, so an old locked mark would stay beside it.
void MainMenu::ShowAircraft(const std::string& key) {
    AppLevelData::PlayerHelicopter = key;
    ActivateModel(key);
    const AircraftTexts t = TextsOf(key);
    TitleStr = t.title;
    DescStr = t.desc;
    DetailsStr = t.details;
    if (key == AppLevelData::MI24_HELI_KEY)
        LockedStr = LockOf(AppLevelData::MI24_LOCKED_KEY) == 1 ? Strings::Text("store.locked") : "";
    else if (key == AppLevelData::F16_HELI_KEY)
        LockedStr = Strings::Text("store.locked");
    UnlockStr = LockedStr.empty() ? "" : UnlockTextOf(key);
}

std::string MainMenu::UnlockTextOf(const std::string& aircraft) {
    if (aircraft == AppLevelData::MI24_HELI_KEY) return Strings::Text("store.mi24.unlock");
    if (aircraft == AppLevelData::F16_HELI_KEY) return Strings::Text("store.f16.unlock");
    return "";
}

void MainMenu::onStart() {
    showMainMenu = true;
    showExit = false;
    takeScreen();
    AppLDATA = AppLevelData::GetInstance();

    AppLevelData::ApplyFirstStart(prefs());
    OutboundLinks::Declare(world());
    gearStyle_.normal.background = resources().texture("Settings/gear_off");
    gearStyle_.hover.background = resources().texture("Settings/gear_on");
    gearStyle_.active.background = resources().texture("Settings/gear_on");
    settings_.onClick = [this] { click(); };

    // Set directly and not through ChangeHelicopter, so this assignment writes nothing to prefs.
    AppLevelData::PlayerHelicopter = AppLevelData::CORVANE_HELI_KEY;
    const AircraftTexts apache = TextsOf(AppLevelData::CORVANE_HELI_KEY);
    TitleStr = apache.title;
    DescStr = apache.desc;
    DetailsStr = apache.details;
    ActivateModel(AppLevelData::PlayerHelicopter);

    // Starting places off the frame, in units of its width. Play is beyond the right edge at 1.75;
    // Store ends at -1.05 + 0.2 = -0.85, left of the frame; the bottom three sit at 1.71 frame
    // heights, exactly one below their goal of 0.71. MainMenuPass sets them going.
    PlayBtnRect = AnimatedRect(world(), {1.75f, 0.6f * kH, 0.2f, 0.2f});
    StoreBtnRect = AnimatedRect(world(), {-1.05f, 0.6f * kH, 0.2f, 0.2f});
    ShareBtnRect = AnimatedRect(world(), {0.28f, 1.71f * kH, 0.13f, 0.07f});
    MoreBtnRect = AnimatedRect(world(), {0.43f, 1.71f * kH, 0.13f, 0.07f});
    SoundBtnRect = AnimatedRect(world(), {0.58f, 1.71f * kH, 0.13f, 0.07f});

    Resources& wd = resources();
    backgrounds(wd, FacebookTex, "MainMenu/facebook");
    backgrounds(wd, GooglePlusTex, "MainMenu/googleplus");
    backgrounds(wd, PlayGUIStyle, "MainMenu/play_off", "MainMenu/play_on", "MainMenu/play_on");
    backgrounds(wd, StoreGUIStyle, "MainMenu/store_off", "MainMenu/store_on", "MainMenu/store_on");
    backgrounds(wd, MoreGUIStyle, "MainMenu/more_off", "MainMenu/more_on", "MainMenu/more_on");
    backgrounds(wd, ShareGUIStyle, "MainMenu/share_off", "MainMenu/share_on", "MainMenu/share_on");
    backgrounds(wd, SoundGUIStyle, "MainMenu/sound_on");
    backgrounds(wd, NextGUIStyle, "MainMenu/Next_off", "MainMenu/Next_on", "MainMenu/Next_on");
    backgrounds(wd, PrevGUIStyle, "MainMenu/Prev_off", "MainMenu/Prev_on", "MainMenu/Prev_on");
    backgrounds(wd, BackBtnGUIStyle, "SelectionMenu/back_off", "SelectionMenu/back_on",
                "SelectionMenu/back_on");
    backgrounds(wd, YesBtnStyle, "GamePlay/tick_off", "GamePlay/tick_on", "GamePlay/tick_on");
    backgrounds(wd, NoBtnStyle, "GamePlay/cross_off", "GamePlay/cross_on", "GamePlay/cross_on");

    MissilesTex = wd.texture("StoreMenu/Missils_icon");
    RocketsTex = wd.texture("StoreMenu/BigGun_Icons");
    GunTex = wd.texture("StoreMenu/Gun_Icon");
    DropBombsTex = wd.texture("StoreMenu/DropBombs_icon");
    BigMissileTex = wd.texture("StoreMenu/Big_Missile_Icon");
    DetailsBgTex = wd.texture("StoreMenu/store_dialog");

    DialogBgTex = wd.texture("GamePlay/dialog_bg");
    DialogBoxTex = wd.texture("GamePlay/level_box");
    ExitTex = wd.texture("GamePlay/Exit_title");
}

void MainMenu::onUpdate() {
    // 3 degrees per sixtieth of a second of frame time (180 degrees a second), so the circle
    // keeps its pace at any frame rate; unscaled, like the per-frame step it stands for.
    if (CorvaneHelicopter)
        transform().rotateAround(CorvaneHelicopter->transform().position(), Vec3(0.f, 1.f, 0.f),
                                 kCircleDegreesPerTick * 60.f * time().unscaledDeltaTime);

    // The first light speaks for all four, so they change together. Without it, or without its
    // renderer, current is empty and the others get shaderTransparent at every step.
    MeshRenderer* first = Redlight1 ? Redlight1->getComponent<MeshRenderer>() : nullptr;
    const std::string current = first ? first->shaderName() : std::string();
    Timer += time().deltaTime;
    if (Timer >= Timer_Delay) {
        // The clock restarts at 0 and drops the overshoot: with a delay of 1 s, a frame of 2.5 s
        // still makes one switch.
        Timer = 0.f;
        const std::string& look =
            current == kParticlesShaderName ? shaderParticles.path : shaderTransparent.path;
        for (const auto* light : {&Redlight1, &Redlight2, &Redlight3, &Redlight4})
            if (*light)
                if (auto* r = (*light)->getComponent<MeshRenderer>()) r->setShader(look);
    }

    // The back key (Escape), a gamepad's B or Back; over the settings it leaves them, over
    // the exit dialog it answers No, and anywhere else it opens the exit dialog.
    if (input().navPressed(NavAction::Back)) {
        // The settings are asked first because onGui draws them in place of whatever screen the
        // flags pick; those flags stay untouched beneath them.
        if (settings_.IsOpen()) {
            settings_.Back(world());
        } else if (!showMainMenu && showExit) {
            showMainMenu = true;
            showExit = false;
        } else {
            // This is also the way from the store to the dialog. Since No and a second Back both
            // set showMainMenu, leaving the dialog then goes to the main menu and not back to the
            // store.
            showMainMenu = false;
            showExit = true;
        }
    }
}

void MainMenu::onGui() {
    takeScreen();
    if (TurnPhoneCard::Draw(world())) return;
    focus_.beginPass(input(), static_cast<float>(w));
    if (settings_.IsOpen()) {
        settings_.Draw(world(), focus_);
        return;
    }
    // Each branch sets defaultFocus after beginPass has run; the next paint's beginPass reads it
    // together with the buttons drawn here. In the exit dialog it is No, so a focus newly arriving
    // there does not rest on quitting.
    if (showMainMenu) {
        focus_.defaultFocus = "play";
        MainMenuPass();
    } else if (showExit) {
        focus_.defaultFocus = "no";
        ExitDialog();
    } else {
        focus_.defaultFocus = "next";
        StoreUI();
    }
}

void MainMenu::MainMenuPass() {
    const ScreenLayout L(world().screen());
    const float W = L.W(), H = L.H();
    const Vec2 playEnd{0.75f, PlayBtnRect.y()}, storeEnd{0.05f, StoreBtnRect.y()};
    const Vec2 shareEnd{ShareBtnRect.x(), 0.71f * kH}, moreEnd{MoreBtnRect.x(), 0.71f * kH},
        soundEnd{SoundBtnRect.x(), 0.71f * kH};
    // The slide starts with the first main menu pass and not in onStart, so time spent behind the
    // turn-phone card before that does not use it up. Nothing here resets animated, so coming back
    // from the store does not start it again.
    if (!animated) {
        animated = true;
        PlayBtnRect.moveTo(playEnd, 1.f, Ease::OutQuad);
        StoreBtnRect.moveTo(storeEnd, 1.f, Ease::OutQuad);
        ShareBtnRect.moveTo(shareEnd, 1.f, Ease::OutQuad);
        MoreBtnRect.moveTo(moreEnd, 1.f, Ease::OutQuad);
        SoundBtnRect.moveTo(soundEnd, 1.f, Ease::OutQuad);
    }

    if (focus_.button("facebook", L.button({0.02f * W, 0.02f * H, 0.06f * W, 0.06f * W}),
                      FacebookTex))
        OutboundLinks::Open(world(), OutboundLinks::Facebook);
    if (focus_.button("googleplus", L.button({0.11f * W, 0.02f * H, 0.06f * W, 0.06f * W}),
                      GooglePlusTex))
        OutboundLinks::Open(world(), OutboundLinks::GooglePlus);
    if (focus_.button("settings", L.button(SettingsButtonRect(W, H)), gearStyle_)) {
        click();
        settings_.Open(world());
    }

    if (focus_.button("play", Slid(PlayBtnRect, playEnd), PlayGUIStyle)) {
        click();
        scenes().loadScene("SelectionMenu");
    }
    if (focus_.button("store", Slid(StoreBtnRect, storeEnd), StoreGUIStyle)) {
        click();
        showMainMenu = false;
    }
    if (focus_.button("share", Slid(ShareBtnRect, shareEnd), ShareGUIStyle)) {
        click();
        const std::string page = OutboundLinks::Get(world(), OutboundLinks::StorePage);
        if (page.empty())
            OutboundLinks::Note(world(), OutboundLinks::MissingNote(OutboundLinks::StorePage));
        else
            SocialNetworks::ShareURL("Corvane Vektorun", page);
    }
    if (focus_.button("more", Slid(MoreBtnRect, moreEnd), MoreGUIStyle)) {
        click();
        OutboundLinks::Open(world(), OutboundLinks::MoreGames);
    }
    if (focus_.button("sound", Slid(SoundBtnRect, soundEnd), SoundGUIStyle)) {
        click();
        if (SoundOn) {
            SoundOn = false;
            audio().pauseAll(true);
            SoundGUIStyle.normal.background = resources().texture("MainMenu/sound_off");
        } else {
            SoundOn = true;
            audio().pauseAll(false);
            SoundGUIStyle.normal.background = resources().texture("MainMenu/sound_on");
        }
    }

    // With the Mi-24 locked there is nothing to step to, so the arrows are not drawn; a button
    // added below this line would vanish with them. With the Mi-24 open and the F-16 locked, they
    // switch between the Corvane and the Mi-24.
    if (LockOf(AppLevelData::MI24_LOCKED_KEY) != 0) return;
    if (focus_.button("prev", L.button({0.04f * W, 0.3f * H, 0.05f * W, 0.1f * W}), PrevGUIStyle)) {
        click();
        ChangeHelicopter(false);
    }
    if (focus_.button("next", L.button({0.91f * W, 0.3f * H, 0.05f * W, 0.1f * W}), NextGUIStyle)) {
        click();
        ChangeHelicopter(true);
    }
}

void MainMenu::StoreUI() {
    const ScreenLayout L(world().screen());
    const float W = L.W(), H = L.H();
    const std::string& sel = AppLevelData::PlayerHelicopter;
    const bool corvane = sel == AppLevelData::CORVANE_HELI_KEY,
               mi24 = sel == AppLevelData::MI24_HELI_KEY, f16 = sel == AppLevelData::F16_HELI_KEY;
    Gui::drawTexture(L.place({0.84f * W, 0.04f * H, 0.07f * W, 0.07f * W}), GunTex);
    if (corvane || mi24)
        Gui::drawTexture(L.place({0.74f * W, 0.04f * H, 0.07f * W, 0.07f * W}), RocketsTex);
    if (f16 || mi24) {
        Gui::drawTexture(L.place({0.8f * W, 0.19f * H, 0.07f * W, 0.07f * W}), MissilesTex);
        Gui::drawTexture(L.place({0.9f * W, 0.19f * H, 0.07f * W, 0.07f * W}), DropBombsTex);
    }
    if (mi24)
        Gui::drawTexture(L.place({0.76f * W, 0.34f * H, 0.07f * W, 0.07f * W}), BigMissileTex);

    // The panel is centred, with 0.19 - 0.18 = 0.01 of W left below it. Inside the group the
    // coordinates start at the panel's corner, so everything up to endGroup is given in PW and PH.
    const Rect P = L.place({0.5f * W - 0.325f * W, H - 0.19f * W, 0.65f * W, 0.18f * W});
    const float PW = P.width, PH = P.height;
    Gui::beginGroup(P);
    Gui::drawTexture({0, 0, PW, PH}, DetailsBgTex);
    TextGUIStyle.fontSize = AppLevelData::FrameFontSize(33, world().screen());
    // One style serves the labels in turn, so each colour holds until the next is set; a label
    // moved elsewhere takes on another colour.
    TextGUIStyle.normal.textColor = kGold;
    Gui::label({0.1f * PW, 0.1f * PH, PW, PH}, Strings::Text("store.captions"), TextGUIStyle);
    TextGUIStyle.normal.textColor = kWhite;
    Gui::label({0.25f * PW, 0.1f * PH, PW, PH}, DetailsStr, TextGUIStyle);
    TextGUIStyle.normal.textColor = kGold;
    Gui::label({0.54f * PW, 0.1f * PH, PW, PH}, TitleStr, TextGUIStyle);
    TextGUIStyle.normal.textColor = kRed;
    Gui::label({0.63f * PW, 0.1f * PH, PW, PH}, LockedStr, TextGUIStyle);
    if (!UnlockStr.empty()) {
        // After the word, on its line, smaller: how to get the aircraft.
        const float after = Gui::calcSize(LockedStr + "  ", TextGUIStyle).x;
        GuiStyle how = TextGUIStyle;
        how.fontSize = AppLevelData::FrameFontSize(44, world().screen());
        how.normal.textColor = kWhite;
        // Half the difference in size centres the small text on the line: 20 against 14 lowers it
        // by 3 pixels.
        const float lift =
            0.5f * static_cast<float>(TextGUIStyle.effectiveFontSize() - how.effectiveFontSize());
        Gui::label({0.63f * PW + after, 0.1f * PH + lift, PW, PH}, UnlockStr, how);
    }
    TextGUIStyle.normal.textColor = kWhite;
    Gui::label({0.54f * PW, 0.21f * PH, 0.45f * PW, PH}, DescStr, TextGUIStyle);
    Gui::endGroup();

    if (focus_.button("back", L.button({0.01f * W, 0.01f * W, 0.1f * W, 0.038f * W}),
                      BackBtnGUIStyle)) {
        AppLevelData::PlayerHelicopter = AppLevelData::CORVANE_HELI_KEY;
        if (CorvaneHelicopter) CorvaneHelicopter->setActive(true);
        if (F16Fighter) F16Fighter->setActive(false);
        if (Mi24Helicopter) Mi24Helicopter->setActive(false);
        showMainMenu = true;
    }
    if (focus_.button("prev", L.button({0.04f * W, 0.35f * H, 0.05f * W, 0.1f * W}),
                      PrevGUIStyle)) {
        click();
        ChangeHelicopter(false);
    }
    if (focus_.button("next", L.button({0.91f * W, 0.35f * H, 0.05f * W, 0.1f * W}),
                      NextGUIStyle)) {
        click();
        ChangeHelicopter(true);
    }
}

// Whether the main menu or the store is showing decides if locks count. The marks are cleared
// first because ShowAircraft sets LockedStr only for the Mi-24 and the F-16.
void MainMenu::ChangeHelicopter(bool next) {
    LockedStr.clear();
    UnlockStr.clear();
    const bool inStore = !showMainMenu;
    const std::string sel = AppLevelData::PlayerHelicopter;
    // Both directions step the same way round; `next` is only passed on.
    if (sel == AppLevelData::CORVANE_HELI_KEY) {
        if (inStore || LockOf(AppLevelData::MI24_LOCKED_KEY) == 0)
            ShowAircraft(AppLevelData::MI24_HELI_KEY);
    } else if (sel == AppLevelData::MI24_HELI_KEY) {
        if (inStore || LockOf(AppLevelData::F16_LOCKED_KEY) == 0) {
            ShowAircraft(AppLevelData::F16_HELI_KEY);
        } else {
            // The main menu skips the locked F-16: one more step from it lands on the Corvane.
            AppLevelData::PlayerHelicopter = AppLevelData::F16_HELI_KEY;
            // Goes one level deep: the inner call finds the F-16 selected and shows the Corvane at
            // once, so the F-16 model is not switched on along the way.
            ChangeHelicopter(next);
        }
    } else if (sel == AppLevelData::F16_HELI_KEY) {
        ShowAircraft(AppLevelData::CORVANE_HELI_KEY);
    }
    prefs().setString(AppLevelData::PLAYER_HELI_KEY, AppLevelData::PlayerHelicopter);
    prefs().save();
}

void MainMenu::ExitDialog() {
    const ScreenLayout L(world().screen());
    const float W = L.W(), H = L.H();
    Gui::drawTexture(L.cover(), DialogBgTex, ScaleMode::ScaleAndCrop);
    DialogBoxRect = L.place({0.5f * W - 0.35f * W, 0.5f * H - 0.175f * W, 0.7f * W, 0.35f * W});
    const float BW = DialogBoxRect.width, BH = DialogBoxRect.height;
    Gui::beginGroup(DialogBoxRect);
    Gui::drawTexture({0, 0, BW, BH}, DialogBoxTex);
    Gui::drawTexture({0.f, 0.15f * BH, BW, 0.04f * BW}, ExitTex);
    // Each button needs two rects: this one inside the group for drawing, and the same one moved
    // by the box's corner for the focus, which measures between places on the screen.
    const Rect yes{0.25f * BW, 0.5f * BH, 0.2f * BW, 0.1f * BW},
        no{0.53f * BW, 0.5f * BH, 0.2f * BW, 0.1f * BW};
    const Vec2 at = DialogBoxRect.position();
    // Both handlers run on to endGroup; a return in here would leave the group open.
    if (focus_.button("yes", yes.translated(at), yes, YesBtnStyle)) scenes().quit();
    if (focus_.button("no", no.translated(at), no, NoBtnStyle)) {
        showMainMenu = true;
        showExit = false;
    }
    Gui::endGroup();
}
