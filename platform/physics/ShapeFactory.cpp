/*
 * Turns a collider's settings and world scale into a Bullet shape plus the offset that places it
 * relative to its object. Boxes, spheres and capsules are computed directly, terrain is loaded
 * from a heightfield, and meshes come from glTF files whose triangles are gathered once per file
 * and node and then cached unscaled. The returned BuiltShape also owns the triangle mesh, heights
 * and edge data that Bullet merely points to, so it has to live as long as the shape is in use.
 * Failure gives a null result and a message in error.
 */
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/assets/GltfAccessorsPrivate.h"
#include "platform/assets/GltfFilePrivate.h"
#include "platform/assets/Heightmap.h"
#include "platform/assets/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/ShapeFactoryPrivate.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

namespace platform {

namespace {

// Sizes must stay positive under a mirroring scale. Positions and mesh vertices use the signed
// scale instead, so they do mirror.
Vec3 absScale(const Vec3& s) {
    return Vec3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
}

bool finitePositive(float v) {
    return std::isfinite(v) && v > 0.f;
}

// A full matrix takes precedence over separate translation, rotation and scale. glTF stores it
// column by column and glm indexes the column first, so element 13 lands in m[3][1], the y
// translation. Parts the node leaves out keep the Pose defaults.
Mat4 nodeMatrix(const tinygltf::Node& n) {
    if (n.matrix.size() == 16) {
        Mat4 m(1.f);
        for (int i = 0; i < 16; ++i)
            m[i / 4][i % 4] = static_cast<float>(n.matrix[static_cast<size_t>(i)]);
        return m;
    }
    Pose p;
    if (n.translation.size() == 3)
        p.position = Vec3(n.translation[0], n.translation[1], n.translation[2]);
    if (n.rotation.size() == 4)
        p.rotation = makeQuat(static_cast<float>(n.rotation[0]), static_cast<float>(n.rotation[1]),
                              static_cast<float>(n.rotation[2]), static_cast<float>(n.rotation[3]));
    if (n.scale.size() == 3) p.scale = Vec3(n.scale[0], n.scale[1], n.scale[2]);
    return p.matrix();
}

}  // namespace

const ShapeFactory::MeshData& ShapeFactory::mesh(const std::string& file, const std::string& node) {
    auto key = std::make_pair(file, node);
    auto it = meshes_.find(key);
    if (it != meshes_.end()) return it->second;
    // The entry is made before reading, so a failure is cached along with its message and a broken
    // file is not read again for every collider that names it.
    MeshData& d = meshes_[key];
    tinygltf::Model model;
    if (!readGltfFile(file, model, d.error)) return d;
    // Appends a mesh's triangles to the shared lists, with vertices moved by m. A node without a
    // mesh has index -1 and is dropped by the range test.
    auto addMesh = [&](int meshIndex, const Mat4& m) {
        if (meshIndex < 0 || meshIndex >= static_cast<int>(model.meshes.size())) return;
        for (const auto& prim : model.meshes[static_cast<size_t>(meshIndex)].primitives) {
            // A mode of -1 means none was set, for which glTF's default is triangles. Strips,
            // fans, lines and points are skipped.
            if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) continue;
            auto pos = prim.attributes.find("POSITION");
            if (pos == prim.attributes.end()) continue;
            // Read as the renderer reads it, so that what is hit is what is drawn.
            std::vector<float> p;
            std::vector<uint32_t> idx;
            std::string why;
            if (!readGltfAttribute(model, "POSITION", pos->second, 3, p, why)) continue;
            // Indices in the file count from zero within a primitive, so they need this base,
            // taken before the new vertices go in. If 100 vertices are already stored, index 2
            // becomes 102.
            const int first = static_cast<int>(d.vertices.size());
            for (size_t i = 0; i + 2 < p.size(); i += 3)
                d.vertices.push_back(Vec3(m * Vec4(p[i], p[i + 1], p[i + 2], 1.f)));
            const int count = static_cast<int>(p.size() / 3);
            if (prim.indices >= 0) {
                if (!readGltfIndices(model, prim.indices, idx, why)) continue;
            } else {
                // A primitive without indices uses its vertices in order, three to a triangle.
                for (int i = 0; i < count; ++i) idx.push_back(static_cast<uint32_t>(i));
            }
            for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                const auto n = static_cast<uint32_t>(count);
                // A triangle with one index out of range is dropped whole, which keeps the later
                // unchecked vertex lookups in build within bounds.
                if (idx[i] >= n || idx[i + 1] >= n || idx[i + 2] >= n) continue;
                d.indices.insert(d.indices.end(), {first + static_cast<int>(idx[i]),
                                                   first + static_cast<int>(idx[i + 1]),
                                                   first + static_cast<int>(idx[i + 2])});
            }
        }
    };
    if (!node.empty()) {
        // The first node with that name wins, and its children are not visited.
        auto n = std::find_if(model.nodes.begin(), model.nodes.end(),
                              [&](const tinygltf::Node& x) { return x.name == node; });
        if (n == model.nodes.end()) {
            d.error = file + ": no node named \"" + node + "\"";
            return d;
        }
        addMesh(n->mesh, Mat4(1.f));  // in the node's own frame: the object stands for the node
    } else {
        // Walks the node tree depth first. The parent's matrix stands on the left so that the
        // child's own transform applies first: under a parent moved by 2 in x, a child scaled by 3
        // takes x = 1 to 3 and then to 5. It is a std::function because the lambda has to call
        // itself.
        std::function<void(int, const Mat4&)> walk = [&](int i, const Mat4& parent) {
            if (i < 0 || i >= static_cast<int>(model.nodes.size())) return;
            const auto& n = model.nodes[static_cast<size_t>(i)];
            const Mat4 m = parent * nodeMatrix(n);
            addMesh(n.mesh, m);
            for (int c : n.children) walk(c, m);
        };
        // A negative default scene means the file names none, so the first one is used.
        const int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
        if (scene < static_cast<int>(model.scenes.size()))
            for (int r : model.scenes[static_cast<size_t>(scene)].nodes) walk(r, Mat4(1.f));
    }
    if (d.indices.empty()) {
        d.error = file + (node.empty() ? "" : " node \"" + node + "\"") + ": no triangles";
        return d;
    }
    // Set last, so that build can tell a usable mesh from one whose loading stopped early.
    d.ok = true;
    return d;
}

