// Mission 1's control hints through the game harness: what they say comes from the
// bindings the app runs with, they sit over their buttons, they go after their time, and
// the setting "controlHints" switches them off.
#include <gtest/gtest.h>

#include <algorithm>

#include "AidsRange.h"
#include "game/heli/ControlLayout.h"
#include "game/hud/ControlHints.h"
#include "game/mission/GamePlayGUI.h"
#include "platform/app/PlayerSettings.h"
#include "platform/prefs/Settings.h"

using namespace platform;

namespace {

ControlHints& hints(GameHarness& h) {
    return h.component<ControlHints>("ControlHints");
}

bool says(const ControlHints& c, const std::string& part) {
    return std::any_of(c.shown.begin(), c.shown.end(),
                       [&](const std::string& s) { return s.find(part) != std::string::npos; });
}

// The panels as drawn: a nine-sliced panel is nine quads edge to edge, merged here into one.
std::vector<Rect> panels(GameHarness& h) {
    std::vector<Rect> out;
    auto touch = [](const Rect& a, const Rect& b) {
        return a.x <= b.x + b.width + 0.5f && b.x <= a.x + a.width + 0.5f &&
               a.y <= b.y + b.height + 0.5f && b.y <= a.y + a.height + 0.5f;
    };
    for (const Rect& q : drawnWith(h, "GamePlay/HintPanel")) {
        if (!out.empty() && touch(out.back(), q)) {
            Rect& m = out.back();
            const float x1 = std::max(m.x + m.width, q.x + q.width),
                        y1 = std::max(m.y + m.height, q.y + q.height);
            m.x = std::min(m.x, q.x);
            m.y = std::min(m.y, q.y);
            m.width = x1 - m.x;
            m.height = y1 - m.y;
        } else {
            out.push_back(q);
        }
    }
    return out;
}

}  // namespace

TEST(ControlHints, NameTheKeysAndPadControlsTheAppIsBoundTo) {
    GameHarness h("Mission1");
    // Bound differently before the mission's first frame: the hints follow.
    for (PadAction& a : h.app().padBindings().actions)
        if (a.zone == "forward") a.keys = {Key::Q};
    h.frames(3);
    const ControlHints& c = hints(h);
    struct Case {
        const char* part;
        bool shown;
    };
    const Case cases[] = {
        {"HOLD TO FLY: KEY Q / PAD A", true},
        {"KEY W", false},
        {"HOLD TO BACK UP: KEY S / PAD B", true},
        {"HOLD TO FIRE: KEY B / LEFT TRIGGER", true},
        {"HOLD TO FIRE: KEY V / RIGHT TRIGGER", true},
        {"TILT THE PHONE TO TURN AND CLIMB: KEYS LEFT RIGHT UP DOWN / LEFT STICK", true},
    };
    for (const Case& k : cases) EXPECT_EQ(says(c, k.part), k.shown) << k.part;
    EXPECT_EQ(c.shown.size(), 5u);
    EXPECT_EQ(panels(h).size(), 5u);
}

TEST(ControlHints, NameTheControlsOfTheInputInUse) {
    // A touch screen needs no key names: the panels point at the zones to hold. A key or a
    // pad button shows that device's controls only; before anything, both.
    struct Case {
        InputKind kind;
        const char* fly;   // the forward hint as shown
        const char* tilt;  // the tilt's
    };
    const Case cases[] = {
        {InputKind::Unknown, "HOLD TO FLY: KEY W / PAD A",
         "TILT THE PHONE TO TURN AND CLIMB: KEYS LEFT RIGHT UP DOWN / LEFT STICK"},
        {InputKind::Touch, "HOLD TO FLY", "TILT THE PHONE TO TURN AND CLIMB"},
        {InputKind::Keys, "HOLD TO FLY: KEY W",
         "TILT THE PHONE TO TURN AND CLIMB: KEYS LEFT RIGHT UP DOWN"},
        {InputKind::Pad, "HOLD TO FLY: PAD A", "TILT THE PHONE TO TURN AND CLIMB: LEFT STICK"},
    };
    for (const Case& k : cases) {
        GameHarness h("Mission1");
        h.input().setInputKind(k.kind);
        h.frames(3);
        const ControlHints& c = hints(h);
        ASSERT_EQ(c.shown.size(), 5u);
        EXPECT_EQ(c.shown.front(), k.fly) << static_cast<int>(k.kind);
        EXPECT_EQ(c.shown.back(), k.tilt) << static_cast<int>(k.kind);
        EXPECT_EQ(panels(h).size(), 5u);
    }
}

