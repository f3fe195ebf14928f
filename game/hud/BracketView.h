#pragma once
// How the aids see a thing in the world on the screen: the square that brackets it (sized
// by its bounding sphere at its distance, never smaller than a readable minimum), whether
// it is on the screen at all, and whether a ridge hides it from the camera. And how a
// bracket is drawn: four corners in the colour of what it marks, each with a dark edge so
// that it reads over sand and sky alike.
//
// Looking never changes the world: the line of sight is a peek at the physics as its last
// step left it, and nothing is moved, woken or brought into the simulation.
#include <string>

#include "game/Prelude.h"

class BracketView {
  public:
    /// What a bracket or an arrow marks, each in its own colour.
    enum class Kind {
        Target,    ///< a target of the mission (red, as the enemy is marked)
        MustStop,  ///< a target whose survival loses the mission: a convoy vehicle (yellow)
        Ally,      ///< the allied jet (blue, the player's side)
    };
    static Color ColourOf(Kind kind);
    /// "target", "mustStop", "ally": how the dump names them.
    static const char* NameOf(Kind kind);
    /// MustStop for a convoy vehicle, else Target.
    static Kind KindOf(Object& target);

    struct Look {
        bool onScreen = false;  ///< its middle projects in front of the camera, inside the screen
        bool hidden = false;    ///< terrain stands between the camera and its middle
        Vec2 centre{0.f};       ///< pixels from the top-left
        float side = 0.f;       ///< pixels
    };
    /// How `thing` looks through `camera` on a W x H screen. `minSide` and `maxSide` bound
    /// the bracket's side in pixels; `ignore` (the flown helicopter) never hides anything.
    static Look LookAt(World& world, const Camera& camera, Object& thing, float W, float H,
                       float minSide, float maxSide, const Object* ignore);

    /// The world centre and radius of the sphere round everything drawn of `thing` (its
    /// colliders when nothing is drawn; 2 m round its origin when it has neither).
    static void BoundingSphere(Object& thing, Vec3& centre, float& radius);

    /// Four corners of a square bracket round `centre` with sides `side`, lines `thickness`
    /// pixels wide.
    static void Draw(const Vec2& centre, float side, float thickness, const Color& colour);
};
