#pragma once
// An arrow at the edge of the screen for every target still standing that the player
// cannot see: it sits where the line from the middle of the screen towards the target
// leaves the view and points that way. A target behind the camera gets its arrow at the
// lower edge, on the side it is on (a projection would mirror it to the other side), so
// turning towards the arrow always brings the target round.
//
// Targets are the active objects tagged "target": destroyed ones take another tag and
// lose their arrow. A target whose survival loses the mission (a convoy vehicle) has a
// yellow arrow, the allied jet of an air strike a blue one. The arrows stay clear of the
// control buttons along the lower edge and of the pause button and health bar at the
// top; they are drawn only while the mission is in play.
#include <string>
#include <vector>

#include "game/Prelude.h"
#include "game/hud/BracketView.h"
#include "platform/assets/Texture.h"

class TargetArrows : public GameScript {
    CORVANE_COMPONENT(TargetArrows)

    /// Side of an arrow, a fraction of the screen width (the crosshair is 0.05).
    float arrowSize = 0.04f;
    /// Space between an arrow and the side edges, a fraction of the screen width.
    float edgeMargin = 0.012f;
    /// Kept free at the top (pause button, health bar), a fraction of the screen height.
    float topClearance = 0.1f;
    /// Kept free at the bottom (the control buttons), a fraction of the screen width.
    float bottomClearance = 0.15f;
    /// What the last pass drew: each arrow's target, centre (pixels from the top-left),
    /// heading (degrees clockwise from straight up on the screen: 90 right, 180 down) and
    /// kind ("target", "mustStop", "ally").
    std::vector<Ref<Object>> arrowTargets;
    std::vector<Vec3> arrowCentres;
    std::vector<float> arrowHeadings;
    std::vector<std::string> arrowKinds;
    CORVANE_FIELDS(arrowSize, edgeMargin, topClearance, bottomClearance, arrowTargets, arrowCentres,
                   arrowHeadings, arrowKinds)

    /// One picture per step of 360 / kHeadings degrees, drawn pointing that way, for each
    /// kind of arrow.
    static constexpr int kHeadings = 16;
    static constexpr int kKinds = 3;
    static std::string ArrowTexture(int step);
    static std::string ArrowTexture(BracketView::Kind kind, int step);

    struct Placement {
        bool offScreen = false;
        Vec2 centre{0.f};     ///< pixels from the top-left
        float heading = 0.f;  ///< degrees clockwise from up
    };
    /// Where the arrow for a target at `world` goes on a W x H screen whose arrows keep
    /// within `frame` (the rectangle their centres may take).
    static Placement Place(const Camera& camera, const Vec3& world, float W, float H,
                           const Rect& frame);
    /// The rectangle the arrows' centres keep within, for a W x H screen.
    Rect Frame(float W, float H) const;
    /// Moves arrows that share an edge of `frame` apart along it to at least `spacing`
    /// between centres (as far as the edge is long), so that none hides another.
    static void Spread(std::vector<Vec2>& centres, const Rect& frame, float spacing);

    void onStart() override;
    void onGui() override;

  private:
    platform::TextureHandle textures_[kKinds][kHeadings];
};
