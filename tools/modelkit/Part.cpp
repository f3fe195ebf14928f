/*
 * Builds a tree of named parts and fills each with flat-coloured triangles. A shape method
 * computes its corners around the shape's own centre, turns them by the Euler angles, shifts them
 * by the given offset and hands them to add(), the single place where triangles are stored. Box,
 * wedge, cone and sphere are convex and let ConvexBuilder wind their faces outwards, while
 * extrude() takes concave profiles too and works from the normal it wants for each face. Shape
 * methods return the same part so calls can be chained; child() returns the new part instead.
 */
#include "modelkit/Part.h"

#include <cmath>

#include "modelkit/Polygon.h"

namespace modelkit {

namespace {
constexpr float kPi = 3.14159265358979f;

// Not normalised: the length is twice the triangle's area, and the direction is the side from
// which a, b, c run counter-clockwise. (0,0,0), (1,0,0), (0,1,0) gives (0,0,1).
Vec3 faceNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
    return glm::cross(b - a, c - a);
}
}  // namespace

// A quaternion product acts from right to left, so a point is rolled about z first, then pitched
// about x, then yawed about y. Another order gives another pose as soon as two angles are
// non-zero.
Quat euler(const Vec3& d) {
    const Quat y = glm::angleAxis(glm::radians(d.y), Vec3(0, 1, 0));
    const Quat x = glm::angleAxis(glm::radians(d.x), Vec3(1, 0, 0));
    const Quat z = glm::angleAxis(glm::radians(d.z), Vec3(0, 0, 1));
    return y * x * z;
}

Part& Part::child(const std::string& name, const Vec3& pivot, const Vec3& eulerDeg) {
    // Children are held by pointer, so the returned reference stays valid when later calls make
    // the vector grow.
    children_.push_back(std::make_unique<Part>(name));
    Part& p = *children_.back();
    p.position = pivot;
    p.rotation = euler(eulerDeg);
    return p;
}

// Depth first, the part itself before its children. Names are not checked for uniqueness; with
// duplicates the first one in this order wins.
Part* Part::find(const std::string& name) {
    if (name_ == name) return this;
    for (auto& c : children_)
        if (Part* p = c->find(name)) return p;
    return nullptr;
}

size_t Part::triangleCountDeep() const {
    size_t n = triangles_.size();
    for (const auto& c : children_) n += c->triangleCountDeep();
    return n;
}

// The limit applies to twice the area, in the part's units: legs of 0.0001 and 0.0005 give 5e-8
// and are dropped. The shapes rely on this to lose faces that collapse to a line or a point.
void Part::add(const Vec3& at, const Quat& q, const Vec3& a, const Vec3& b, const Vec3& c,
               Color color) {
    // Slivers add triangles and nothing to the look.
    if (glm::length(faceNormal(a, b, c)) < 1e-7f) return;
    triangles_.push_back({at + q * a, at + q * b, at + q * c, color});
}

Part& Part::triangle(const Vec3& a, const Vec3& b, const Vec3& c, Color color) {
    add(Vec3(0.f), Quat(1, 0, 0, 0), a, b, c, color);
    return *this;
}

Part& Part::face(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& facing, Color color) {
    // Swapping two corners reverses the winding and so the normal. A facing at right angles to the
    // normal gives 0 and keeps the given order.
    if (glm::dot(faceNormal(a, b, c), facing) < 0.f) return triangle(a, c, b, color);
    return triangle(a, b, c, color);
}

// Corners must follow the outline, since the split runs along the diagonal a-c.
Part& Part::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, Color color) {
    triangle(a, b, c, color);
    return triangle(a, c, d, color);
}

namespace {
// Orients a face of a convex shape outwards (away from the shape's centre).
struct ConvexBuilder {
    ConvexBuilder(Part& p, const Vec3& a, const Quat& r, Color c)
        : part(p), at(a), q(r), color(c) {}
    Part& part;
    Vec3 at;
    Quat q;
    Color color;
    // In the shape's frame, before rotation and offset. It must lie inside the shape and be set
    // before the first tri(), which uses it at once.
    Vec3 centre{0.f};
    std::vector<Triangle> faces;
    void tri(Vec3 a, Vec3 b, Vec3 c) {
        // In a convex shape the line from an inner point to a face's middle leaves through that
        // face, so a normal pointing against it means the winding is inward.
        if (glm::dot(faceNormal(a, b, c), (a + b + c) / 3.f - centre) < 0.f) std::swap(b, c);
        faces.push_back({at + q * a, at + q * b, at + q * c, color});
    }
    void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
        tri(a, b, c);
        tri(a, c, d);
    }
    // Faces reach the part only here. The list is not emptied, so call it once, after the last
    // face.
    void flush() {
        for (const Triangle& t : faces) part.triangle(t.a, t.b, t.c, t.color);
    }
};
}  // namespace

Part& Part::box(const Vec3& at, const Vec3& size, Color c, const Vec3& rot) {
    return wedge(at, size, Vec2(size.x, size.z), 0.f, c, rot);
}