// Here forBody says that the shape will belong to a rigid body, which rules out a triangle mesh.
// The scale is baked into the shape, so a different scale needs a new build.
std::unique_ptr<BuiltShape> ShapeFactory::build(const Collider& c, const Vec3& rawScale,
                                                bool forBody, const Resources* resources,
                                                std::string& error) {
    auto out = std::make_unique<BuiltShape>();
    const Vec3 s = absScale(rawScale);
    out->scale = rawScale;
    const Vec3 centre = c.center() * rawScale;
    out->offset = btTransform(btQuaternion::getIdentity(), toBt(centre));
    // Bullet's sphere cannot be stretched, so the largest axis decides: radius 0.5 under scale (1,
    // 3, 2) becomes 1.5.
    const float maxScale = std::max({s.x, s.y, s.z});
    switch (c.shape()) {
        case ColliderShape::Box: {
            const Vec3 half = static_cast<const BoxCollider&>(c).size() * s * 0.5f;
            if (!finitePositive(half.x) || !finitePositive(half.y) || !finitePositive(half.z)) {
                error = "box size must be positive";
                return nullptr;
            }
            auto box = std::make_unique<btBoxShape>(toBt(half));
            // Bullet keeps the margin inside the box; thin boxes need a margin that fits.
            const float minHalf = std::min({half.x, half.y, half.z});
            // Bullet's default margin is 0.04, so the limit is twice that. A half extent of 0.02
            // gets a margin of 0.01.
            if (minHalf < 0.08f) box->setMargin(minHalf * 0.5f);
            out->shape = std::move(box);
            break;
        }
        case ColliderShape::Sphere: {
            const float r = static_cast<const SphereCollider&>(c).radius() * maxScale;
            if (!finitePositive(r)) {
                error = "sphere radius must be positive";
                return nullptr;
            }
            out->shape = std::make_unique<btSphereShape>(r);
            break;
        }
        case ColliderShape::Capsule: {
            const auto& cap = static_cast<const CapsuleCollider&>(c);
            // The axis is 0 for x, 1 for y and 2 for z, and other values are clamped to the
            // nearest. Height scales along that axis, while the radius takes the larger of the
            // other two scales to stay round.
            const int dir = std::clamp(cap.direction(), 0, 2);
            const float along = dir == 0 ? s.x : dir == 1 ? s.y : s.z;
            const float across = dir == 0   ? std::max(s.y, s.z)
                                 : dir == 1 ? std::max(s.x, s.z)
                                            : std::max(s.x, s.y);
            const float r = cap.radius() * across;
            const float h = cap.height() * along;
            if (!finitePositive(r) || !std::isfinite(h)) {
                error = "capsule radius must be positive";
                return nullptr;
            }
            // Bullet wants the length between the cap centres, not the full height. Radius 0.5 and
            // height 2 give 1; height 0.6 would give -0.4 and is held at 0, which leaves a sphere
            // of radius 0.5.
            const float cyl = std::max(0.f, h - 2.f * r);
            if (dir == 0)
                out->shape = std::make_unique<btCapsuleShapeX>(r, cyl);
            else if (dir == 1)
                out->shape = std::make_unique<btCapsuleShape>(r, cyl);
            else
                out->shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
            break;
        }
        case ColliderShape::Mesh: {
            const auto& mc = static_cast<const MeshCollider&>(c);
            if (mc.model().empty()) {
                error = "mesh collider names no model";
                return nullptr;
            }
            if (!resources) {
                error = "no resources to read model \"" + mc.model().path + "\" from";
                return nullptr;
            }
            const MeshData& m =
                mesh(resources->filePath(AssetKind::Model, mc.model().path), mc.node());
            if (!m.ok) {
                error = m.error;
                return nullptr;
            }
            // Bullet's triangle mesh shape is meant for things that do not move, so a collider on
            // a body gets the convex hull of its vertices even when convex is off. Hollows are
            // filled in by that.
            if (mc.convex() || forBody) {
                auto hull = std::make_unique<btConvexHullShape>();
                // Passing false puts off the bounds update for each point, which is why
                // recalcLocalAabb must follow the loop.
                for (const Vec3& v : m.vertices) hull->addPoint(toBt(v * rawScale), false);
                hull->recalcLocalAabb();
                hull->optimizeConvexHull();
                // A hull's margin lies outside its points, so a small one keeps the shape close to
                // the visible surface.
                hull->setMargin(0.01f);
                out->shape = std::move(hull);
            } else {
                // The first flag asks for 32-bit indices, so meshes with more than 65,535 vertices
                // work; the second stores vertices as three floats.
                auto tm = std::make_unique<btTriangleMesh>(true, false);
                for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
                    tm->addTriangle(
                        toBt(m.vertices[static_cast<size_t>(m.indices[i])] * rawScale),
                        toBt(m.vertices[static_cast<size_t>(m.indices[i + 1])] * rawScale),
                        toBt(m.vertices[static_cast<size_t>(m.indices[i + 2])] * rawScale), false);
                auto shape = std::make_unique<btBvhTriangleMeshShape>(tm.get(), true);
                out->edgeInfo = std::make_unique<btTriangleInfoMap>();
                // Records how neighbouring triangles meet, so that contact normals can be
                // corrected at shared edges and a body sliding across a seam does not catch on it.
                // The shape keeps a bare pointer to this map and to the triangle mesh, hence both
                // are handed to the result.
                btGenerateInternalEdgeInfo(shape.get(), out->edgeInfo.get());
                out->mesh = std::move(tm);
                out->shape = std::move(shape);
                out->concave = true;
            }
            break;
        }
        case ColliderShape::Terrain: {
            const auto& tc = static_cast<const TerrainCollider&>(c);
            if (tc.heightfield().empty()) {
                error = "terrain collider names no heightfield";
                return nullptr;
            }
            if (!resources) {
                error = "no resources to read heightfield \"" + tc.heightfield().path + "\" from";
                return nullptr;
            }
            Heightmap hm;
            if (!hm.load(resources->filePath(AssetKind::Heightfield, tc.heightfield().path), error))
                return nullptr;
            // Two samples span one cell, so fewer than two on either side leave no surface.
            if (hm.countX() < 2 || hm.countZ() < 2 || !finitePositive(hm.cellSize())) {
                error = "heightfield \"" + tc.heightfield().path + "\" has no cells";
                return nullptr;
            }
            // Copied into the result before its pointer is taken: Bullet reads the heights in
            // place and hm is gone when this case ends. The vector must not be resized afterwards.
            out->heights = hm.heights();
            // These bounds also fix the vertical offset, as Bullet puts the shape's origin midway
            // between them. With -2 and 10 the shape spans -6 to 6 and has to be raised by 4,
            // times the y scale.
            const float lo = hm.minHeight(), hi = hm.maxHeight();
            // Flipped quad edges: each cell splits along (x, z)-(x+1, z+1), as the mesh does.
            auto shape = std::make_unique<btHeightfieldTerrainShape>(
                hm.countX(), hm.countZ(), out->heights.data(), 1.f, lo, hi, 1, PHY_FLOAT, true);
            // The grid is built with a spacing of 1, so the cell size enters here along with the
            // object's scale. This has to precede the edge data, which is worked out from the
            // scaled triangles.
            shape->setLocalScaling(btVector3(hm.cellSize() * s.x, s.y, hm.cellSize() * s.z));
            // Bullet centres the grid on its bounds; our object's position is the corner.
            out->offset.setOrigin(btVector3(hm.sizeX() * 0.5f * s.x, (lo + hi) * 0.5f * s.y,
                                            hm.sizeZ() * 0.5f * s.z));
            out->edgeInfo = std::make_unique<btTriangleInfoMap>();
            btGenerateInternalEdgeInfo(shape.get(), out->edgeInfo.get());
            shape->buildAccelerator();  // ray casts over big grids
            out->shape = std::move(shape);
            out->concave = true;
            break;
        }
    }
    return out;
}

}  // namespace platform
