#pragma once
// Triangles on the CPU: what a model node or a code-made shape draws. Vertices are not
// shared between faces, so each face keeps its own normal (the game's flat-shaded look).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct MeshVertex {
    Vec3 position{0.f};
    Vec3 normal{0.f, 1.f, 0.f};
    Vec4 color{1.f};  ///< vertex colour times the glTF material's base colour
    Vec2 uv{0.f};
};

class Mesh {
  public:
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  ///< three per triangle

    /// Recomputes the bounding sphere from the vertices (call after editing them).
    void computeBounds();
    Vec3 boundsCenter() const { return center_; }
    float boundsRadius() const { return radius_; }
    size_t triangleCount() const { return indices.size() / 3; }
    /// Replaces every normal by its face normal (vertices must not be shared).
    void flattenNormals();
    /// Whether the triangles close around solid parts, each face wound the way its normals
    /// point and outwards: corners at one place count as one, and every edge is crossed
    /// as often one way as the other. From outside such a mesh no face turned away from
    /// the eye can show, so the renderer need not draw them.
    bool closedSurface() const;

    /// A copy with fewer triangles: the corners that fall into one cube of `cell` metres
    /// become one corner (their mean), and faces left without area or repeated go. Colours
    /// and texture coordinates stay with their faces; normals are the new faces' own.
    std::shared_ptr<Mesh> simplified(float cell) const;
    /// Where a mesh covers few pixels the renderer draws this coarser copy instead (null:
    /// none). Set when the mesh is made, before anyone draws it.
    std::shared_ptr<const Mesh> coarse;
    /// Landscape: every face turned upwards, and nothing ever lies under it. A ray from
    /// anything on or above such ground towards the sun can only enter it through a face
    /// turned away from the sun, so only those faces need to go into a shadow map. Set
    /// when the mesh is made, before anyone draws it.
    bool ground = false;

    // Code-made shapes, centred on the origin, flat shaded, one colour.
    static std::shared_ptr<Mesh> box(const Vec3& size, const Color& color);
    static std::shared_ptr<Mesh> sphere(float diameter, const Color& color, int segments = 12);
    static std::shared_ptr<Mesh> cylinder(float diameter, float height, const Color& color,
                                          int segments = 12);
    /// A square in the x-z plane facing +y.
    static std::shared_ptr<Mesh> plane(float sizeX, float sizeZ, const Color& color);

  private:
    Vec3 center_{0.f};
    float radius_ = 0.f;
};

using MeshHandle = std::shared_ptr<const Mesh>;

}  // namespace platform