TEST(ControlHints, StandOverTheirButtonsWithoutOverlapping) {
    // A wide screen, a 20:9 phone, and a tablet where the buttons stand closer than the panels are
    // wide.
    const std::pair<int, int> screens[] = {{1280, 720}, {2400, 1080}, {1024, 768}};
    for (auto [sw, sh] : screens) {
        GameRun run("Mission1");
        run.width = sw;
        run.height = sh;
        GameHarness h(run);
        h.frames(3);
        const auto drawn = panels(h);
        const auto pointers = drawnWith(h, "GamePlay/HintPointer");
        ASSERT_EQ(drawn.size(), 5u) << sw << "x" << sh;
        ASSERT_EQ(pointers.size(), 4u) << "one pointer for each button; the tilt has none";
        VirtualControls* vc = h.world().service<VirtualControls>();
        ASSERT_NE(vc, nullptr);
        const char* zones[] = {"forward", "backward", "rockets", "gun"};
        const ControlLayout::Control buttons[] = {ControlLayout::Forward, ControlLayout::Backward,
                                                  ControlLayout::Rockets, ControlLayout::Gun};
        for (size_t i = 0; i < 4; ++i) {
            Vec4 z;
            ASSERT_TRUE(vc->zone(zones[i], h.W(), h.H(), z));
            // The button as drawn, which reaches above its touch zone.
            const Rect b =
                ControlLayout::Drawn(buttons[i], static_cast<float>(sw), static_cast<float>(sh));
            EXPECT_NEAR(pointers[i].x + pointers[i].width / 2, b.x + b.width / 2, 0.5f) << zones[i];
            EXPECT_NEAR(pointers[i].y + pointers[i].height, b.y, 0.5f)
                << zones[i] << ": the pointer touches its button";
            EXPECT_LE(drawn[i].y + drawn[i].height, b.y)
                << zones[i] << ": the panel stands above it";
        }
        for (size_t i = 0; i < drawn.size(); ++i) {
            const Rect& a = drawn[i];
            EXPECT_GE(a.x, 0.f) << sw << "x" << sh << " panel " << i;
            EXPECT_LE(a.x + a.width, static_cast<float>(sw)) << sw << "x" << sh << " panel " << i;
            for (size_t j = i + 1; j < drawn.size(); ++j) {
                const Rect& b = drawn[j];
                const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x ||
                                   a.y + a.height <= b.y || b.y + b.height <= a.y;
                EXPECT_TRUE(apart) << sw << "x" << sh << " panels " << i << " and " << j;
            }
        }
    }
}

TEST(ControlHints, GoAfterTheirTimeAndStayAwayWithTheSettingOff) {
    {
        GameHarness h("Mission1");
        h.frames(3);
        ASSERT_EQ(hints(h).shown.size(), 5u);
        GamePlayGUI::gameState = PAUSED;
        h.frames(1);
        EXPECT_TRUE(hints(h).shown.empty()) << "not over the paused dialog";
        // Back in play, so that the empty list below comes from the time running out and not from
        // the pause.
        GamePlayGUI::gameState = PLAY;
        // Ten seconds of play.
        h.frames(10 * 60);
        EXPECT_TRUE(hints(h).shown.empty());
        EXPECT_TRUE(drawnWith(h, "GamePlay/HintPanel").empty());
    }
    GameHarness h("Mission1");
    Settings* s = h.world().service<Settings>();
    ASSERT_NE(s, nullptr);
    // Switched off before the first frame, so the hints have not yet been shown when it is
    // switched on again.
    s->setFlag(PlayerSettings::kControlHints, false);
    h.frames(3);
    EXPECT_TRUE(hints(h).shown.empty());
    EXPECT_TRUE(drawnWith(h, "GamePlay/HintPanel").empty());
    s->setFlag(PlayerSettings::kControlHints, true);
    h.frames(1);
    EXPECT_EQ(hints(h).shown.size(), 5u) << "switched back on from the settings screen";
}
