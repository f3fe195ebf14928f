#pragma once
// What a web page's input events mean to the game, as plain functions so that the
// browser host stays thin and the mapping is tested without a browser.
#include <string_view>

#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace platform::dom {

/// Our key for a KeyboardEvent.code ("KeyW", "Digit3", "ArrowUp", "F11", ...); false
/// for keys the game has no name for. The code names the physical key, so WASD stays
/// where it is on every keyboard layout.
bool keyFromCode(std::string_view code, Key& out);

/// A devicemotion reading (accelerationIncludingGravity, m/s^2, in the device's natural
/// portrait axes) as the game's accelerometer sees it: in g, along the screen as it is
/// turned now (screen.orientation.angle, degrees counter-clockwise), x to the right, y up,
/// and lying flat face up reads z = -1. False (out untouched) for a reading with a
/// missing or non-finite axis, which some browsers send before the sensor starts.
bool screenAcceleration(double x, double y, double z, int orientationDegrees, Vec3& out);

}  // namespace platform::dom
