// The binding table of the controls page: what each change leaves bound, how a key that
// another action holds is swapped, what is refused, and how the choices are kept in the
// settings file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/GameScripts.h"
#include "game/settings/ControlBindings.h"
#include "platform/prefs/Settings.h"

using namespace platform;

namespace {

struct KeyCase {
    const char* name;
    const char* action;
    int slot;
    Key key;
    bool changed;
    // Afterwards: the action's keys, and the other action's (when one gave its key up).
    std::vector<Key> keys;
    const char* other;
    std::vector<Key> otherKeys;
};

const KeyCase kKeyCases[] = {
    {"GunToAFreeKey", "gun", 0, Key::K, true, {Key::K}, "", {}},
    {"RocketsToTheGunsKeySwaps", "rockets", 0, Key::V, true, {Key::V}, "gun", {Key::B}},
    {"ClimbToForwardsKeySwaps", "climb", 0, Key::W, true, {Key::W}, "forward", {Key::Up}},
    {"AMenuMoveMayShareAFlightKey", "menuUp", 0, Key::W, true, {Key::W}, "forward", {Key::W}},
    {"PressIsInBothGroups", "press", 0, Key::Up, true, {Key::Up}, "climb", {Key::Return}},
    {"ASecondKeyTakenFromAnActionWithOne", "gun", 1, Key::B, true, {Key::V, Key::B}, "rockets", {}},
    {"ASecondKeyOfItsOwn", "forward", 1, Key::Num8, true, {Key::W, Key::Num8}, "", {}},
    {"CameraUpTakesForwardsKey", "Vertical+", 0, Key::W, true, {Key::W}, "forward", {Key::PageUp}},
    {"EscapeSwapsWithBack", "gun", 0, Key::Escape, true, {Key::Escape}, "back", {Key::V}},
    {"F11SwapsWithFullscreen", "gun", 0, Key::F11, true, {Key::F11}, "fullscreen", {Key::V}},
    {"FullscreenIsInBothGroups",
     "fullscreen",
     0,
     Key::Return,
     true,
     {Key::Return},
     "press",
     {Key::F11}},
    {"BackMovesOffEscape", "back", 0, Key::Q, true, {Key::Q}, "", {}},
    {"ThePhonesBackKeyIsNoChoice", "gun", 0, Key::PhoneBack, false, {Key::V}, "", {}},
    {"NorForBack", "back", 1, Key::PhoneBack, false, {Key::Escape}, "", {}},
    {"BackTakesASecondKey", "back", 1, Key::Q, true, {Key::Escape, Key::Q}, "", {}},
    {"CameraUpHasOneKey", "Vertical+", 1, Key::K, false, {Key::PageUp}, "", {}},
    {"ASecondKeyTakenFromTheCamera",
     "gun",
     1,
     Key::PageUp,
     true,
     {Key::V, Key::PageUp},
     "Vertical+",
     {}},
    {"TheSameKeyAgainChangesNothing", "gun", 0, Key::V, false, {Key::V}, "", {}},
};

class SetKey : public ::testing::TestWithParam<KeyCase> {};

std::filesystem::path scratch(const std::string& tag) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("corvane-bind-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

TEST_P(SetKey, LeavesTheTableAsThePlayerExpects) {
    const KeyCase& c = GetParam();
    PadBindings b = gamePadBindings();
    const ControlBindings::Change ch = ControlBindings::SetKey(b, c.action, c.slot, c.key);
    EXPECT_EQ(ch.changed, c.changed);
    EXPECT_EQ(ControlBindings::Keys(b, c.action), c.keys);
    const bool swapped =
        c.changed && c.other[0] && c.otherKeys != gamePadBindings().keysOf(c.other);
    EXPECT_EQ(!ch.swappedWith.empty(), swapped) << ch.swappedWith;
    if (c.other[0]) {
        EXPECT_EQ(ControlBindings::Keys(b, c.other), c.otherKeys) << c.other;
    }
    // However it went, no two actions of one group share a key.
    for (const BindableAction& x : ControlBindings::Actions())
        for (const BindableAction& y : ControlBindings::Actions()) {
            if (&x == &y || !(x.groups & y.groups)) continue;
            for (Key k : ControlBindings::Keys(b, x.id)) {
                const auto ys = ControlBindings::Keys(b, y.id);
                EXPECT_EQ(std::count(ys.begin(), ys.end(), k), 0)
                    << x.id << " and " << y.id << " share " << keyName(k);
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Cases, SetKey, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& i) {
                             return std::string(i.param.name);
                         });

TEST(ControlBindings, APadControlAnotherActionHoldsIsSwapped) {
    PadBindings b = gamePadBindings();
    const auto ch = ControlBindings::SetPad(b, "gun", PadControl::Y);
    EXPECT_TRUE(ch.changed);
    EXPECT_EQ(ch.swappedWith, "airstrike");
    EXPECT_EQ(ControlBindings::Pad(b, "gun"), PadControl::Y);
    EXPECT_EQ(ControlBindings::Pad(b, "airstrike"), PadControl::RightTrigger);
    // What the virtual pad reads: the trigger and the button lists of the zones.
    EXPECT_EQ(b.zoneAction("gun")->trigger, PadTrigger::None);
    EXPECT_EQ(b.zoneAction("gun")->buttons, std::vector<PadButton>{PadButton::Y});
    EXPECT_EQ(b.zoneAction("airstrike")->trigger, PadTrigger::Right);
    EXPECT_TRUE(b.zoneAction("airstrike")->buttons.empty());
}

// Every action takes one pad control: those that are no touch zone keep the pad's own
// (the stick, the d-pad, A, Back) besides, and a clash in a group swaps as keys do.
TEST(ControlBindings, EveryActionTakesAPadControlAndAClashInAGroupSwaps) {
    PadBindings b = gamePadBindings();
    EXPECT_TRUE(ControlBindings::SetPad(b, "turnLeft", PadControl::LeftShoulder).changed);
    EXPECT_EQ(b.keyAction("turnLeft")->pad, PadControl::LeftShoulder);
    EXPECT_TRUE(ControlBindings::SetPad(b, "Vertical+", PadControl::RightShoulder).changed);
    EXPECT_EQ(b.axes[0].padPositive, PadControl::RightShoulder);
    // Fullscreen is in both groups: the shoulder turn-left had goes over, turn-left keeps none.
    const auto ch = ControlBindings::SetPad(b, "fullscreen", PadControl::LeftShoulder);
    EXPECT_EQ(ch.swappedWith, "turnLeft");
    EXPECT_EQ(ControlBindings::Pad(b, "fullscreen"), PadControl::LeftShoulder);
    EXPECT_EQ(ControlBindings::Pad(b, "turnLeft"), PadControl::None);
    // A menu move may share a flight's control: the groups never meet.
    const auto menu = ControlBindings::SetPad(b, "menuUp", PadControl::A);
    EXPECT_TRUE(menu.changed);
    EXPECT_EQ(menu.swappedWith, "");
    EXPECT_EQ(ControlBindings::Pad(b, "forward"), PadControl::A);
    // A flight action onto the forward zone's A: forward takes what it had (nothing).
    EXPECT_EQ(ControlBindings::SetPad(b, "climb", PadControl::A).swappedWith, "forward");
    EXPECT_TRUE(b.zoneAction("forward")->buttons.empty());
    // The zones take the shoulders too.
    EXPECT_TRUE(ControlBindings::SetPad(b, "gun", PadControl::RightShoulder).changed);
    EXPECT_EQ(b.zoneAction("gun")->buttons, std::vector<PadButton>{PadButton::RightShoulder});
    EXPECT_EQ(b.axes[0].padPositive, PadControl::RightTrigger)
        << "the camera took the gun's trigger";
}

TEST(ControlBindings, TheSettingsFileKeepsTheChoicesAndAnOddValueGivesTheDefault) {
    const auto dir = scratch("file");
    {
        Settings s(dir.string());
        PadBindings b = gamePadBindings();
        EXPECT_TRUE(ControlBindings::Read(s, b)) << "a new file gets every action's keys";
        EXPECT_EQ(s.text("keys.gun"), "V");
        EXPECT_EQ(s.text("keys.missile"), "F");
        EXPECT_EQ(s.text("pad.gun"), "right trigger");
        ControlBindings::SetKey(b, "gun", 0, Key::K);
        ControlBindings::SetKey(b, "forward", 1, Key::Up);  // climb gives Up up, takes nothing
        ControlBindings::SetPad(b, "forward", PadControl::X);
        ControlBindings::SetPad(b, "descend", PadControl::LeftShoulder);
        ControlBindings::Write(s, b);
        ASSERT_TRUE(s.save());
    }
    {
        Settings s(dir.string());
        PadBindings b = gamePadBindings();
        EXPECT_FALSE(ControlBindings::Read(s, b));
        EXPECT_EQ(b.keysOf("gun"), std::vector<Key>{Key::K});
        EXPECT_EQ(b.keysOf("forward"), (std::vector<Key>{Key::W, Key::Up}));
        EXPECT_TRUE(b.keysOf("climb").empty());
        EXPECT_EQ(ControlBindings::Pad(b, "forward"), PadControl::X);
        EXPECT_EQ(ControlBindings::Pad(b, "missile"), PadControl::A) << "the swap is kept too";
        EXPECT_EQ(b.keyAction("descend")->pad, PadControl::LeftShoulder);
        EXPECT_EQ(s.text("pad.descend"), "left shoulder");
        EXPECT_EQ(s.text("pad.climb"), "") << "nothing chosen: the stick alone";
    }
    // Written by hand: names the game does not know, three keys, the phone's back key,
    // Escape on forward (a key like any other).
    std::ofstream(dir / "settings.json") << R"({"keys.gun": "Banana", "keys.rockets": "B, N, M",
        "keys.forward": "Escape", "keys.backward": "s ,", "pad.gun": "Z", "keys.missile": "M, F",
        "keys.pause": "PhoneBack", "keys.fullscreen": "F10"})";
    Settings s(dir.string());
    PadBindings b = gamePadBindings();
    ControlBindings::Read(s, b);
    EXPECT_EQ(b.keysOf("gun"), std::vector<Key>{Key::V});
    EXPECT_EQ(b.keysOf("rockets"), std::vector<Key>{Key::B});
    EXPECT_EQ(b.keysOf("forward"), std::vector<Key>{Key::Escape});
    EXPECT_EQ(b.keysOf("pause"), std::vector<Key>{Key::P});
    EXPECT_EQ(b.keysOf("fullscreen"), std::vector<Key>{Key::F10});
    EXPECT_TRUE(b.togglesFullscreen(Key::F10));
    EXPECT_FALSE(b.togglesFullscreen(Key::F11));
    EXPECT_EQ(b.keysOf("backward"), std::vector<Key>{Key::S});
    EXPECT_EQ(ControlBindings::Pad(b, "gun"), PadControl::RightTrigger);
    EXPECT_EQ(b.keysOf("missile"), (std::vector<Key>{Key::M, Key::F}));
    std::filesystem::remove_all(dir);
}
