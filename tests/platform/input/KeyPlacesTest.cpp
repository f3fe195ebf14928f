// Keys by their place on the keyboard: the desktop reads a key by its scancode, so the key
// right of Tab is W on every layout (an AZERTY keyboard prints Z on it, and sends the
// keycode of Z), as the browser reads KeyboardEvent.code. A key event that carries no
// scancode (one made up by a program) is still read by its keycode. The bindings' leans
// and menu keys follow what the player chose.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/SdlInputDevice.h"
#include "platform/input/VirtualControls.h"
#include "platform/input/VirtualPad.h"

using namespace platform;

namespace {

SDL_Event keyAt(bool down, SDL_Scancode place, SDL_Keycode printed) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = place;
    e.key.keysym.sym = printed;
    return e;
}

}  // namespace

TEST(KeyPlaces, AnAzertyKeyboardFliesWithTheSameKeysAsAQwertyOne) {
    struct Case {
        SDL_Scancode place;
        SDL_Keycode printed;  // on an AZERTY keyboard
        Key key;
    };
    const Case cases[] = {
        {SDL_SCANCODE_W, SDLK_z, Key::W},
        {SDL_SCANCODE_Q, SDLK_a, Key::Q},
        {SDL_SCANCODE_A, SDLK_q, Key::A},
        {SDL_SCANCODE_1, SDLK_AMPERSAND, Key::Num1},
        {SDL_SCANCODE_0, SDLK_a, Key::Num0},
        {SDL_SCANCODE_UNKNOWN, SDLK_v, Key::V},  // no place given: by its keycode
    };
    for (const Case& c : cases) {
        Input input;
        SdlInputDevice dev;
        dev.handle(keyAt(true, c.place, c.printed), input);
        input.beginFrame();
        EXPECT_TRUE(input.keyDown(c.key)) << keyName(c.key);
        for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
            if (static_cast<Key>(k) != c.key) {
                EXPECT_FALSE(input.key(static_cast<Key>(k))) << keyName(static_cast<Key>(k));
            }
        }
    }
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        const int sc = SdlInputDevice::scancodeOf(static_cast<Key>(k));
        Key back;
        if (sc == 0) continue;
        ASSERT_TRUE(SdlInputDevice::mapScancode(sc, back));
        EXPECT_EQ(back, static_cast<Key>(k)) << "a place and its key go both ways";
    }
}

TEST(KeyPlaces, TheLeansAndTheMenuMovesFollowTheBindings) {
    PadBindings b;
    b.keyAction("turnLeft")->keys = {Key::A, Key::Left};
    b.keyAction("climb")->keys = {Key::K};
    b.keyAction("menuUp")->keys = {Key::I};
    b.keyAction("back")->keys = {Key::Escape, Key::Q};
    VirtualPad pad;
    pad.setBindings(b);
    Input input;
    VirtualControls none;
    pad.keyEvent(Key::A, true);
    pad.keyEvent(Key::Up, true);  // no longer the climb
    for (int i = 0; i < 60; ++i) pad.apply(input, &none, 1280, 720, 1.f / 60.f);
    EXPECT_LT(input.rawAcceleration().x, -0.3f) << "A turns left";
    EXPECT_NEAR(input.rawAcceleration().y, -0.5f, 1e-3f) << "Up does not climb";
    pad.keyEvent(Key::Left, true);
    pad.keyEvent(Key::A, false);  // the other key of the lean still holds it
    for (int i = 0; i < 10; ++i) pad.apply(input, &none, 1280, 720, 1.f / 60.f);
    EXPECT_LT(input.rawAcceleration().x, -0.3f);

    input.setNavKeys(NavAction::Up, b.keysOf("menuUp"));
    input.setNavKeys(NavAction::Back, b.keysOf("back"));
    input.keyEvent(Key::I, true);
    input.keyEvent(Key::Q, true);
    input.beginFrame();
    EXPECT_TRUE(input.navPressed(NavAction::Up));
    EXPECT_TRUE(input.backPressed());
    input.keyEvent(Key::Up, true);
    input.keyEvent(Key::Escape, true);
    input.beginFrame();
    EXPECT_FALSE(input.navPressed(NavAction::Up)) << "Up is no menu move now";
    EXPECT_TRUE(input.backPressed()) << "Escape stays the back key";
}
