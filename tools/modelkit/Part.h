#pragma once
// One named node of a model: a pivot (its origin, where it turns), an optional flat-shaded
// mesh in its own frame and child parts. Shapes are placed in the part's frame; each face
// gets its own vertices and one colour so the look stays faceted at any size.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

namespace modelkit {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

struct Color {
    float r = 1.f, g = 1.f, b = 1.f;
};

struct Triangle {
    Vec3 a, b, c;
    Color color;
};

/// Rotation of Euler angles in degrees, in the game's order: yaw(y) * pitch(x) * roll(z).
Quat euler(const Vec3& degrees);

class Part {
  public:
    explicit Part(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    Vec3 position{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    Vec3 scale{1.f};

    /// A child node whose origin (the pivot) sits at `pivot` in this part's frame.
    Part& child(const std::string& name, const Vec3& pivot = Vec3(0.f),
                const Vec3& eulerDeg = Vec3(0.f));
    /// A point node without a mesh (weapon points, aim points).
    Part& point(const std::string& name, const Vec3& at, const Vec3& eulerDeg = Vec3(0.f)) {
        return child(name, at, eulerDeg);
    }
    Part* find(const std::string& name);
    const std::vector<std::unique_ptr<Part>>& children() const { return children_; }

    // Shapes. `at` is the shape's centre, `rot` Euler degrees about that centre.
    Part& box(const Vec3& at, const Vec3& size, Color c, const Vec3& rot = Vec3(0.f));
    /// A box whose top face is `top` (x, z) wide and shifted by `shiftZ` along z: wedges,
    /// frustums, sloped armour. A zero top dimension gives a ridge.
    Part& wedge(const Vec3& at, const Vec3& size, const Vec2& top, float shiftZ, Color c,
                const Vec3& rot = Vec3(0.f));
    /// A frustum along the shape's +y axis: radius r0 at the bottom, r1 at the top.
    Part& cone(const Vec3& at, float r0, float r1, float length, int segments, Color c,
               const Vec3& rot = Vec3(0.f));
    Part& cylinder(const Vec3& at, float r, float length, int segments, Color c,
                   const Vec3& rot = Vec3(0.f)) {
        return cone(at, r, r, length, segments, c, rot);
    }
    /// An ellipsoid with the given radii.
    Part& sphere(const Vec3& at, const Vec3& radii, int segments, int rings, Color c,
                 const Vec3& rot = Vec3(0.f));
    /// A side profile: a simple polygon in the (z, y) plane, extruded `width` along x and
    /// centred on x = 0 of the shape. `inset` shrinks the two caps for a bevelled look.
    Part& extrude(const std::vector<Vec2>& profileZY, float width, Color c,
                  const Vec3& at = Vec3(0.f), const Vec3& rot = Vec3(0.f));
    Part& triangle(const Vec3& a, const Vec3& b, const Vec3& c, Color color);
    /// A triangle turned so that its front faces along `facing` (mirrored halves of a model).
    Part& face(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& facing, Color color);
    Part& quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, Color color);

    const std::vector<Triangle>& triangles() const { return triangles_; }
    size_t triangleCountDeep() const;

  private:
    void add(const Vec3& at, const Quat& q, const Vec3& a, const Vec3& b, const Vec3& c,
             Color color);

    std::string name_;
    std::vector<Triangle> triangles_;
    std::vector<std::unique_ptr<Part>> children_;
};

}  // namespace modelkit
