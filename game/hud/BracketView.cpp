#include "game/hud/BracketView.h"

#include <algorithm>
#include <cmath>

#include "game/enemies/ConvoyTank.h"
#include "platform/physics/BoxCollider.h"

Color BracketView::ColourOf(Kind kind) {
    switch (kind) {
        case Kind::MustStop:
            return {1.f, 0.824f, 0.122f, 1.f};  // the yellow of a must-stop
        case Kind::Ally:
            return {0.161f, 0.459f, 0.82f, 1.f};  // the blue of the player's side
        case Kind::Target:
            break;
    }
    return {0.878f, 0.29f, 0.235f, 1.f};  // the red the enemy is marked with
}

const char* BracketView::NameOf(Kind kind) {
    switch (kind) {
        case Kind::MustStop:
            return "mustStop";
        case Kind::Ally:
            return "ally";
        case Kind::Target:
            break;
    }
    return "target";
}

BracketView::Kind BracketView::KindOf(Object& target) {
    // A convoy vehicle that gets through loses the mission.
    return target.getComponent<ConvoyTank>() ? Kind::MustStop : Kind::Target;
}

void BracketView::BoundingSphere(Object& thing, Vec3& centre, float& radius) {
    // The sphere round the spheres of the parts, grown one part at a time.
    bool any = false;
    auto grow = [&](const Vec3& c, float r) {
        if (!any) {
            centre = c;
            radius = r;
            any = true;
            return;
        }
        const float d = glm::distance(centre, c);
        if (d + r <= radius) return;
        if (d + radius <= r) {
            centre = c;
            radius = r;
            return;
        }
        const float nr = 0.5f * (d + r + radius);
        centre += (c - centre) * ((nr - radius) / std::max(d, 1e-6f));
        radius = nr;
    };
    for (MeshRenderer* m : thing.getComponentsInChildren<MeshRenderer>()) {
        if (!m->enabled()) continue;
        const platform::MeshHandle& mesh = m->mesh();
        if (!mesh || mesh->vertices.empty()) continue;
        const Transform& t = m->object().transform();
        const Vec3 s = t.lossyScale();
        const float k = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
        grow(t.transformPoint(mesh->boundsCenter()), mesh->boundsRadius() * k);
    }
    if (any) return;
    for (platform::BoxCollider* b : thing.getComponentsInChildren<platform::BoxCollider>()) {
        const Transform& t = b->object().transform();
        grow(t.transformPoint(b->center()), 0.5f * glm::length(b->size() * t.lossyScale()));
    }
    if (any) return;
    centre = thing.transform().position();
    radius = 2.f;
}

BracketView::Look BracketView::LookAt(World& world, const Camera& camera, Object& thing, float W,
                                      float H, float minSide, float maxSide, const Object* ignore) {
    Look out;
    Vec3 c{0.f};
    float r = 0.f;
    BoundingSphere(thing, c, r);
    const Vec3 s = camera.worldToScreenPoint(c);
    if (!(s.z > 0.f) || s.x < 0.f || s.x > W || s.y < 0.f || s.y > H) return out;
    out.onScreen = true;
    out.centre = {s.x, H - s.y};
    // The sphere's size on the screen at its depth; a little inside it, as the drawn parts
    // rarely fill their sphere.
    const float focal = 0.5f * H / std::tan(glm::radians(0.5f * camera.fieldOfView));
    out.side = std::clamp(1.6f * r * focal / s.z, minSide, std::max(minSide, maxSide));
    // Terrain between the eye and the middle hides it; what else stands there (a building,
    // a tree, the thing itself) does not, as with the crosshair's lock.
    if (auto* physics = world.service<platform::PhysicsWorld>()) {
        const Vec3 eye = camera.transform().position();
        const Vec3 to = c - eye;
        const float len = glm::length(to);
        platform::RaycastHit hit;
        if (len > 1e-3f && physics->peekRaycast(eye, to, hit, len, ignore) && hit.object &&
            hit.object->tag() == "Terrain")
            out.hidden = true;
    }
    return out;
}

void BracketView::Draw(const Vec2& c, float side, float thickness, const Color& colour) {
    const float half = 0.5f * side, arm = std::max(2.f * thickness, 0.28f * side), t = thickness;
    const float edge = std::max(1.f, std::round(0.5f * t));
    GuiStyle ink, paint;
    ink.normal.fill = {0.051f, 0.094f, 0.125f, 0.8f};
    paint.normal.fill = colour;
    // Each corner: an arm along x and one along y, from the corner inwards.
    struct Corner {
        float sx, sy;
    };
    for (int pass = 0; pass < 2; ++pass) {
        const float grow = pass == 0 ? edge : 0.f;
        const GuiStyle& style = pass == 0 ? ink : paint;
        for (const Corner k :
             {Corner{-1.f, -1.f}, Corner{1.f, -1.f}, Corner{-1.f, 1.f}, Corner{1.f, 1.f}}) {
            const float x = c.x + k.sx * half, y = c.y + k.sy * half;
            const float ax = k.sx < 0.f ? x : x - arm, ay = k.sy < 0.f ? y : y - t;
            Gui::box({ax - grow, ay - grow, arm + 2.f * grow, t + 2.f * grow}, "", style);
            const float bx = k.sx < 0.f ? x : x - t, by = k.sy < 0.f ? y : y - arm;
            Gui::box({bx - grow, by - grow, t + 2.f * grow, arm + 2.f * grow}, "", style);
        }
    }
}
