#pragma once
// While a convoy drives, a small clock in the top left corner says how long it has left to
// its destination, where its arrival loses the mission: "Convoy arrives in 0:47", for the
// vehicle that gets there first, from its route (the waypoints it has still to pass) and
// its speed. In the yellow of the convoy's brackets and arrows; red for its last 10 s.
//
// Only while the mission is in play; the setting "convoyClock" switches it off.
#include <string>

#include "game/Prelude.h"

class ConvoyTank;

class ConvoyClock : public GameScript {
    CORVANE_COMPONENT(ConvoyClock)

    /// Text size: the smaller screen side divided by this.
    int fontDivisor = 34;
    /// Seconds left below which the clock turns red.
    float warnBelow = 10.f;
    /// The text's style (font, colour); the clock sets its size and alignment.
    GuiStyle TextStyle;
    /// What the last paint pass showed: the seconds left of the first vehicle to arrive
    /// (-1 when no convoy drives), that vehicle, and the line drawn ("" for none).
    float secondsLeft = -1.f;
    Ref<Object> convoy;
    std::string shown;
    CORVANE_FIELDS(fontDivisor, warnBelow, TextStyle, secondsLeft, convoy, shown)

    /// Seconds of driving until `tank` comes near (within 2 m of) its fourth waypoint, as
    /// it drives: straight at the waypoint it heads for, on to the next one as soon as it
    /// is within 2 m. Negative when it will never get there (a waypoint missing, or every
    /// convoy halted).
    static float SecondsToArrival(const ConvoyTank& tank);
    /// "0:47" for 46.2 s: whole seconds rounded up, so 0:00 shows only on arrival.
    static std::string ClockText(float seconds);

    void onGui() override;

  private:
    bool wanted() const;
};
