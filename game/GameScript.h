#pragma once
// The base of the game's behaviour scripts: a platform script plus the services a script
// reaches and the screen in fractions. Include game/Prelude.h rather than this file.
//
// Services, and when they are there:
//   physics(), prefs(), scenes(), resources(), audio(), gui()
//       in every run of the app, headless or not, from the first creation step on. A
//       world built by hand (a unit test) may lack them: the accessor then stops the
//       program with a message naming the service, never returns null.
//   virtualControls()
//       in every run of the app, headless too (the keyboard, the gamepad and the keys of
//       an input script press the game's touch zones through it); a world built by hand
//       may lack it. Check it.
#include "platform/core/Rect.h"
#include "platform/world/Screen.h"
#include "platform/world/Script.h"

namespace platform {
class AudioSystem;
class GuiSystem;
class PhysicsWorld;
class Prefs;
class Resources;
class SceneManager;
class VirtualControls;
}  // namespace platform

/// A rectangle in GUI pixels (from the top-left) given as fractions of the screen's width
/// (x, w) and height (y, h): screenRect(s, 0.02f, 0.03f, 0.17f, 0.08f).
platform::Rect screenRect(const platform::Screen& screen, float x, float y, float w, float h);

class GameScript : public platform::Script {
  public:
    platform::PhysicsWorld& physics() const;
    platform::Prefs& prefs() const;
    platform::SceneManager& scenes() const;
    platform::Resources& resources() const;
    platform::AudioSystem& audio() const;
    platform::GuiSystem& gui() const;
    /// Present in every app run (headless too); may be null in a world built by hand.
    platform::VirtualControls* virtualControls() const;

    /// The screen size in pixels, as floats for layouts.
    float screenWidth() const;
    float screenHeight() const;
    /// See the free screenRect above.
    platform::Rect screenRect(float x, float y, float w, float h) const;
};
