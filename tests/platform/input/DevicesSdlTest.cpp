// SDL events into the input state: the mouse as finger 0 and the pointer, touch
// screens, keys, and the high-DPI scale between window units and drawable pixels.
// Events are built by hand; no window or video driver is needed.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/input/Input.h"
#include "platform/input/SdlInputDevice.h"

using namespace platform;

namespace {

SDL_Event mouseButton(bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(bool down, SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

struct Rig {
    Input input;
    SdlInputDevice dev;
    // A high-DPI window: 640x360 window units over a 1280x720 drawable.
    Rig() { dev.setSizes(1280, 720, 640, 360); }
    void feed(const SDL_Event& e) { dev.handle(e, input); }
};

}  // namespace

TEST(SdlDevice, MouseIsFingerZeroAndThePointerInDrawablePixelsFromTheBottom) {
    Rig r;
    r.feed(mouseButton(true, 100, 60));
    r.input.beginFrame();
    ASSERT_EQ(r.input.touchCount(), 1);
    EXPECT_EQ(r.input.touches()[0].fingerId, SdlInputDevice::kMouseFinger);
    EXPECT_EQ(r.input.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(r.input.touches()[0].position, Vec2(200, 720 - 120));
    EXPECT_TRUE(r.input.pointerDown());
    EXPECT_EQ(r.input.pointerPosition(), Vec2(200, 600));

    r.feed(mouseMotion(150, 60));
    r.input.beginFrame();
    EXPECT_EQ(r.input.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(r.input.touches()[0].position, Vec2(300, 600));
    EXPECT_TRUE(r.input.pointerHeld());

    r.feed(mouseButton(false, 150, 60));
    r.input.beginFrame();
    EXPECT_EQ(r.input.touches()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(r.input.pointerUp());
    r.feed(mouseMotion(10, 10));  // hovering moves the pointer but is no touch
    r.input.beginFrame();
    EXPECT_EQ(r.input.touchCount(), 0);
    EXPECT_EQ(r.input.pointerPosition(), Vec2(20, 700));
}

TEST(SdlDevice, TouchScreenFingersAndTheirMouseEchoes) {
    Rig r;
    r.feed(finger(SDL_FINGERDOWN, 55, 0.25f, 0.25f));
    r.feed(mouseButton(true, 160, 90, SDL_TOUCH_MOUSEID));  // SDL's echo of the touch: ignored
    r.feed(finger(SDL_FINGERDOWN, 56, 0.75f, 0.5f));
    r.input.beginFrame();
    ASSERT_EQ(r.input.touchCount(), 2);
    const Touch a = r.input.touches()[0], b = r.input.touches()[1];
    EXPECT_GE(a.fingerId, SdlInputDevice::kTouchFingerBase);
    EXPECT_NE(a.fingerId, b.fingerId);
    EXPECT_EQ(a.position, Vec2(320, 540));  // fractions of the drawable, from the bottom
    EXPECT_EQ(b.position, Vec2(960, 360));
    EXPECT_EQ(r.input.pointerPosition(), Vec2(320, 540));  // the first finger is the pointer

    r.feed(finger(SDL_FINGERUP, 55, 0.25f, 0.25f));
    r.input.beginFrame();
    EXPECT_TRUE(r.input.pointerUp());
    r.input.beginFrame();
    ASSERT_EQ(r.input.touchCount(), 1);
    // A new finger takes the freed id again, as phones reuse finger ids.
    r.feed(finger(SDL_FINGERDOWN, 99, 0.5f, 0.5f));
    r.input.beginFrame();
    ASSERT_EQ(r.input.touchCount(), 2);
    EXPECT_EQ(r.input.touches()[1].fingerId, a.fingerId);
}

TEST(SdlDevice, KeysReachTheStateButAutoRepeatsDoNot) {
    Rig r;
    r.feed(key(true, SDLK_v));
    r.feed(key(true, SDLK_F2));
    r.feed(key(true, SDLK_ESCAPE));
    r.input.beginFrame();
    EXPECT_TRUE(r.input.keyDown(Key::V));
    EXPECT_TRUE(r.input.keyDown(Key::F2));
    EXPECT_TRUE(r.input.backPressed());
    r.feed(key(true, SDLK_v, true));  // auto-repeat is no new press
    r.input.beginFrame();
    EXPECT_TRUE(r.input.key(Key::V));
    EXPECT_FALSE(r.input.keyDown(Key::V));
    // Focus loss releases held keys.
    r.dev.releaseAll(r.input);
    r.input.beginFrame();
    EXPECT_FALSE(r.input.key(Key::V));
    EXPECT_TRUE(r.input.keyUp(Key::V));

    Key k;
    EXPECT_TRUE(SdlInputDevice::mapKey(SDLK_PAGEUP, k));
    EXPECT_EQ(k, Key::PageUp);
    EXPECT_FALSE(SdlInputDevice::mapKey(SDLK_KP_9, k));
}
