/*
 * Makes simple shapes out of flat triangles, and measures, checks and coarsens triangle meshes.
 * The shape builders pass their corners through addTriangle, which settles winding and normal, and
 * finish with computeBounds, because the stored sphere does not follow later edits of the
 * vertices. closedSurface and simplified both merge vertices by sorting them into grid cells: the
 * first with a tiny tolerance to find which corners are really the same, the second with a coarse
 * cell to drop detail.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/constants.hpp>
#include <unordered_map>

namespace platform {

void Mesh::computeBounds() {
    if (vertices.empty()) {
        center_ = Vec3(0.f);
        radius_ = 0.f;
        return;
    }
    Vec3 lo(1e30f), hi(-1e30f);
    for (const auto& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // The centre is that of the bounding box and the radius reaches the farthest vertex, so the
    // sphere holds every vertex but need not be the smallest one.
    center_ = (lo + hi) * 0.5f;
    float r2 = 0.f;
    for (const auto& v : vertices)
        r2 = std::max(r2, glm::dot(v.position - center_, v.position - center_));
    radius_ = std::sqrt(r2);
}

void Mesh::flattenNormals() {
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        MeshVertex& a = vertices[indices[i]];
        MeshVertex& b = vertices[indices[i + 1]];
        MeshVertex& c = vertices[indices[i + 2]];
        Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        const float len = glm::length(n);
        // A face without area has no direction of its own; it gets straight up instead of a
        // division by zero.
        n = len > 1e-12f ? n / len : Vec3(0.f, 1.f, 0.f);
        a.normal = b.normal = c.normal = n;
    }
}

bool Mesh::closedSurface() const {
    if (indices.empty() || indices.size() % 3 != 0) return false;
    // Corners closer than `tol` are one: the corner where a circle closes is worked out
    // twice (at 0 and at a full turn) and lands a hair's breadth from itself.
    Vec3 lo(1e30f), hi(-1e30f);
    for (const auto& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // The tolerance follows the mesh's size: a diagonal of 10 gives 1e-4. The lower limit of 1e-2
    // on the diagonal keeps it above zero when all vertices lie at one place.
    const float tol = 1e-5f * std::max(glm::length(hi - lo), 1e-2f);
    // Packs three cell numbers into 21 bits each. Measured from lo there are at most about 100000
    // cells along an axis, well under the 2097152 that fit, and a neighbour at -1 wraps to a
    // number no real cell has.
    auto cellKey = [](int64_t x, int64_t y, int64_t z) {
        return static_cast<uint64_t>(x & 0x1fffff) | static_cast<uint64_t>(y & 0x1fffff) << 21 |
               static_cast<uint64_t>(z & 0x1fffff) << 42;
    };
    std::unordered_map<uint64_t, uint32_t> cells;
    std::vector<Vec3> places;
    std::vector<uint32_t> corner(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec3& p = vertices[i].position;
        // Checked before the cast below, since turning NaN or infinity into an integer is
        // undefined.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
        const Vec3 q = glm::floor((p - lo) / tol);
        const int64_t x = static_cast<int64_t>(q.x), y = static_cast<int64_t>(q.y),
                      z = static_cast<int64_t>(q.z);
        uint32_t found = ~0u;
        // Near points can fall on two sides of a cell border: 0.99 and 1.01 tolerances lie in
        // cells 0 and 1. So the neighbours are searched too. Two points in one cell are at most
        // about 1.73 tolerances apart, within the limit of 2, so a cell needs only one place.
        for (int64_t dx = -1; dx <= 1 && found == ~0u; ++dx)
            for (int64_t dy = -1; dy <= 1 && found == ~0u; ++dy)
                for (int64_t dz = -1; dz <= 1 && found == ~0u; ++dz) {
                    auto it = cells.find(cellKey(x + dx, y + dy, z + dz));
                    if (it != cells.end() && glm::distance(places[it->second], p) <= 2.f * tol)
                        found = it->second;
                }
        if (found == ~0u) {
            found = static_cast<uint32_t>(places.size());
            places.push_back(p);
            cells.emplace(cellKey(x, y, z), found);
        }
        corner[i] = found;
    }
    // Each undirected edge: +1 for every face crossing it one way, -1 the other way.
    std::unordered_map<uint64_t, int> balance;
    double volume = 0.0;
    for (size_t t = 0; t < indices.size(); t += 3) {
        const uint32_t i[3] = {indices[t], indices[t + 1], indices[t + 2]};
        if (i[0] >= vertices.size() || i[1] >= vertices.size() || i[2] >= vertices.size())
            return false;
        const uint32_t c[3] = {corner[i[0]], corner[i[1]], corner[i[2]]};
        if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) continue;  // a sliver: no area, no edges
        const Vec3 &a = vertices[i[0]].position, &b = vertices[i[1]].position,
                   &d = vertices[i[2]].position;
        const Vec3 face = glm::cross(b - a, d - a);
        const Vec3 normals = vertices[i[0]].normal + vertices[i[1]].normal + vertices[i[2]].normal;
        // The winding gives one direction and the stored normals another; they must agree. Normals
        // that sum to zero fail here as well.
        if (glm::dot(face, normals) <= 0.f) return false;  // wound against its own normals
        // Adds six times the signed volume of the tetrahedron between the origin and this face.
        // Over a closed surface the parts outside cancel, wherever the origin lies, and only the
        // sign of the sum is used.
        volume += static_cast<double>(glm::dot(a, glm::cross(b, d)));
        for (int k = 0; k < 3; ++k) {
            const uint32_t p = c[k], q = c[(k + 1) % 3];
            // The smaller corner goes first in the key, so both directions share one entry: a face
            // running 3 to 7 adds 1, its neighbour running 7 to 3 takes 1 away. An open border
            // stays at 1 or -1.
            const uint64_t key = p < q ? (uint64_t(p) << 32 | q) : (uint64_t(q) << 32 | p);
            balance[key] += p < q ? 1 : -1;
        }
    }
    for (const auto& [edge, n] : balance)
        if (n != 0) return false;
    return volume > 0.0;  // faces turned outwards, not inwards
}

std::shared_ptr<Mesh> Mesh::simplified(float cell) const {
    auto out = std::make_shared<Mesh>();
    // Written as a negation so that NaN is caught too. The caller gets an empty mesh, not null.
    if (!(cell > 0.f) || !std::isfinite(cell)) return out;
    struct CellKey {
        long long x, y, z;
        bool operator==(const CellKey& o) const { return x == o.x && y == o.y && z == o.z; }
    };
    struct CellHash {
        size_t operator()(const CellKey& k) const {
            return std::hash<long long>()(k.x * 73856093LL ^ k.y * 19349663LL ^ k.z * 83492791LL);
        }
    };
    // A cell's corner is the mean of the corners in it, each weighted by the area of its
    // face: the big faces that make the outline keep their corners where they are, the
    // many small faces of a detail (the rim of a wheel) do not pull them inwards.
    std::unordered_map<CellKey, uint32_t, CellHash> cells;
    std::vector<Vec3> sum;
    std::vector<float> weight;
    std::vector<uint32_t> cellOf(vertices.size(), 0);
    for (size_t i = 0; i < vertices.size(); ++i) {
        // Floor, not a plain cast: with a cell of 1, -0.2 belongs to cell -1, while a cast would
        // put it in cell 0 and make the cells around the origin twice as wide.
        const Vec3 q = glm::floor(vertices[i].position / cell);
        const CellKey k{static_cast<long long>(q.x), static_cast<long long>(q.y),
                        static_cast<long long>(q.z)};
        // The value offered is the next free slot in sum. If the cell is already known, emplace
        // changes nothing and gives back its old slot.
        auto [it, fresh] = cells.emplace(k, static_cast<uint32_t>(sum.size()));
        if (fresh) {
            sum.push_back(Vec3(0.f));
            weight.push_back(0.f);
        }
        cellOf[i] = it->second;
    }
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t f[3] = {indices[t], indices[t + 1], indices[t + 2]};
        if (f[0] >= vertices.size() || f[1] >= vertices.size() || f[2] >= vertices.size()) continue;
        const Vec3 &a = vertices[f[0]].position, &b = vertices[f[1]].position,
                   &c = vertices[f[2]].position;
        // The small addend gives even faces without area some weight, so a corner used only by
        // such faces still has a mean. With areas 4 at x = 0 and 1 at x = 0.5, the mean is 0.1.
        const float area = 0.5f * glm::length(glm::cross(b - a, c - a)) + 1e-9f;
        for (uint32_t v : f) {
            sum[cellOf[v]] += vertices[v].position * area;
            weight[cellOf[v]] += area;
        }
    }
    // A cell no valid face touches keeps weight 0 and a meaningless position, but the loop below
    // never reads it, as it skips the same faces.
    for (size_t c = 0; c < sum.size(); ++c)
        if (weight[c] > 0.f) sum[c] /= weight[c];
    struct Face {
        uint32_t a, b, c;
        bool operator==(const Face& o) const { return a == o.a && b == o.b && c == o.c; }
    };
    struct FaceHash {
        size_t operator()(const Face& f) const {
            return (static_cast<size_t>(f.a) * 2654435761u) ^ (f.b * 40503u) ^ f.c;
        }
    };
    std::unordered_map<Face, bool, FaceHash> seen;
    // Compared with the squared cross product, which is four times the squared area. For a cell of
    // 2 the limit is 16e-6, so faces up to an area of 0.002 are dropped.
    const float minArea2 = cell * cell * cell * cell * 1e-6f;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (i0 >= vertices.size() || i1 >= vertices.size() || i2 >= vertices.size()) continue;
        uint32_t c[3] = {cellOf[i0], cellOf[i1], cellOf[i2]};
        if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) continue;
        // One face per corner triple and winding, whichever corner it starts from.
        const int first = c[0] < c[1] ? (c[0] < c[2] ? 0 : 2) : (c[1] < c[2] ? 1 : 2);
        // Turning the triple keeps its winding: 7, 2, 5 becomes 2, 5, 7, while the reverse face 7,
        // 5, 2 becomes 2, 7, 5. Both sides of a flattened part therefore survive.
        const Face key{c[first], c[(first + 1) % 3], c[(first + 2) % 3]};
        if (!seen.emplace(key, true).second) continue;
        const Vec3 p[3] = {sum[c[0]], sum[c[1]], sum[c[2]]};
        const Vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
        if (glm::dot(n, n) <= minArea2) continue;
        const uint32_t base = static_cast<uint32_t>(out->vertices.size());
        const uint32_t src[3] = {i0, i1, i2};
        for (int k = 0; k < 3; ++k) {
            // Copies the original vertex for its colour and texture coordinates; its normal is
            // stale until flattenNormals runs at the end.
            MeshVertex v = vertices[src[k]];
            v.position = p[k];
            out->vertices.push_back(v);
        }
        out->indices.insert(out->indices.end(), {base, base + 1, base + 2});
    }
    out->flattenNormals();
    out->computeBounds();
    return out;
}

namespace {
// Adds one flat triangle; the winding is chosen so that its normal points away from
// `outside` (any point on the outer side), so callers need not think about handedness.
void addTriangle(Mesh& m, Vec3 a, Vec3 b, Vec3 c, const Color& color, Vec3 outsideDir,
                 Vec2 ua = {0, 0}, Vec2 ub = {1, 0}, Vec2 uc = {1, 1}) {
    Vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, outsideDir) < 0.f) {
        // Exchanging two corners reverses the winding, and their texture coordinates must move
        // with them.
        std::swap(b, c);
        std::swap(ub, uc);
        n = -n;
    }
    const float len = glm::length(n);
    n = len > 1e-12f ? n / len : outsideDir;
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, color, ua});
    m.vertices.push_back({b, n, color, ub});
    m.vertices.push_back({c, n, color, uc});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// Corners must go round the edge in order, as the quad is split along the line from a to c.
void addQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Color& color, Vec3 outsideDir) {
    addTriangle(m, a, b, c, color, outsideDir, {0, 0}, {1, 0}, {1, 1});
    addTriangle(m, a, c, d, color, outsideDir, {0, 0}, {1, 1}, {0, 1});
}
}  // namespace

std::shared_ptr<Mesh> Mesh::box(const Vec3& size, const Color& color) {
    auto m = std::make_shared<Mesh>();
    const Vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (int s = -1; s <= 1; s += 2) {
            Vec3 n(0.f);
            n[axis] = static_cast<float>(s);
            // The other two axes span the face. For size 2, 4, 6 and axis 0, the corners lie at x
            // = 1 or -1, y = 2 or -2 and z = 3 or -3.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            Vec3 p[4];
            const float us[4] = {-1, 1, 1, -1}, vs[4] = {-1, -1, 1, 1};
            for (int i = 0; i < 4; ++i) {
                p[i][axis] = s * h[axis];
                p[i][u] = us[i] * h[u];
                p[i][v] = vs[i] * h[v];
            }
            addQuad(*m, p[0], p[1], p[2], p[3], color, n);
        }
    }
    m->computeBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::sphere(float diameter, const Color& color, int segments) {
    auto m = std::make_shared<Mesh>();
    segments = std::clamp(segments, 4, 64);
    // 12 segments give 6 rings; 4 segments would give 2 and are raised to 3.
    const int rings = std::max(3, segments / 2);
    const float r = diameter * 0.5f;
    auto at = [&](int ring, int seg) {
        const float th = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        const float ph =
            glm::two_pi<float>() * static_cast<float>(seg) / static_cast<float>(segments);
        return Vec3(r * std::sin(th) * std::cos(ph), r * std::cos(th),
                    r * std::sin(th) * std::sin(ph));
    };
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            const Vec3 a = at(i, j), b = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
            // The sphere is centred on the origin, so the middle of a patch, taken as a direction,
            // points outwards.
            const Vec3 mid = (a + b + c + d) * 0.25f;
            // At the top pole a and b coincide, and at the bottom one c and d do, so each end row
            // needs one triangle a patch. 12 segments make 120 triangles.
            if (i > 0) addTriangle(*m, a, b, c, color, mid);
            if (i < rings - 1) addTriangle(*m, a, c, d, color, mid);
        }
    }
    m->computeBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::cylinder(float diameter, float height, const Color& color,
                                     int segments) {
    auto m = std::make_shared<Mesh>();
    segments = std::clamp(segments, 3, 64);
    const float r = diameter * 0.5f, hy = height * 0.5f;
    for (int j = 0; j < segments; ++j) {
        const float a0 =
            glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
        const float a1 =
            glm::two_pi<float>() * static_cast<float>(j + 1) / static_cast<float>(segments);
        const Vec3 p0(r * std::cos(a0), 0.f, r * std::sin(a0)),
            p1(r * std::cos(a1), 0.f, r * std::sin(a1));
        const Vec3 up(0.f, hy, 0.f);
        // The midpoint of the two rim points lies level with the axis centre, so it serves as the
        // outward direction of the side.
        addQuad(*m, p0 - up, p1 - up, p1 + up, p0 + up, color, (p0 + p1) * 0.5f);
        // The caps are fans around the centre points, one triangle a segment, so 12 segments make
        // 48 triangles with the sides.
        addTriangle(*m, up, p0 + up, p1 + up, color, kUp);
        addTriangle(*m, -up, p0 - up, p1 - up, color, -kUp);
    }
    m->computeBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::plane(float sizeX, float sizeZ, const Color& color) {
    auto m = std::make_shared<Mesh>();
    const float x = sizeX * 0.5f, z = sizeZ * 0.5f;
    // A single sheet at y = 0 with open borders, so closedSurface is false for it.
    addQuad(*m, {-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}, color, kUp);
    m->computeBounds();
    return m;
}

}  // namespace platform
