#pragma once
// Where the game's on-screen controls are, so that keyboards and gamepads can press
// them. The game registers one function per named zone that computes the zone from the
// screen size with the same layout code that draws the button; devices ask for a zone
// when they need it, so a resized window moves the virtual fingers with the buttons.
//
// The names are the game's: its pad bindings (PadBindings.h) say which keys press which
// zone. A world service: world.setService<VirtualControls>(...); it is emptied when a
// scene goes, so each scene registers its own (in onStart).
#include <functional>
#include <map>
#include <string>

#include "platform/core/Math.h"

namespace platform {

class VirtualControls {
  public:
    /// (x, y, w, h) in pixels from the top-left for a screen of W by H pixels.
    using ZoneFn = std::function<Vec4(int W, int H)>;

    void setZone(const std::string& name, ZoneFn fn);
    void removeZone(const std::string& name);
    void clear() { zones_.clear(); }
    bool hasZone(const std::string& name) const { return zones_.count(name) != 0; }
    /// The zone for this screen; false when no such zone is registered.
    bool zone(const std::string& name, int W, int H, Vec4& out) const;
    /// The zone's centre in pixels from the bottom-left (where input positions live).
    bool zoneCentre(const std::string& name, int W, int H, Vec2& out) const;

  private:
    std::map<std::string, ZoneFn> zones_;
};

}  // namespace platform