Part& Part::wedge(const Vec3& at, const Vec3& size, const Vec2& top, float shiftZ, Color c,
                  const Vec3& rot) {
    ConvexBuilder b{*this, at, euler(rot), c};
    const Vec3 h = size * 0.5f;
    const float tx = top.x * 0.5f, tz = top.y * 0.5f;
    // Midway between the centres of the bottom and top faces. With a large shift the origin can
    // lie outside the shape, which would turn some faces inward.
    b.centre = Vec3(0.f, 0.f, shiftZ * 0.5f);
    const Vec3 b0(-h.x, -h.y, -h.z), b1(h.x, -h.y, -h.z), b2(h.x, -h.y, h.z), b3(-h.x, -h.y, h.z);
    // A top width of 0 makes t0 equal t1 and t3 equal t2; add() drops the four collapsed
    // triangles, leaving 8 of a box's 12.
    const Vec3 t0(-tx, h.y, shiftZ - tz), t1(tx, h.y, shiftZ - tz), t2(tx, h.y, shiftZ + tz),
        t3(-tx, h.y, shiftZ + tz);
    b.quad(b0, b1, b2, b3);
    b.quad(t0, t1, t2, t3);
    b.quad(b0, b1, t1, t0);
    b.quad(b1, b2, t2, t1);
    b.quad(b2, b3, t3, t2);
    b.quad(b3, b0, t0, t3);
    b.flush();
    return *this;
}

Part& Part::cone(const Vec3& at, float r0, float r1, float length, int segments, Color c,
                 const Vec3& rot) {
    ConvexBuilder b{*this, at, euler(rot), c};
    const float y0 = -length * 0.5f, y1 = length * 0.5f;
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.f * kPi * i / segments, a1 = 2.f * kPi * (i + 1) / segments;
        const Vec3 p0(std::cos(a0), 0, std::sin(a0)), p1(std::cos(a1), 0, std::sin(a1));
        const Vec3 lo0 = p0 * r0 + Vec3(0, y0, 0), lo1 = p1 * r0 + Vec3(0, y0, 0);
        const Vec3 hi0 = p0 * r1 + Vec3(0, y1, 0), hi1 = p1 * r1 + Vec3(0, y1, 0);
        b.quad(lo0, lo1, hi1, hi0);
        // Each cap is a fan around its centre. Six segments make 24 triangles for a cylinder, but
        // 12 when r1 is 0: one side and one bottom triangle per segment.
        if (r0 > 0.f) b.tri(Vec3(0, y0, 0), lo0, lo1);
        if (r1 > 0.f) b.tri(Vec3(0, y1, 0), hi0, hi1);
    }
    b.flush();
    return *this;
}

Part& Part::sphere(const Vec3& at, const Vec3& radii, int segments, int rings, Color c,
                   const Vec3& rot) {
    ConvexBuilder b{*this, at, euler(rot), c};
    // Ring 0 is the +y pole and the last ring the -y pole. Quads touching a pole shrink to one
    // triangle, so at unit radii 8 segments and 4 rings give 48 triangles, not 64.
    auto point = [&](int s, int r) {
        const float th = kPi * r / rings, ph = 2.f * kPi * s / segments;
        return Vec3(std::sin(th) * std::cos(ph) * radii.x, std::cos(th) * radii.y,
                    std::sin(th) * std::sin(ph) * radii.z);
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s)
            b.quad(point(s, r), point(s + 1, r), point(s + 1, r + 1), point(s, r + 1));
    b.flush();
    return *this;
}

Part& Part::extrude(const std::vector<Vec2>& zy, float width, Color c, const Vec3& at,
                    const Vec3& rot) {
    if (zy.size() < 3) return *this;
    const Quat q = euler(rot);
    const float hx = width * 0.5f;
    const bool ccw = Polygon::signedArea(zy) > 0.f;
    // (z, y) with z as the first coordinate; a counter-clockwise profile seen from +x... is
    // clockwise seen from -x, so each cap is oriented by its wanted normal instead.
    auto facing = [&](Vec3 a, Vec3 b2, Vec3 c2, const Vec3& want) {
        if (glm::dot(faceNormal(a, b2, c2), want) < 0.f) std::swap(b2, c2);
        add(at, q, a, b2, c2, c);
    };
    for (const auto& t : Polygon::triangulate(zy)) {
        for (float side : {-1.f, 1.f}) {
            const Vec3 a(side * hx, zy[t[0]].y, zy[t[0]].x), b2(side * hx, zy[t[1]].y, zy[t[1]].x),
                c2(side * hx, zy[t[2]].y, zy[t[2]].x);
            facing(a, b2, c2, Vec3(side, 0, 0));
        }
    }
    for (size_t i = 0; i < zy.size(); ++i) {
        // The modulo joins the last point back to the first, closing the outline.
        const Vec2 p = zy[i], n = zy[(i + 1) % zy.size()];
        const Vec2 d = n - p;
        // Outward normal of an edge in (z, y): right of the edge for a counter-clockwise profile.
        Vec2 out(d.y, -d.x);
        if (!ccw) out = -out;
        // Back from (z, y) to x, y, z. For a counter-clockwise profile the bottom edge (0,0) to
        // (1,0) has d = (1,0) and out = (0,-1), so the wanted normal is (0,-1,0), straight down.
        const Vec3 want(0.f, out.y, out.x);
        const Vec3 a(-hx, p.y, p.x), b2(hx, p.y, p.x), c2(hx, n.y, n.x), d2(-hx, n.y, n.x);
        facing(a, b2, c2, want);
        facing(a, c2, d2, want);
    }
    return *this;
}

}  // namespace modelkit
