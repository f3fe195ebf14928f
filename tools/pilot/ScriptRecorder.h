#pragma once
// Turns what the autopilot wants in a frame (fingers held on the flight and weapon zones,
// the phone's tilt, a tap) into input-script lines for that frame: only what changed, with
// positions and tilt quantised so that the text stays short. The lines are both written to
// the script file and fed to the game, so the game sees exactly what a replay will see.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace pilot {

/// What the player does in one frame.
struct Controls {
    bool forward = false, backward = false, gun = false, rockets = false;
    /// Accelerometer x (turn) and y (climb against the neutral reading), in g.
    float tiltX = 0.f, tiltY = -0.5f;
    /// A tap this frame at a point (fractions of the screen from the top-left); the
    /// finger goes down now and up in the next frame, which the GUI reports as a click.
    bool tap = false;
    platform::Vec2 tapAt{0.f};
};

/// The touch zones of the helicopter's input, as fractions of the screen from the
/// top-left: the centres the fingers press.
struct ZoneCentres {
    platform::Vec2 forward, backward, gun, rockets;
    static ZoneCentres forScreen(int W, int H);
};

class ScriptRecorder {
  public:
    /// With `mouse`, one pointer does everything a finger does (the desktop's mouse, its
    /// left button as finger 0): one zone at a time, a change of zone lifts it for a frame.
    ScriptRecorder(int screenW, int screenH, bool mouse = false);
    /// The keyboard alone: W, S, V, B hold the zones, the arrows lean the phone (the tilt
    /// asked for becomes the share of frames an arrow is held), Return taps the prompt.
    void useKeys() { keys_ = true; }
    /// The lines for frame `frame` that take the input from its last state to `want`.
    std::vector<std::string> frameEvents(long frame, const Controls& want);
    /// Lines that lift every finger still down (for the end of a run).
    std::vector<std::string> releaseAll(long frame);
    /// The quantisation of tilt readings (g) and of positions (fractions of the screen).
    static float quantiseTilt(float g);
    static std::string fraction(float f);

  private:
    struct Finger {
        int id;
        bool down = false;
    };
    void finger(std::vector<std::string>& out, const std::string& at, Finger& f, bool want,
                platform::Vec2 where);

    std::vector<std::string> mouseEvents(const std::string& at, const Controls& want);
    std::vector<std::string> keyEvents(const std::string& at, const Controls& want);
    void key(std::vector<std::string>& out, const std::string& at, const char* name, bool& held,
             bool want);

    ZoneCentres zones_;
    bool mouse_ = false;
    bool keys_ = false;
    bool w_ = false, s_ = false, v_ = false, b_ = false, left_ = false, right_ = false, up_ = false,
         down_ = false, return_ = false;
    float turnDebt_ = 0.f;
    float tiltRest_ = -0.5f;
    bool mouseDown_ = false;
    platform::Vec2 mouseAt_{0.f};
    Finger forward_{1}, backward_{2}, gun_{3}, rockets_{4};
    int tapId_ = 5;
    bool tapDown_ = false;
    bool tiltWritten_ = false;
    float tiltX_ = 0.f, tiltY_ = 0.f;
};

}  // namespace pilot
