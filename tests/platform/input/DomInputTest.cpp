// What the browser page's key codes and motion readings mean to the game.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/DomInput.h"

using namespace platform;

TEST(DomInput, KeyCodesNameThePhysicalKeys) {
    const struct {
        const char* code;
        bool known;
        Key key;
    } cases[] = {
        {"KeyA", true, Key::A},          {"KeyW", true, Key::W},          {"KeyZ", true, Key::Z},
        {"Digit0", true, Key::Num0},     {"Digit9", true, Key::Num9},     {"F1", true, Key::F1},
        {"F10", true, Key::F10},         {"F12", true, Key::F12},         {"ArrowUp", true, Key::Up},
        {"ArrowLeft", true, Key::Left},  {"Space", true, Key::Space},     {"Enter", true, Key::Return},
        {"Escape", true, Key::Escape},   {"ShiftLeft", true, Key::LeftShift},
        {"F13", false, Key::A},          {"F0", false, Key::A},           {"Keya", false, Key::A},
        {"KeyAB", false, Key::A},        {"Digit", false, Key::A},        {"", false, Key::A},
        {"ShiftRight", false, Key::A},   {"F1x", false, Key::A},
    };
    for (const auto& c : cases) {
        Key k = Key::Count;
        EXPECT_EQ(dom::keyFromCode(c.code, k), c.known) << c.code;
        if (c.known) {
            EXPECT_EQ(k, c.key) << c.code;
        }
    }
}

TEST(DomInput, MotionReadsGravityAlongTheScreenAsItIsTurned) {
    constexpr float g = 9.80665f;
    const struct {
        const char* what;
        float x, y, z;
        int angle;
        Vec3 expected;
    } cases[] = {
        {"flat, face up", 0, 0, g, 0, {0, 0, -1}},
        {"portrait, upright", 0, g, 0, 0, {0, -1, 0}},
        {"landscape turned left, upright", g, 0, 0, 90, {0, -1, 0}},
        {"landscape turned right, upright", -g, 0, 0, 270, {0, -1, 0}},
        {"landscape turned right, as -90", -g, 0, 0, -90, {0, -1, 0}},
        {"landscape turned left, left side down", 0, -g, 0, 90, {-1, 0, 0}},
        {"upside down portrait", 0, -g, 0, 180, {0, -1, 0}},
    };
    for (const auto& c : cases) {
        Vec3 out(7.f);
        ASSERT_TRUE(dom::screenAcceleration(c.x, c.y, c.z, c.angle, out)) << c.what;
        EXPECT_NEAR(out.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(out.y, c.expected.y, 1e-5f) << c.what;
        EXPECT_NEAR(out.z, c.expected.z, 1e-5f) << c.what;
    }
}

TEST(DomInput, AMotionReadingWithoutAllAxesIsIgnored) {
    Vec3 out(7.f);
    EXPECT_FALSE(dom::screenAcceleration(std::nan(""), 0, 9.8, 0, out));
    EXPECT_FALSE(dom::screenAcceleration(0, INFINITY, 9.8, 0, out));
    EXPECT_EQ(out, Vec3(7.f));
}
