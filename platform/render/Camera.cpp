/*
 * Turns a camera's pose and lens settings into matrices, and converts points between world,
 * viewport and screen. The way out runs through the view matrix, the projection matrix and the
 * divide by w, then scales to pixels; the way back works from the lens angle directly, with no
 * matrix inverse. Both ways must clamp the field of view alike, or a ray through a pixel would
 * miss what is drawn there.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/world/Object.h"
#include "platform/world/World.h"

namespace platform {

void Camera::describe(Fields& f) {
    f("fieldOfView", fieldOfView);
    f("nearClip", nearClip);
    f("farClip", farClip);
    f("depth", depth);
    f("wireframe", wireframe);
    f("clearColor", clearColor);
    f("clearFlags", clearFlags);
}

float Camera::aspect() const {
    const Screen& s = world().screen();
    return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.f;
}

Mat4 Camera::viewMatrix() const {
    // The camera's own scale must not distort the view: build from position and rotation.
    const Transform& t = transform();
    const Mat4 rot = glm::mat4_cast(glm::inverse(t.rotation()));
    // Rotation times translation: a point is first moved relative to the camera, then turned into
    // its axes.
    return glm::translate(rot, -t.position());
}

Mat4 Camera::projectionMatrix() const {
    // View space is left-handed with +z ahead, as the world is.
    const float n = std::max(1e-4f, nearClip);
    // Keeps far beyond near, since the projection divides by their difference: near 0.3 with far 0
    // gives 0.3003.
    const float f = std::max(n * 1.001f, farClip);
    const float fov = std::clamp(fieldOfView, 1e-3f, 179.f);
    return glm::perspectiveLH_NO(glm::radians(fov), aspect(), n, f);
}

Vec3 Camera::worldToViewportPoint(const Vec3& p) const {
    const Vec4 v = viewMatrix() * Vec4(p, 1.f);
    Vec4 c = projectionMatrix() * v;
    // A point in the camera's plane has no projection; a tiny depth keeps the numbers
    // finite (far off-screen) instead of producing infinities for the scripts.
    float w = c.w;
    if (std::fabs(w) < 1e-6f) w = w < 0.f ? -1e-6f : 1e-6f;
    // Maps -1 to 1 onto 0 to 1; z stays the view depth, which screenToWorldPoint takes back.
    return Vec3(c.x / w * 0.5f + 0.5f, c.y / w * 0.5f + 0.5f, v.z);
}

Vec3 Camera::worldToScreenPoint(const Vec3& p) const {
    const Vec3 v = worldToViewportPoint(p);
    const Screen& s = world().screen();
    return Vec3(v.x * static_cast<float>(s.width), v.y * static_cast<float>(s.height), v.z);
}

Vec3 Camera::screenToWorldPoint(const Vec3& sp) const {
    const Screen& s = world().screen();
    const float nx = s.width > 0 ? sp.x / static_cast<float>(s.width) * 2.f - 1.f : 0.f;
    const float ny = s.height > 0 ? sp.y / static_cast<float>(s.height) * 2.f - 1.f : 0.f;
    const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.f)) * 0.5f);
    // At 60 degrees tanHalf is about 0.577, so the top edge at depth 10 lies 5.77 above the axis.
    const Vec3 local(nx * tanHalf * aspect() * sp.z, ny * tanHalf * sp.z, sp.z);
    return transform().position() + transform().rotation() * local;
}

ViewRay Camera::screenPointToRay(const Vec2& sp) const {
    const Vec3 a = screenToWorldPoint(Vec3(sp, 1.f));
    const Vec3 origin = transform().position();
    ViewRay r;
    r.origin = origin;
    const Vec3 d = a - origin;
    const float len = glm::length(d);
    r.direction = len > 0.f ? d / len : transform().forward();
    return r;
}

Camera* Camera::main(World& world) {
    // The tag alone is not enough: a tagged camera that is not live is passed over.
    for (Object* o : world.findAllWithTag("MainCamera"))
        for (Camera* c : o->getComponents<Camera>())
            if (c->isLive()) return c;
    for (Camera* c : world.components<Camera>())
        if (c->isLive()) return c;
    return nullptr;
}

}  // namespace platform
