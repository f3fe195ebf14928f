#pragma once
// A view of the world. The renderer draws every enabled camera in depth order (lowest
// first), each over what the earlier ones drew. The projection maths works without a
// window, so headless runs and tests aim and lock targets exactly as a window would.
//
// Screen points: x pixels from the left, y pixels from the bottom, z metres along the
// camera's forward axis (negative behind the camera; x and y of such a point come out
// mirrored, as a perspective divide by a negative depth gives).
#include "platform/core/Math.h"
#include "platform/world/Component.h"

namespace platform {

struct ViewRay {
    Vec3 origin{0.f};
    Vec3 direction{0.f, 0.f, 1.f};  ///< unit length
};

class Camera : public Component {
    CORVANE_COMPONENT(Camera)

  public:
    float fieldOfView = 60.f;  ///< vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.f;
    float depth = 0.f;       ///< drawing order among cameras
    bool wireframe = false;  ///< draw everything as edges
    Color clearColor{0.19f, 0.3f, 0.47f, 1.f};
    /// What is cleared before drawing: "Sky" (the environment's sky), "Color", "Depth"
    /// (draw over the cameras before) or "Nothing".
    std::string clearFlags = "Sky";

    void describe(Fields& f) override;

    /// Width / height of the screen the camera draws to (the world's screen).
    float aspect() const;
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

    Vec3 worldToScreenPoint(const Vec3& world) const;
    /// Viewport point: x, y in [0, 1] from the bottom-left, z depth as above.
    Vec3 worldToViewportPoint(const Vec3& world) const;
    /// The ray from the camera through a screen point (x from the left, y from the bottom).
    ViewRay screenPointToRay(const Vec2& screen) const;
    /// The world point at screen (x, y) and depth z along the forward axis.
    Vec3 screenToWorldPoint(const Vec3& screen) const;

    /// The enabled camera on an object tagged "MainCamera", else the first enabled camera;
    /// null when there is none.
    static Camera* main(World& world);
};

}  // namespace platform
