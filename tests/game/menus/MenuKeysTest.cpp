// The menus without a pointer: the keyboard's arrows, Return and Escape, and a gamepad's
// d-pad, A and B, through the same input state the devices feed.
#include <gtest/gtest.h>

#include "MenuHarness.h"
#include "game/menus/MainMenu.h"
#include "game/menus/SelectionMenuScript.h"

using namespace platform;

namespace {

// Drives the main menu and the level selection by key and gamepad, and checks where the focus
// goes, what Submit and Back do, and that a pointer click hides the focus again. press() turns one
// NavAction into a key or a gamepad event and runs the frames after it, so the first two tests
// take the same steps for both values of Via, with a new MenuHarness for each. The steps build on
// each other: the focus starts hidden, the first Submit just shows it, and later moves start from
// the button the last one reached.
enum class Via { Keyboard, Gamepad };

// One menu move, from the keyboard or from a gamepad, and a frame for the screen it leads
// to to be drawn.
void press(MenuHarness& h, NavAction a, Via via) {
    if (via == Via::Gamepad) {
        h.input().navEvent(a);
        h.frames(3);
        return;
    }
    static constexpr Key keys[] = {Key::Up,    Key::Down,   Key::Left,
                                   Key::Right, Key::Return, Key::Escape};
    // The NavAction value is the index into keys, so the table must keep the order of the
    // enumerators, with Return standing for Submit and Escape for Back.
    h.key(keys[static_cast<int>(a)]);
    h.frames(1);
}

// The gold frame the focus draws around a button (4 px on a 1280-pixel-wide screen).
bool framed(MenuHarness& h, const Rect& r) {
    // The frame is found by place and colour in the GUI's draw list: a quad with neither texture
    // nor atlas, 4 px outside r on the left and top and 8 px wider. For kPlay that is x 956, y
    // 428, width 264. The height is not compared.
    for (const GuiQuad& q : h.world().service<GuiSystem>()->drawList().quads)
        if (!q.texture && !q.atlas && std::abs(q.rect.x - (r.x - 4.f)) < 0.5f &&
            std::abs(q.rect.y - (r.y - 4.f)) < 0.5f &&
            std::abs(q.rect.z - (r.width + 8.f)) < 0.5f && q.color.r > 0.9f && q.color.b < 0.4f)
            return true;
    return false;
}

const Rect kPlay{960.f, 432.f, 256.f, 256.f};
const Rect kStore{64.f, 432.f, 256.f, 256.f};
const Rect kSound{0.58f * 1280, 0.71f * 720, 0.13f * 1280, 0.07f * 1280};

}  // namespace

TEST(MenuKeys, TheFocusShowsOnTheFirstMoveThenMovesToTheNearestButtonThatWay) {
    for (Via via : {Via::Keyboard, Via::Gamepad}) {
        SCOPED_TRACE(via == Via::Keyboard ? "keyboard" : "gamepad");
        MenuHarness h("MainMenu");
        h.frames(70);
        auto& menu = h.script<MainMenu>("MainMenu");
        EXPECT_FALSE(menu.focus().shown()) << "no focus before a key";
        press(h, NavAction::Submit, via);
        EXPECT_TRUE(menu.focus().isFocused("play"))
            << "the first key shows the focus and presses nothing";
        EXPECT_EQ(h.scene(), "MainMenu");
        EXPECT_TRUE(h.drawnAt("MainMenu/play_on", kPlay))
            << "the focused button shows its pressed look";
        EXPECT_TRUE(framed(h, kPlay));
        // Each move starts from the button the row before it reached, so the rows cannot be
        // reordered: from play, four moves left end on store and a fifth stays there.
        const struct {
            NavAction move;
            const char* focus;
        } steps[] = {
            {NavAction::Left, "sound"},    {NavAction::Left, "more"},  {NavAction::Left, "share"},
            {NavAction::Left, "store"},    {NavAction::Left, "store"},  // nothing further left
            {NavAction::Up, "googleplus"}, {NavAction::Down, "store"}, {NavAction::Right, "share"}};
        for (const auto& s : steps) {
            press(h, s.move, via);
            EXPECT_TRUE(menu.focus().isFocused(s.focus))
                << s.focus << " / " << menu.focus().focused();
        }
        EXPECT_FALSE(framed(h, kPlay));
        press(h, NavAction::Right, via);
        press(h, NavAction::Submit, via);  // more: no link set, a note says so
        EXPECT_FALSE(h.note().empty());
    }
}

TEST(MenuKeys, ReturnOrAPressesTheFocusedButtonAndEscapeOrBGoesBack) {
    for (Via via : {Via::Keyboard, Via::Gamepad}) {
        SCOPED_TRACE(via == Via::Keyboard ? "keyboard" : "gamepad");
        MenuHarness h("MainMenu");
        h.frames(70);
        auto& menu = h.script<MainMenu>("MainMenu");
        press(h, NavAction::Submit, via);
        for (int i = 0; i < 4; ++i) press(h, NavAction::Left, via);
        ASSERT_TRUE(menu.focus().isFocused("store"));
        press(h, NavAction::Submit, via);
        ASSERT_FALSE(menu.showMainMenu) << "the store is open";
        EXPECT_TRUE(menu.focus().isFocused("next")) << "the store opens with the focus on next";
        press(h, NavAction::Submit, via);
        EXPECT_EQ(AppLevelData::PlayerHelicopter, "Mi24");
        press(h, NavAction::Back, via);
        EXPECT_TRUE(menu.showExit);
        EXPECT_TRUE(menu.focus().isFocused("no")) << "the exit dialog offers No first";
        // Submit lands on No, which closes the dialog and leads to the main menu with the focus on
        // play, not to the store where Back was pressed.
        press(h, NavAction::Submit, via);
        EXPECT_TRUE(menu.showMainMenu);
        EXPECT_FALSE(menu.showExit);
        EXPECT_TRUE(menu.focus().isFocused("play"));
        press(h, NavAction::Submit, via);
        h.frames(1);
        ASSERT_EQ(h.scene(), "SelectionMenu");
        // The selection screen has its own focus, hidden at first, so this Submit shows it on
        // mission1 and starts nothing.
        press(h, NavAction::Submit, via);
        EXPECT_TRUE(h.script<SelectionMenuScript>("SelectionMenu").focus().isFocused("mission1"));
        press(h, NavAction::Right, via);
        EXPECT_TRUE(h.script<SelectionMenuScript>("SelectionMenu").focus().isFocused("custom"))
            << "locked missions take no focus: it passes over them to the Custom tab";
        press(h, NavAction::Left, via);
        EXPECT_TRUE(h.script<SelectionMenuScript>("SelectionMenu").focus().isFocused("back"));
        press(h, NavAction::Back, via);
        h.frames(1);
        EXPECT_EQ(h.scene(), "MainMenu");
    }
}

TEST(MenuKeys, APointerPressHidesTheFocus) {
    MenuHarness h("MainMenu");
    h.frames(70);
    auto& menu = h.script<MainMenu>("MainMenu");
    // A key has to show the focus first, or the checks after the click would pass without the
    // click doing anything.
    h.key(Key::Right);
    ASSERT_TRUE(menu.focus().shown());
    h.click({640.f, 200.f});  // on nothing
    EXPECT_FALSE(menu.focus().shown());
    EXPECT_FALSE(framed(h, kPlay));
    EXPECT_TRUE(h.drawnAt("MainMenu/sound_on", kSound));
    (void)kStore;
}
