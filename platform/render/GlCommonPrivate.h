#pragma once
// GL pieces shared by the renderer's passes: shader building, vertex layouts, the view
// frustum and the per-camera uniforms of the mesh shaders. Private to platform/render.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/GlApiPrivate.h"
#include "platform/render/Mesh.h"

namespace platform::gl {

/// One float vertex attribute of an interleaved buffer bound to the current vertex array.
inline void floatAttrib(GLuint index, GLint count, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset));
}

/// The mesh vertex as the mesh shaders read it, at `stride` bytes a vertex.
inline void meshVertexLayout(GLsizei stride = sizeof(MeshVertex)) {
    floatAttrib(0, 3, stride, offsetof(MeshVertex, position));
    floatAttrib(1, 3, stride, offsetof(MeshVertex, normal));
    floatAttrib(2, 4, stride, offsetof(MeshVertex, color));
    floatAttrib(3, 2, stride, offsetof(MeshVertex, uv));
}

/// The edges of a triangle list as line pairs, uploaded to a new element buffer bound to
/// the current vertex array (ES has no polygon mode, so wireframe is its own index list).
/// Gives the buffer and sets `count` to its number of indices.
inline GLuint lineIndexBuffer(const std::vector<uint32_t>& triangles, GLsizei& count) {
    std::vector<uint32_t> lines;
    lines.reserve(triangles.size() * 2);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        lines.insert(lines.end(), {a, b, b, c, c, a});
    }
    GLuint ibo = 0;
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(lines.size() * sizeof(uint32_t)),
                 lines.data(), GL_STATIC_DRAW);
    count = static_cast<GLsizei>(lines.size());
    return ibo;
}

/// A program from a vertex and a fragment body; `common` (may be null) goes before the
/// vertex body. With `captured` (a vertex output's name) the program can write that output
/// to a transform-feedback buffer. Zero with `error` set when it does not build.
GLuint linkProgram(const char* vs, const char* fs, std::string& error, const char* common = nullptr,
                   const char* captured = nullptr);

struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m);
    bool sees(const Vec3& c, float r) const {
        for (const auto& p : planes)
            if (glm::dot(Vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

/// Uniform locations the mesh programs share (-1 where a program lacks one).
struct MeshUniforms {
    GLint model, normalMat, viewProj, shadowMat, uvST, color, specColor, tex, lit, sunDir, sunColor,
        ambient, pointCount, pointPos, pointColor, shadowMap, shadows, shadowTexel, camPos, fog,
        fogColor;
    void locate(GLuint program);
};

/// What every mesh of one camera's view is lit and fogged by.
struct CameraLighting {
    Mat4 viewProj{1.f};
    Mat4 shadowMat{0.f};
    Mat4 lightViewProj{0.f};  ///< the sun's shadow-map volume (clip space), when there are shadows
    Vec3 sunDir{0.f, -1.f, 0.f};
    Vec3 sunColor{0.f};
    Vec3 ambient{0.f};
    Vec3 camPos{0.f};
    Vec3 fog{0.f};
    Vec3 fogColor{0.f};
    GLuint shadowTex = 0;
    float shadowTexel = 0.f;
    int pointCount = 0;
    Vec4 pointPos[8];
    Vec3 pointColor[8];
};

/// Sets the per-camera uniforms on the bound program; the shadow map goes to unit 1.
void applyLighting(const MeshUniforms& u, const CameraLighting& l);

/// How a mesh's pixels meet what is drawn: 0 opaque (depth written), 1 blended by its
/// alpha, 2 added; the blended ways leave the depth as it is.
void setBlending(int mode);

}  // namespace platform::gl
