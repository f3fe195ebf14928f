// The hangar main menu, its store and exit dialog, driven headless through clicks, keys
// and the stored progress, the way a player reaches them.
#include <gtest/gtest.h>

#include <cmath>

#include "MenuHarness.h"
#include "game/data/AppLevelData.h"
#include "game/menus/MainMenu.h"
#include "game/menus/SocialNetworks.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"

using namespace platform;
using nlohmann::json;

namespace {

// The menu's layout on the 1280 x 720 screen of a headless run.
const Rect kPlay{0.75f * 1280, 0.6f * 720, 0.2f * 1280, 0.2f * 1280};
// Positions are fractions of the screen's width and height, but both sizes are fractions of the
// width, so the buttons keep their shape at another aspect ratio. Here the store button is a 256 x
// 256 square at (64, 432).
const Rect kStore{0.05f * 1280, 0.6f * 720, 0.2f * 1280, 0.2f * 1280};
const Rect kShare{0.28f * 1280, 0.71f * 720, 0.13f * 1280, 0.07f * 1280};
const Rect kMore{0.43f * 1280, 0.71f * 720, 0.13f * 1280, 0.07f * 1280};
const Rect kSound{0.58f * 1280, 0.71f * 720, 0.13f * 1280, 0.07f * 1280};
const Rect kFacebook{0.02f * 1280, 0.02f * 720, 0.06f * 1280, 0.06f * 1280};
const Rect kGooglePlus{0.11f * 1280, 0.02f * 720, 0.06f * 1280, 0.06f * 1280};
const Rect kMenuPrev{0.04f * 1280, 0.3f * 720, 0.05f * 1280, 0.1f * 1280};
const Rect kMenuNext{0.91f * 1280, 0.3f * 720, 0.05f * 1280, 0.1f * 1280};
const Rect kStorePrev{0.04f * 1280, 0.35f * 720, 0.05f * 1280, 0.1f * 1280};
const Rect kStoreNext{0.91f * 1280, 0.35f * 720, 0.05f * 1280, 0.1f * 1280};
// The back button's top offset is a fraction of the width, unlike the other buttons': 0.01 * 1280
// = 12.8 pixels on both axes.
const Rect kStoreBack{0.01f * 1280, 0.01f * 1280, 0.1f * 1280, 0.038f * 1280};
// The exit dialog's box is (0.5 W - 0.35 W, 0.5 H - 0.175 W, 0.7 W, 0.35 W).
const Rect kBox{640.f - 448.f, 360.f - 224.f, 896.f, 448.f};
// Yes and No are laid out inside the box, with the height again taken from its width. Yes spans x
// 416 to 595.2 and No starts at 666.88, so a click at one's centre can't land on the other.
const Rect kYes{kBox.x + 0.25f * kBox.width, kBox.y + 0.5f * kBox.height, 0.2f * kBox.width,
                0.1f * kBox.width};
const Rect kNo{kBox.x + 0.53f * kBox.width, kBox.y + 0.5f * kBox.height, 0.2f * kBox.width,
               0.1f * kBox.width};

// The main menu with its buttons slid in (the slide takes 1 s).
struct Hangar {
    // Each Hangar brings its own world and its own data directory, so stored progress doesn't
    // carry over between cases. The selection in AppLevelData is static and isn't part of it.
    MenuHarness h;
    explicit Hangar(const json& prefs = nullptr, const json& settings = nullptr)
        : h("MainMenu", prefs, settings) {
        // 70 frames of 1/60 s are about 1.17 s, a little past the end of the slide. Buttons are
        // hit where they currently are, so clicks on the rects above would miss if this wait were
        // cut short.
        h.frames(70);
    }
    // Looked up on each call instead of being kept, so it also finds the new menu after a test has
    // loaded the scene again.
    MainMenu& menu() { return h.script<MainMenu>("MainMenu"); }
    // Tells whether the root object of that name is switched on. A missing object gives false just
    // like an inactive one, so only the true result proves that the model exists.
    bool active(const std::string& model) {
        Object* o = nullptr;
        // Objects with a parent are passed over, so a child that shares the model's name can't be
        // taken for it. If several roots match, the last one counts.
        for (Object* x : h.world().objects())
            if (x->name() == model && !x->transform().parent()) o = x;
        return o && o->activeSelf();
    }
};

// The first_start marker matters as much as the lock: without it the menu would treat the run as a
// fresh install and store mi24_locked as 1.
const json kMi24Unlocked = {{"first_start", "false"}, {"mi24_locked", 0}, {"F16_locked", 1}};

}  // namespace

