#pragma once
// The mission's on-screen controls in one table: where each button is drawn, and the part
// of the screen whose touch presses it. A flight or trigger control answers a touch on its
// drawn button and inside the touch zone the flight model has always used (the two
// overlap but are not the same rectangle), so a finger anywhere on the drawn button
// presses it and no touch that pressed it before stops doing so. Rectangles are (x, y,
// width, height) in pixels from the top-left, for a W x H screen.
#include "game/Prelude.h"

class ControlLayout {
  public:
    enum Control { Pause, Forward, Backward, Gun, Rockets, Missile, AirStrike, kControls };

    /// Where the button is drawn on a 16:9 screen W x H, as the mission screen has always
    /// had it.
    static Rect Design(Control c, float W, float H);
    /// Where the button is drawn on the screen: its 16:9 place, laid out by ScreenLayout
    /// (the same rectangle at 16:9).
    static Rect Drawn(Control c, const Screen& screen);
    static Rect Drawn(Control c, float W, float H);
    /// The flight model's own touch zone (TouchTracker's); an empty rectangle for the
    /// buttons that are clicked (pause, missile, air strike).
    static Rect Zone(Control c, float W, float H);
    /// Whether a touch at `p` (pixels from the top-left) presses the control.
    static bool Presses(Control c, const Screen& screen, Vec2 p);
};
