// SDL events into the input state: the mouse as finger 0 and the pointer, touch
// screens, keys, and the high-DPI scale between window units and drawable pixels.
// Events are built by hand; no window or video driver is needed.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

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

TEST(SdlDevice, TheRightButtonDraggedLeansThePhoneAndTheLeftStillHoldsAFinger) {
    // 640 x 360 window units: full lean a sixth of the window from the press, 0.35 g.
    struct Case {
        const char* what;
        int dx, dy;  // drag from the press point, window units
        float x, y;  // the reading's change from rest, g
    };
    const Case cases[] = {
        {"right: turn right", 107, 0, 0.35f, 0.f},
        {"left, part of the way", -60, 0, -0.35f * 60.f / (640.f / 6.f), 0.f},
        {"up: climb", 0, -60, 0.f, 0.35f},
        {"down and right beyond the reach", 300, 300, 0.35f, -0.35f},
    };
    for (const Case& c : cases) {
        Rig r;
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.button = SDL_BUTTON_RIGHT;
        down.button.x = 320;
        down.button.y = 180;
        r.feed(down);
        r.feed(mouseButton(true, 20, 340));  // the left button on a zone meanwhile
        r.feed(mouseMotion(320 + c.dx, 180 + c.dy));
        for (int i = 0; i < 120; ++i) r.dev.pad().apply(r.input, nullptr, 1280, 720, 1.f / 60.f);
        r.input.beginFrame();
        const Vec3 rest = VirtualTilt::kRest;
        EXPECT_NEAR(r.input.acceleration().x - rest.x, c.x, 0.01f) << c.what;
        EXPECT_NEAR(r.input.acceleration().y - rest.y, c.y, 0.01f) << c.what;
        EXPECT_TRUE(r.input.fingerHeld(SdlInputDevice::kMouseFinger))
            << c.what << ": the left button's finger";
        // Letting go of the right button gives back the rest reading.
        SDL_Event up = down;
        up.type = SDL_MOUSEBUTTONUP;
        r.feed(up);
        for (int i = 0; i < 120; ++i) r.dev.pad().apply(r.input, nullptr, 1280, 720, 1.f / 60.f);
        EXPECT_NEAR(glm::length(r.input.acceleration() - rest), 0.f, 1e-3f) << c.what;
    }
}
