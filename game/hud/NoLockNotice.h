#pragma once
// A guided missile fired with nothing locked flies off unguided or at a target the player
// cannot see: for the next `showSeconds` of play "No lock" stands in red under the
// crosshair. Locked means what the lock marker shows: the target the crosshair has locked
// is still standing, no ridge hides it and it lies within the marker's reach of the
// crosshair on the screen.
//
// It watches the weapon system's count of missiles; it fires nothing and changes nothing.
// Only while the mission is in play.
#include <string>

#include "game/Prelude.h"

class Helicopter_Weapon_Script;

class NoLockNotice : public GameScript {
    CORVANE_COMPONENT(NoLockNotice)

    /// Seconds of play the notice stays after the shot.
    float showSeconds = 1.5f;
    /// Text size: the smaller screen side divided by this.
    int fontDivisor = 30;
    /// The text's style (font); the notice sets its size, colour and alignment.
    GuiStyle TextStyle;
    /// Seconds the notice has still to show (0: none); missiles fired so far with no lock;
    /// the line the last paint pass drew ("" for none).
    float left = 0.f;
    int noLockShots = 0;
    std::string shown;
    CORVANE_FIELDS(showSeconds, fontDivisor, TextStyle, left, noLockShots, shown)

    /// Whether a missile fired now would fly at a target the lock marker shows.
    static bool Locked(const Helicopter_Weapon_Script& weapons);

    void onUpdate() override;
    void onGui() override;

  private:
    int lastCount_ = -1;  // the weapon system's missiles at the last look; -1 before the first
};
