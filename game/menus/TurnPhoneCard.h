#pragma once
// The card a screen shows instead of itself while the screen is taller than wide (a phone
// held upright, a window narrower than high): "TURN YOUR PHONE" over the dimmed game. The
// game is played with two thumbs at the lower corners of a landscape screen, and its
// pictures and buttons are drawn for one; a mission pauses under the card and waits in its
// paused dialog when the phone is turned back.
#include "game/Prelude.h"
#include "game/text/Strings.h"

class TurnPhoneCard {
  public:
    /// The screen is taller than wide.
    static bool Wanted(const Screen& screen);
    /// Draws the card over the whole screen when it is wanted; true when it did.
    static bool Draw(World& world);

    static constexpr const char* kTitle = TextId("turn.title");  ///< "TURN YOUR PHONE"
    static constexpr const char* kLine = TextId("turn.line");
};
