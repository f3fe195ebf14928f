// Control ids: a button that comes and goes in one script (a dialog, a button shown from
// rank 2 on) must not take over a press held on a control of another script, nor of a
// control inside a named id scope of the same script.
#include <gtest/gtest.h>

#include "GuiTestWorld.h"

namespace guitest {
namespace {

const Rect kDialogButton{100, 100, 100, 50};
const Rect kHeld{400, 300, 100, 100};
constexpr Vec2 kInHeld{450, 350};

struct IdCase {
    const char* name;
    bool sameScript;  // the coming-and-going button is drawn by the held control's script
    bool shownAtFirst;
};

class HeldPress : public ::testing::TestWithParam<IdCase> {};

TEST_P(HeldPress, SurvivesAButtonThatComesOrGoesBeforeIt) {
    const IdCase& c = GetParam();
    GuiTestWorld t;
    GuiProbe& pad = t.world.createObject("pad").addComponent<GuiProbe>();  // runs after t.probe
    bool shown = c.shownAtFirst;
    int held = 0, dialogClicks = 0;
    bool dialogActive = false;
    auto dialog = [&] {
        if (!shown) return;
        if (Gui::button(kDialogButton, "OK")) ++dialogClicks;
        dialogActive = dialogActive || Gui::repeatButton(kDialogButton, "hold");
    };
    auto control = [&] {
        Gui::pushId("held");
        if (Gui::repeatButton(kHeld, "")) ++held;
        Gui::popId();
    };
    if (c.sameScript) {
        pad.gui = [&] {
            dialog();
            control();
        };
    } else {
        t.probe->gui = dialog;
        pad.gui = [&] {
            if (Gui::repeatButton(kHeld, ""))
                ++held;  // no scope of its own: the script's is enough
        };
    }

    t.down(1, kInHeld);
    t.frame();
    ASSERT_GT(held, 0);
    shown = !shown;
    for (int i = 0; i < 3; ++i) {
        held = 0;
        t.frame();
        EXPECT_GT(held, 0) << "frame " << i << " after the button "
                           << (shown ? "appeared" : "went");
    }
    EXPECT_FALSE(dialogActive);
    t.up(1);
    t.frame();
    EXPECT_EQ(dialogClicks, 0);
    held = 0;
    t.frame();
    EXPECT_EQ(held, 0);  // and lifting lets go
}

INSTANTIATE_TEST_SUITE_P(Gui, HeldPress,
                         ::testing::Values(IdCase{"AppearsInAnotherScript", false, false},
                                           IdCase{"GoesInAnotherScript", false, true},
                                           IdCase{"AppearsBeforeANamedScope", true, false},
                                           IdCase{"GoesBeforeANamedScope", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GuiIds, UnbalancedScopesAreClosedWithTheScript) {
    GuiTestWorld t;
    GuiProbe& second = t.world.createObject("second").addComponent<GuiProbe>();
    int clicks = 0;
    t.probe->gui = [&] { Gui::pushId("never closed"); };
    second.gui = [&] {
        Gui::popId();  // nothing of its own to close: ignored
        if (Gui::button(kHeld, "")) ++clicks;
    };
    t.down(1, kInHeld);
    t.frame();
    t.up(1);
    t.frame();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace guitest
