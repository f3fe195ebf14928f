#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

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
    center_ = (lo + hi) * 0.5f;
    float r2 = 0.f;
    for (const auto& v : vertices) r2 = std::max(r2, glm::dot(v.position - center_, v.position - center_));
    radius_ = std::sqrt(r2);
}

void Mesh::flattenNormals() {
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        MeshVertex& a = vertices[indices[i]];
        MeshVertex& b = vertices[indices[i + 1]];
        MeshVertex& c = vertices[indices[i + 2]];
        Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        const float len = glm::length(n);
        n = len > 1e-12f ? n / len : Vec3(0.f, 1.f, 0.f);
        a.normal = b.normal = c.normal = n;
    }
}

namespace {
// Adds one flat triangle; the winding is chosen so that its normal points away from
// `outside` (any point on the outer side), so callers need not think about handedness.
void addTriangle(Mesh& m, Vec3 a, Vec3 b, Vec3 c, const Color& color, Vec3 outsideDir,
                 Vec2 ua = {0, 0}, Vec2 ub = {1, 0}, Vec2 uc = {1, 1}) {
    Vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, outsideDir) < 0.f) {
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
    const int rings = std::max(3, segments / 2);
    const float r = diameter * 0.5f;
    auto at = [&](int ring, int seg) {
        const float th = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        const float ph = glm::two_pi<float>() * static_cast<float>(seg) / static_cast<float>(segments);
        return Vec3(r * std::sin(th) * std::cos(ph), r * std::cos(th), r * std::sin(th) * std::sin(ph));
    };
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            const Vec3 a = at(i, j), b = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
            const Vec3 mid = (a + b + c + d) * 0.25f;
            if (i > 0) addTriangle(*m, a, b, c, color, mid);
            if (i < rings - 1) addTriangle(*m, a, c, d, color, mid);
        }
    }
    m->computeBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::cylinder(float diameter, float height, const Color& color, int segments) {
    auto m = std::make_shared<Mesh>();
    segments = std::clamp(segments, 3, 64);
    const float r = diameter * 0.5f, hy = height * 0.5f;
    for (int j = 0; j < segments; ++j) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
        const float a1 = glm::two_pi<float>() * static_cast<float>(j + 1) / static_cast<float>(segments);
        const Vec3 p0(r * std::cos(a0), 0.f, r * std::sin(a0)), p1(r * std::cos(a1), 0.f, r * std::sin(a1));
        const Vec3 up(0.f, hy, 0.f);
        addQuad(*m, p0 - up, p1 - up, p1 + up, p0 + up, color, (p0 + p1) * 0.5f);
        addTriangle(*m, up, p0 + up, p1 + up, color, kUp);
        addTriangle(*m, -up, p0 - up, p1 - up, color, -kUp);
    }
    m->computeBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::plane(float sizeX, float sizeZ, const Color& color) {
    auto m = std::make_shared<Mesh>();
    const float x = sizeX * 0.5f, z = sizeZ * 0.5f;
    addQuad(*m, {-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}, color, kUp);
    m->computeBounds();
    return m;
}

}  // namespace platform