TEST(MainMenuFirstStart, StoresTheFirstStartValuesOnceAndShowsArrowsOnlyForAnUnlockedMi24) {
    struct Case {
        const char* name;
        json prefs;
        json stored;  // what prefs.json holds after the menu's first frame
        bool arrows;
    };
    // A null prefs value means that no prefs.json exists at the start. The third case shows that
    // the marker's presence counts, not its text, and that a later start doesn't add the missing
    // F16_locked.
    const Case cases[] = {
        {"fresh install",
         nullptr,
         {{"first_start", "false"}, {"F16_locked", 1}, {"mi24_locked", 1}},
         false},
        {"later start keeps an unlocked Mi-24",
         {{"first_start", "false"},
          {"mi24_locked", 0},
          {"F16_locked", 1},
          {"player_helicopter", "Mi24"}},
         {{"first_start", "false"},
          {"mi24_locked", 0},
          {"F16_locked", 1},
          {"player_helicopter", "Mi24"}},
         true},
        {"any other marker text is a later start",
         {{"first_start", "yes"}, {"mi24_locked", 0}},
         {{"first_start", "yes"}, {"mi24_locked", 0}},
         true},
        {"a locked Mi-24 hides the arrows",
         {{"first_start", "false"}, {"mi24_locked", 1}},
         {{"first_start", "false"}, {"mi24_locked", 1}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hangar g(c.prefs);
        // Compares the whole stored object, so a key added or dropped fails here just as a changed
        // value does.
        EXPECT_EQ(g.h.storedPrefs(), c.stored);
        EXPECT_FALSE(g.h.storedPrefs().contains("Level")) << "nothing writes the progress here";
        // Every creation of the menu selects the Corvane, whatever was stored.
        EXPECT_EQ(AppLevelData::PlayerHelicopter, "Corvane");
        EXPECT_TRUE(g.active("Corvane"));
        EXPECT_FALSE(g.active("Mi24"));
        EXPECT_FALSE(g.active("F16"));
        // The arrows are looked for by texture and place, to within half a pixel; a hidden arrow
        // leaves no such quad in the last paint pass.
        EXPECT_EQ(g.h.drawnAt("MainMenu/Next_off", kMenuNext), c.arrows);
        EXPECT_EQ(g.h.drawnAt("MainMenu/Prev_off", kMenuPrev), c.arrows);
        ASSERT_NE(AppLevelData::HelicoptersRank, nullptr) << "the menu creates the game data";
    }
}

TEST(MainMenuArrows, SwitchBetweenCorvaneAndUnlockedMi24AndSkipTheLockedF16) {
    struct Case {
        const char* name;
        Rect arrow;
        std::vector<std::string> shown;
    };
    // With the F-16 skipped only two aircraft remain, so both arrows alternate between them. The
    // lists run past the first return to the Corvane to show that the step goes on working after
    // it.
    const Case cases[] = {
        {"next", kMenuNext, {"Mi24", "Corvane", "Mi24", "Corvane"}},
        {"prev", kMenuPrev, {"Mi24", "Corvane", "Mi24"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hangar g(kMi24Unlocked);
        for (const std::string& expected : c.shown) {
            g.h.clickCentre(c.arrow);
            EXPECT_EQ(AppLevelData::PlayerHelicopter, expected);
            EXPECT_TRUE(g.active(expected));
            EXPECT_FALSE(g.active("F16"));
            EXPECT_EQ(g.menu().LockedStr, "") << "an unlocked Mi-24 is not marked";
            EXPECT_EQ(g.h.storedPrefs().value("player_helicopter", ""), expected);
        }
        EXPECT_EQ(g.h.scene(), "MainMenu");
    }
}

TEST(MainMenuArrows, WithTheMi24LockedTheStepKeepsTheCorvaneAndStillStoresIt) {
    Hangar g;
    // Called directly because the arrows aren't drawn while the Mi-24 is locked, which leaves no
    // button to click.
    g.menu().ChangeHelicopter(true);
    EXPECT_EQ(AppLevelData::PlayerHelicopter, "Corvane");
    // A fresh install doesn't store player_helicopter, so finding the key proves that this step
    // wrote it, although the selection stayed the same.
    EXPECT_EQ(g.h.storedPrefs().value("player_helicopter", ""), "Corvane");
}

// Unlike the hangar's arrows, the store's also stop at locked aircraft, and a locked one becomes
// the stored selection as well.
TEST(Store, ArrowsStepThroughEveryAircraftWithItsTextsAndLock) {
    struct Step {
        std::string aircraft, title, locked;
    };
    struct Case {
        const char* name;
        json prefs;
        Rect arrow;
        std::vector<Step> steps;
    };
    // One list serves both fresh-game cases: the previous arrow is expected to walk the aircraft
    // in the same order as the next arrow.
    const std::vector<Step> fresh = {
        {"Mi24", "Mi-24", "Locked"}, {"F16", "F-16", "Locked"}, {"Corvane", "Apache", ""}};
    const Case cases[] = {
        {"fresh game, next", nullptr, kStoreNext, fresh},
        {"fresh game, prev", nullptr, kStorePrev, fresh},
        {"Mi-24 unlocked; the F-16 is marked even with its lock at 0",
         {{"first_start", "false"}, {"mi24_locked", 0}, {"F16_locked", 0}},
         kStoreNext,
         {{"Mi24", "Mi-24", ""}, {"F16", "F-16", "Locked"}, {"Corvane", "Apache", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hangar g(c.prefs);
        g.h.clickCentre(kStore);
        // Stops here if the store didn't open. The store's arrows overlap the main menu's: their
        // centre, y = 316, also lies within the menu arrows' 216 to 344, so later clicks could
        // press the wrong screen's button.
        ASSERT_FALSE(g.menu().showMainMenu);
        EXPECT_EQ(g.menu().TitleStr, "Apache");
        for (const Step& s : c.steps) {
            g.h.clickCentre(c.arrow);
            EXPECT_EQ(AppLevelData::PlayerHelicopter, s.aircraft);
            EXPECT_EQ(g.menu().TitleStr, s.title);
            EXPECT_EQ(g.menu().LockedStr, s.locked);
            // Compared with the table the menu itself offers, this proves that the right entry was
            // chosen; the wording is checked in the next test.
            EXPECT_EQ(g.menu().DescStr, MainMenu::TextsOf(s.aircraft).desc);
            EXPECT_EQ(g.menu().DetailsStr, MainMenu::TextsOf(s.aircraft).details);
            EXPECT_TRUE(g.active(s.aircraft));
            EXPECT_EQ(g.h.storedPrefs().value("player_helicopter", ""), s.aircraft);
        }
    }
}

TEST(Store, TextsAreTheAircraftsOwn) {
    // The figures are one string of seven lines, and the spaces before the line breaks belong to
    // it. Trimming them in the menu's table would fail this comparison.
    EXPECT_EQ(std::string(MainMenu::TextsOf("F16").details),
              "2400 km/h \n4220 km \n8570 kg\n15 m \n9.96 m \nF110-GE-100  \nJanuary 20, 1974");
    // Only the opening of the long description is compared: 36 characters, the trailing space
    // included.
    EXPECT_EQ(std::string(MainMenu::TextsOf("Corvane").desc).substr(0, 36),
              "Apache is a four-blade, twin-engine ");
    EXPECT_EQ(std::string(MainMenu::TextsOf("Mi24").details),
              "332 km/h \n450 km \n8,500 kg \n17 \n17 m \nLHTEC T800 \nOctober 19, 1969");
}

TEST(Store, DrawsTheWeaponIconsOfTheShownAircraft) {
    const float W = 1280.f, H = 720.f;
    struct Icon {
        const char* texture;
        Rect at;
    };
    const Icon gun{"StoreMenu/Gun_Icon", {0.84f * W, 0.04f * H, 0.07f * W, 0.07f * W}};
    const Icon rockets{"StoreMenu/BigGun_Icons", {0.74f * W, 0.04f * H, 0.07f * W, 0.07f * W}};
    const Icon missiles{"StoreMenu/Missils_icon", {0.8f * W, 0.19f * H, 0.07f * W, 0.07f * W}};
    const Icon bombs{"StoreMenu/DropBombs_icon", {0.9f * W, 0.19f * H, 0.07f * W, 0.07f * W}};
    const Icon big{"StoreMenu/Big_Missile_Icon", {0.76f * W, 0.34f * H, 0.07f * W, 0.07f * W}};
    const Icon all[] = {gun, rockets, missiles, bombs, big};
    struct Case {
        const char* aircraft;
        // Presses of the next arrow counted from the Corvane, which is selected when the store
        // opens: 0 stays on it, 1 reaches the Mi-24, 2 the F-16.
        int nextClicks;
        std::vector<const char*> shown;
    };
    const Case cases[] = {
        {"Corvane", 0, {gun.texture, rockets.texture}},
        {"Mi24", 1, {gun.texture, rockets.texture, missiles.texture, bombs.texture, big.texture}},
        {"F16", 2, {gun.texture, missiles.texture, bombs.texture}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aircraft);
        Hangar g;
        g.h.clickCentre(kStore);
        for (int i = 0; i < c.nextClicks; ++i) g.h.clickCentre(kStoreNext);
        ASSERT_EQ(AppLevelData::PlayerHelicopter, c.aircraft);
        // All five icons are checked for each aircraft, so an icon drawn for one that shouldn't
        // have it fails too, not just a missing one.
        for (const Icon& icon : all) {
            const bool expected = std::find_if(c.shown.begin(), c.shown.end(), [&](const char* t) {
                                      // Made a std::string so that the characters are compared;
                                      // comparing two const char* would compare addresses.
                                      return std::string(t) == icon.texture;
                                  }) != c.shown.end();
            EXPECT_EQ(g.h.drawnAt(icon.texture, icon.at), expected) << icon.texture;
        }
        EXPECT_TRUE(g.h.drawnAt("StoreMenu/store_dialog",
                                {0.5f * W - 0.325f * W, H - 0.19f * W, 0.65f * W, 0.18f * W}));
    }
}

// The details panel's texts in their colours: the captions and the title gold, the figures
// white, "Locked" red. Read off the text quads whose left edge lies in each label's column of
// the panel's first lines.
TEST(Store, TheDetailsPanelDrawsEachTextInItsColour) {
    const float W = 1280.f, H = 720.f;
    // On this screen the panel is at (224, 476.8) and measures 832 x 230.4.
    const Rect P{0.5f * W - 0.325f * W, H - 0.19f * W, 0.65f * W, 0.18f * W};
    const Color gold(0.93f, 0.77f, 0.32f, 1.f), white(1.f, 1.f, 1.f, 1.f), red(1.f, 0.f, 0.f, 1.f);
    struct Column {
        const char* text;
        // The left bound belongs to the column and the right one to its neighbour, so a quad lying
        // exactly on a border is counted once.
        float from, to;  // fractions of the panel's width
        Color colour;
    };
    const Column columns[] = {{"captions", 0.1f, 0.25f, gold},
                              {"figures", 0.25f, 0.54f, white},
                              {"title", 0.54f, 0.63f, gold},
                              {"Locked", 0.63f, 0.69f, red}};
    Hangar g;
    g.h.clickCentre(kStore);
    // The Mi-24 is locked in a fresh game; on an unlocked aircraft the "Locked" column would have
    // no text to read a colour from.
    g.h.clickCentre(kStoreNext);  // the Mi-24, locked
    ASSERT_EQ(AppLevelData::PlayerHelicopter, "Mi24");
    ASSERT_EQ(g.menu().LockedStr, "Locked");
    for (const Column& c : columns) {
        SCOPED_TRACE(c.text);
        int glyphs = 0;
        for (const auto& q : g.h.world().service<GuiSystem>()->drawList().quads) {
            if (!q.atlas) continue;  // text only
            const float x = q.rect.x, y = q.rect.y;
            if (x < P.x + c.from * P.width || x >= P.x + c.to * P.width) continue;
            // Keeps quads whose top lies between about 499.8 and 525.2 pixels, 0.1 to 0.21 of the
            // panel's height below its top edge.
            if (y < P.y + 0.1f * P.height || y >= P.y + 0.21f * P.height)
                continue;  // the first line
            ++glyphs;
            EXPECT_EQ(q.color, c.colour);
        }
        // Without this, a column in which no text was found would pass, since the colour check
        // inside the loop would never run.
        EXPECT_GT(glyphs, 0);
    }
}

TEST(Store, BackButtonSelectsTheCorvaneAndKeepsTheTexts) {
    Hangar g;
    g.h.clickCentre(kStore);
    g.h.clickCentre(kStoreNext);
    g.h.clickCentre(kStoreNext);
    ASSERT_EQ(AppLevelData::PlayerHelicopter, "F16");
    // From here the selection and the stored progress differ: the back button selects the Corvane,
    // while prefs.json still holds the F-16 from the second arrow press.
    g.h.clickCentre(kStoreBack);
    EXPECT_TRUE(g.menu().showMainMenu);
    EXPECT_EQ(AppLevelData::PlayerHelicopter, "Corvane");
    EXPECT_TRUE(g.active("Corvane"));
    EXPECT_FALSE(g.active("F16"));
    EXPECT_EQ(g.menu().TitleStr, "F-16") << "the back button leaves the texts as they were";
    EXPECT_EQ(g.h.storedPrefs().value("player_helicopter", ""), "F16") << "and stores nothing";
}

// The back key opens the dialog and, pressed again, answers No. Both ways of saying No must end in
// the same state, so each is run from the main menu and from the store.
TEST(ExitDialog, BackKeyOpensItFromEveryScreenAndNoReturnsToTheMainMenu) {
    struct Case {
        const char* name;
        bool fromStore;
        bool backKeyAnswers;  // No given by the back key over the dialog, not by a click
        const char* selectedAfter;
    };
    const Case cases[] = {{"main menu", false, false, "Corvane"},
                          {"store, Mi-24 shown", true, false, "Mi24"},
                          {"main menu, back key as No", false, true, "Corvane"},
                          {"store, Mi-24 shown, back key as No", true, true, "Mi24"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hangar g;
        if (c.fromStore) {
            g.h.clickCentre(kStore);
            g.h.clickCentre(kStoreNext);
        }
        // The key goes down in one frame and up in the next, so the second press below counts as a
        // new one instead of a key still held.
        g.h.key(Key::Escape);
        EXPECT_FALSE(g.menu().showMainMenu);
        EXPECT_TRUE(g.menu().showExit);
        EXPECT_TRUE(g.h.drawnAt("GamePlay/level_box", kBox));
        if (c.backKeyAnswers)
            g.h.key(Key::Escape);
        else
            g.h.clickCentre(kNo);
        EXPECT_TRUE(g.menu().showMainMenu) << "No leads to the main menu, not back to the store";
        EXPECT_FALSE(g.menu().showExit);
        EXPECT_FALSE(g.h.drawnAt("GamePlay/level_box", kBox));
        // The dialog leaves the selection alone: coming from the store, the Mi-24 stays selected
        // on the main menu, whereas the store's back button would have selected the Corvane.
        EXPECT_EQ(AppLevelData::PlayerHelicopter, c.selectedAfter);
        EXPECT_FALSE(g.h.app().scenes().quitRequested());
        g.h.key(Key::Escape);
        EXPECT_TRUE(g.menu().showExit) << "and the next press opens it again";
    }
}

TEST(ExitDialog, YesQuits) {
    Hangar g;
    g.h.key(Key::Escape);
    g.h.clickCentre(kYes);
    // The click leaves a quit request that can be read here; the test goes on running after it.
    EXPECT_TRUE(g.h.app().scenes().quitRequested());
}

TEST(MainMenuButtons, SlideInWithAnEaseOutAndAreHitWhereTheyAreWhileSliding) {
    // 0.7 s into the 1 s slide the quadratic ease-out has covered 1 - 0.3^2 = 91 %: the play
    // button has come from 1.75 W to 1.75 W - 0.91 W; its final place starts at 0.75 W.
    struct Case {
        const char* name;
        float x;
        bool hits;
    };
    // With its left edge at 0.84 W the button covers x 1075 to 1331, and at rest it will cover 960
    // to 1216. So 1250 lies only in the present rect and 1000 only in the final one.
    const Case cases[] = {{"where it is now", 1250.f, true}, {"where it will be", 1000.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Uses the bare harness, because Hangar would wait until the slide is over.
        MenuHarness h("MainMenu");
        // One frame to start the slide, then 42 frames of 1/60 s, which make the 0.7 s.
        h.frames(1 + 42);  // the slide starts in the first frame's GUI pass
        MainMenu& m = h.script<MainMenu>("MainMenu");
        // The sliding rects are kept in units of the screen's width.
        EXPECT_NEAR(m.PlayBtnRect.x() * 1280.f, (1.75f - 0.91f) * 1280.f, 1.f);
        // The store button comes from the left, from -1.05 W to its place at 0.05 W, a way of 1.1
        // W. After 91 % of it the left edge is at about -63 pixels.
        EXPECT_NEAR(m.StoreBtnRect.x() * 1280.f, (-1.05f + 0.91f * 1.1f) * 1280.f, 1.f);
        // The share button rises from below, from 1.71 H to 0.71 H. Now it is at 0.8 H = 576
        // pixels, kept as 576 / 1280 = 0.45 because y is in units of the width too.
        EXPECT_NEAR(m.ShareBtnRect.y() * 1280.f, (1.71f - 0.91f) * 720.f, 1.f);
        // The button moves on during the click's two frames, but its left edge is then still near
        // 1051, so x = 1000 stays outside it.
        h.click({c.x, kPlay.center().y});
        h.frames(1);
        EXPECT_EQ(h.scene(), c.hits ? "SelectionMenu" : "MainMenu");
    }
}

// The pause belongs to the audio output and outlives the scenes, while SoundOn belongs to the menu
// and starts as true each time. After a return to the menu the two can therefore disagree.
TEST(MainMenuButtons, SoundSwitchPausesAllOutputAcrossAMissionAndStartsOnEveryCreation) {
    Hangar g;
    AudioSystem* audio = g.h.world().service<AudioSystem>();
    ASSERT_TRUE(g.h.drawnAt("MainMenu/sound_on", kSound));
    g.h.clickCentre(kSound);
    EXPECT_FALSE(g.menu().SoundOn);
    EXPECT_TRUE(audio->paused());
    EXPECT_TRUE(g.h.drawnAt("MainMenu/sound_off", kSound));

    g.h.clickCentre(kPlay);
    g.h.frames(1);
    ASSERT_EQ(g.h.scene(), "SelectionMenu");
    // Goes to the mission directly by its scene index, without playing through the selection menu;
    // the name is checked below.
    g.h.app().scenes().loadScene(1);
    g.h.frames(2);
    ASSERT_EQ(g.h.scene(), "Mission1");
    EXPECT_TRUE(g.h.world().service<AudioSystem>()->paused()) << "the mission is silent";

    // The mission's home button: time back at full speed (the mission opened on its
    // briefing, under the pause), then the main menu.
    g.h.world().setTimeScale(1.f);
    g.h.app().scenes().loadScene("MainMenu");
    // The newly created menu slides its buttons in again, so the wait is needed a second time
    // before the sound button can be clicked.
    g.h.frames(70);
    ASSERT_EQ(g.h.scene(), "MainMenu");
    audio = g.h.world().service<AudioSystem>();
    // The output is still paused although the switch says on. The first press turns the switch off
    // and pauses what is already paused; the second turns it on and resumes.
    EXPECT_TRUE(g.menu().SoundOn);
    EXPECT_TRUE(g.h.drawnAt("MainMenu/sound_on", kSound)) << "a new menu shows the on image";
    EXPECT_TRUE(audio->paused());
    g.h.clickCentre(kSound);
    EXPECT_TRUE(g.h.drawnAt("MainMenu/sound_off", kSound));
    EXPECT_TRUE(audio->paused()) << "the first press changes nothing audible";
    g.h.clickCentre(kSound);
    EXPECT_TRUE(g.h.drawnAt("MainMenu/sound_on", kSound));
    EXPECT_FALSE(audio->paused()) << "the second press resumes the sound";
}

// A set link is opened, except for the store page, which is put into the shared text. An empty
// link does neither and leaves a note on the screen.
TEST(MainMenuButtons, LinksComeFromTheSettingsAndAnEmptyOneOnlyShowsANote) {
    struct Case {
        const char* name;
        Rect button;
        const char* key;
        const char* url;
    };
    const Case cases[] = {
        {"facebook", kFacebook, "facebook_page", "https://example.org/corvane/fb"},
        {"google plus", kGooglePlus, "googleplus_page", "https://example.org/corvane/gp"},
        {"more games", kMore, "more_games", "https://example.org/maker"},
        {"share", kShare, "store_page", "https://example.org/store/corvane"},
    };
    for (const Case& c : cases) {
        for (bool set : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (set ? ", set" : ", empty"));
            std::vector<std::string> log;
            // The headless run opens no browser, so the log is where an opened link can be seen.
            // The sink holds a reference to this pass's log and must be taken out before that goes
            // out of scope.
            setLogSink([&](LogLevel, std::string_view t) { log.emplace_back(t); });
            json settings = json::object();
            if (set) settings[c.key] = c.url;
            Hangar g(nullptr, settings);
            // jObject is static and would carry its content from one pass into the next. It is
            // cleared after the menu has started and before the click under test.
            SocialNetworks::jObject.clear();
            g.h.clickCentre(c.button);
            // Removed right after the click, so that the lines searched below are complete and
            // nothing later writes into the local vector.
            setLogSink({});
            const bool share = std::string(c.key) == "store_page";
            // The line must hold both the phrase and this case's address; another link's line
            // doesn't count.
            const bool opened = std::any_of(log.begin(), log.end(), [&](const std::string& l) {
                return l.find("would open") != std::string::npos &&
                       l.find(c.url) != std::string::npos;
            });
            EXPECT_EQ(opened, set && !share);
            EXPECT_EQ(g.h.host().sharedText(),
                      set && share ? std::string("Corvane Vektorun\n") + c.url : "");
            if (set && share) {
                EXPECT_EQ(g.h.note(), "Copied to the clipboard");
            }
            // The note stays empty only when a page was opened. Sharing shows one in both cases:
            // the copy message with a link set, another without.
            EXPECT_EQ(g.h.note().empty(), set && !share) << "an empty link says so";
            if (set && !share) {
                EXPECT_EQ(g.h.note(), "");
            }
            EXPECT_EQ(g.h.scene(), "MainMenu");
        }
    }
}

TEST(MainMenuSettings, TheLinksAreListedInTheSettingsFileNotInTheStoredProgress) {
    Hangar g;
    // No settings were seeded, so this file can only exist because the run itself wrote it.
    std::ifstream in(g.h.dataDir() / "settings.json");
    ASSERT_TRUE(in) << "the menu writes the settings it knows";
    const json s = json::parse(in);
    for (const char* key : {"facebook_page", "googleplus_page", "store_page", "more_games"}) {
        // The default "missing" tells an absent key from one listed with an empty value; only the
        // latter passes.
        EXPECT_EQ(s.value(key, "missing"), "") << key;
        EXPECT_FALSE(g.h.storedPrefs().contains(key)) << key;
    }
}

TEST(MainMenuHangar, TheMenuCirclesTheAircraftHalfATurnASecondAtAnyFrameRate) {
    // 3 degrees for each sixtieth of a second: 180 degrees in a second at 30, 60 and 144
    // frames per second alike.
    for (int fps : {30, 60, 144}) {
        SCOPED_TRACE(std::to_string(fps) + " frames per second");
        // Built on GameHarness directly, because the frame length has to vary here and MenuHarness
        // offers no way to set it.
        GameHarness h(GameRun("MainMenu", 1.f / static_cast<float>(fps)));
        Object& menu = *h.world().find("MainMenu");
        const Vec3 c = h.world().find("Corvane")->transform().position();
        h.frames(1);
        // The bearing is the angle from +z towards +x as seen from the aircraft, between -180 and
        // 180 degrees.
        auto bearing = [&] {
            const Vec3 r = menu.transform().position() - c;
            return glm::degrees(std::atan2(r.x, r.z));
        };
        float turned = 0.f, last = bearing();
        for (int i = 0; i < fps; ++i) {
            h.frames(1);
            const float now = bearing();
            // Summed frame by frame, since the bearing jumps by 360 degrees where it wraps. Even
            // at 30 frames per second a step is only 6 degrees, so deltaAngle gives the short way
            // round without doubt.
            turned += deltaAngle(last, now);
            last = now;
        }
        // Only the amount is checked here, hence the absolute value; the direction is covered by
        // the next test.
        EXPECT_NEAR(std::fabs(turned), 180.f, 0.5f);
    }
}

TEST(MainMenuHangar, TheMenuCirclesTheAircraftThreeDegreesASixtiethFacingIt) {
    MenuHarness h("MainMenu");
    Object& menu = *h.world().find("MainMenu");
    Object& corvane = *h.world().find("Corvane");
    h.frames(1);
    const Vec3 c = corvane.transform().position();
    const Vec3 start = menu.transform().position();
    const Vec3 forward0 = menu.transform().forward();
    h.frames(30);  // 90 degrees, clockwise seen from above
    const Vec3 p = menu.transform().position();
    const Vec3 r0 = start - c, r1 = p - c;
    // The distance is measured in the ground plane only; the height is checked separately just
    // below.
    EXPECT_NEAR(glm::length(Vec2(r1.x, r1.z)), glm::length(Vec2(r0.x, r0.z)), 1e-3f);
    EXPECT_NEAR(p.y, start.y, 1e-4f);
    // A positive turn about +y moves +z towards +x: (x, z) becomes (z, -x).
    EXPECT_NEAR(r1.x, r0.z, 1e-2f);
    EXPECT_NEAR(r1.z, -r0.x, 1e-2f);
    const Vec3 f = menu.transform().forward();
    // The view direction must have made the same quarter turn as the position, so the menu faces
    // the aircraft just as it did at the start.
    EXPECT_NEAR(f.x, forward0.z, 1e-3f);
    EXPECT_NEAR(f.z, -forward0.x, 1e-3f);
}

TEST(MainMenuHangar, WarningLightsSwapTheirLookEverySecond) {
    MenuHarness h("MainMenu");
    const std::string dim = "Mobile/Particles/VertexLit Blended",
                      glow = "Mobile/Particles/Additive";
    struct Case {
        float seconds;
        std::string look;
    };
    // Sampled in the middle of each second, half a second away from a swap, so a frame more or
    // less can't change the result.
    const Case cases[] = {{0.5f, dim}, {1.5f, glow}, {2.5f, dim}, {3.5f, glow}};
    float at = 0.f;
    for (const Case& c : cases) {
        // Frames still to run since the last sample: 30 for the first, then 60 each. Rounded,
        // because a float product just under a whole number would lose a frame if cut off.
        const int n = static_cast<int>(std::lround((c.seconds - at) * 60.f));
        h.frames(n);
        at = c.seconds;
        SCOPED_TRACE(c.seconds);
        for (const char* name : {"Redlight1", "Redlight2", "Redlight3", "Redlight4"})
            EXPECT_EQ(h.world().find(name)->getComponent<MeshRenderer>()->shaderName(), c.look)
                << name;
    }
}
