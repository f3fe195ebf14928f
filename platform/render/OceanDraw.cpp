/*
 * Draws the sea as one grid that follows the camera, and can read the displaced vertices back to
 * the CPU. build() comes first; after it draw() and capture() both go through ensureGrid(), which
 * uploads the grid only when its settings change, and setWaves(), which gives either program the
 * same wave uniforms. The two programs share one vertex shader, so captured positions are the
 * drawn ones. The triangle indices also stay in tris_, from which draw() gathers the blocks in
 * view each frame.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/GlCommonPrivate.h"
#include "platform/render/OceanDrawPrivate.h"
#include "platform/render/OceanSurface.h"

namespace platform {

namespace {

// The waves of OceanSurface::displaced(), term for term, plus the surface's slopes for the
// light. A wave shorter than four of the vertex's cells fades out: the coarse far rings
// would only alias it. Everything here stays inside GLSL ES 3.00.
const char* kOceanVertex = R"(
layout(location = 0) in vec3 aGrid;
uniform vec3 uCentre;
uniform vec4 uWaveA[4];
uniform vec4 uWaveB[4];
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out float vCrest;
void main() {
    vec2 q = uCentre.xz + aGrid.xy;
    vec3 p = vec3(q.x, uCentre.y, q.y);
    vec3 tx = vec3(1.0, 0.0, 0.0);
    vec3 tz = vec3(0.0, 0.0, 1.0);
    float crest = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec4 a = uWaveA[i];
        vec4 b = uWaveB[i];
        float amp = a.w * clamp(2.0 - 4.0 * aGrid.z / b.z, 0.0, 1.0);
        float th = a.z * (a.x * q.x + a.y * q.y) - b.y;
        float s = sin(th);
        float c = cos(th);
        float qa = b.x * amp;
        p.x += qa * a.x * c;
        p.z += qa * a.y * c;
        p.y += amp * s;
        float ka = a.z * amp;
        tx += vec3(-b.x * ka * a.x * a.x * s, ka * a.x * c, -b.x * ka * a.x * a.y * s);
        tz += vec3(-b.x * ka * a.x * a.y * s, ka * a.y * c, -b.x * ka * a.y * a.y * s);
        crest += b.x * ka * s;
    }
    vWorld = p;
    vNormal = cross(tz, tx);
    vCrest = crest;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// The sky's share follows Schlick's approximation: 0.04 seen head-on, 1 at a grazing angle. With
// dot(n, view) = 0.5 the fifth power is 0.031, fresnel is 0.07, and the sky gets 0.7 of that,
// about 5 percent. The body colour is 35 percent shallow where vCrest is 0, all shallow above
// about 0.43 and all deep below about -0.23. uFog holds start, end and an on/off flag; the max()
// keeps an equal start and end from dividing by zero.
const char* kOceanFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in float vCrest;
uniform vec3 uCamPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uSky;
uniform vec3 uShallow;
uniform vec3 uDeep;
uniform vec3 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 view = normalize(uCamPos - vWorld);
    vec3 toSun = -uSunDir;
    // Powers by multiplication: the software rasteriser shades half the screen with this.
    float f1 = 1.0 - clamp(dot(n, view), 0.0, 1.0);
    float f2 = f1 * f1;
    float fresnel = 0.04 + 0.96 * f2 * f2 * f1;
    // Crests catch the light and turn greener; troughs stay deep blue.
    vec3 body = mix(uDeep, uShallow, clamp(0.35 + vCrest * 1.5, 0.0, 1.0));
    vec3 rgb = body * (uAmbient + uSunColor * max(dot(n, toSun), 0.0) * 0.6);
    rgb = mix(rgb, uSky, fresnel * 0.7);
    vec3 h = normalize(toSun + view);
    float g = max(dot(n, h), 0.0);
    g *= g; g *= g; g *= g; g *= g; g *= g; g *= g;  // ^64: a tight glint
    rgb += uSunColor * g * 0.8;
    if (uFog.z > 0.5) {
        float dist = length(uCamPos - vWorld);
        rgb = mix(rgb, uFogColor, clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0));
    }
    fragColor = vec4(rgb, 1.0);
}
)";

// The capture needs a fragment stage to link, never runs it.
const char* kCaptureFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

}  // namespace

bool OceanDraw::build(std::string& error) {
    program_ = gl::linkProgram(kOceanVertex, kOceanFragment, error);
    if (!program_) {
        error = "ocean: " + error;
        return false;
    }
    // Transform feedback outputs are fixed when a program is linked, so capturing vWorld takes a
    // program of its own.
    captureProgram_ = gl::linkProgram(kOceanVertex, kCaptureFragment, error, nullptr, "vWorld");
    if (!captureProgram_) {
        error = "ocean capture: " + error;
        return false;
    }
    // Only names are made here. ensureGrid() fills the vertex, triangle and line buffers on the
    // first draw or capture, and draw() fills shownIbo_.
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glGenBuffers(1, &lineIbo_);
    glGenBuffers(1, &shownIbo_);
    return true;
}

// Needs the GL context that build() used. All names go back to 0, so a second call deletes
// nothing, and until the next build() draw() returns 0 and capture() false.
void OceanDraw::destroy() {
    if (program_) glDeleteProgram(program_);
    if (captureProgram_) glDeleteProgram(captureProgram_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    const GLuint bufs[4] = {vbo_, ibo_, lineIbo_, shownIbo_};
    for (GLuint b : bufs)
        if (b) glDeleteBuffers(1, &b);
    program_ = captureProgram_ = vao_ = vbo_ = ibo_ = lineIbo_ = shownIbo_ = 0;
    // The grid's data went with its buffers. No real cell count is -1, so the next ensureGrid()
    // uploads everything again.
    builtCells_ = -1;
}

// Wave heights, wind, time and the camera are not compared here: they reach the shader as uniforms
// and leave the buffers as they are.
void OceanDraw::ensureGrid(const OceanSurface& ocean) {
    const int n = ocean.cellsPerSide();
    if (n == builtCells_ && ocean.cellSize == builtCellSize_ && ocean.radius == builtRadius_)
        return;
    builtCells_ = n;
    builtCellSize_ = ocean.cellSize;
    builtRadius_ = ocean.radius;
    // Each vertex holds its x and z offsets from the grid's centre in .x and .y, and the local
    // cell size in .z, which the shader uses to fade short waves.
    const std::vector<Vec3> grid = ocean.gridVertices();
    std::vector<uint32_t>& tris = tris_;
    std::vector<uint32_t> lines;
    tris.clear();
    blocks_.clear();
    tris.reserve(static_cast<size_t>(n * n * 6));
    lines.reserve(static_cast<size_t>(n * n * 6));
    const uint32_t row = static_cast<uint32_t>(n + 1);
    for (uint32_t z = 0; z < static_cast<uint32_t>(n); ++z) {
        for (uint32_t x = 0; x < static_cast<uint32_t>(n); ++x) {
            // The cell's corners: b is next to a along x, c and d lie one row further along z.
            // With n = 8 a row has 9 vertices, so the cell at x = 2, z = 1 has a = 11, b = 12, c =
            // 20, d = 21.
            const uint32_t a = z * row + x, b = a + 1, c = a + row, d = c + 1;
            // Each cell adds the two edges at a and the diagonal b-c, the same one that splits its
            // triangles. The far edges belong to the neighbours, so only the last column and row
            // add their own; no line is drawn twice.
            lines.insert(lines.end(), {a, b, a, c, b, c});
            if (x + 1 == static_cast<uint32_t>(n)) lines.insert(lines.end(), {b, d});
            if (z + 1 == static_cast<uint32_t>(n)) lines.insert(lines.end(), {c, d});
        }
    }
    // Blocks are 8 by 8 cells, at most 384 indices; those at the far edges may be smaller. With n
    // = 20 each side splits into 8, 8 and 4 cells, giving 9 blocks.
    constexpr uint32_t kBlockCells = 8;
    for (uint32_t bz = 0; bz < static_cast<uint32_t>(n); bz += kBlockCells) {
        for (uint32_t bx = 0; bx < static_cast<uint32_t>(n); bx += kBlockCells) {
            // The bounds start inside out so that the first vertex replaces both, and the run
            // starts where tris ends now.
            Block blk{Vec2(1e30f), Vec2(-1e30f), static_cast<int>(tris.size()), 0};
            for (uint32_t z = bz; z < std::min(bz + kBlockCells, static_cast<uint32_t>(n)); ++z) {
                for (uint32_t x = bx; x < std::min(bx + kBlockCells, static_cast<uint32_t>(n));
                     ++x) {
                    const uint32_t a = z * row + x, b = a + 1, c = a + row, d = c + 1;
                    tris.insert(tris.end(), {a, c, b, b, c, d});
                    // Offsets grow with x and z, so a is the cell's lowest corner and d its
                    // highest; b and c cannot widen the bounds.
                    for (uint32_t v : {a, d}) {
                        blk.lo = glm::min(blk.lo, Vec2(grid[v].x, grid[v].y));
                        blk.hi = glm::max(blk.hi, Vec2(grid[v].x, grid[v].y));
                    }
                }
            }
            blk.count = static_cast<int>(tris.size()) - blk.first;
            blocks_.push_back(blk);
        }
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(Vec3)), grid.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    // The index buffer binding belongs to the vertex array. It is unbound before the index uploads
    // so that they leave it alone; draw() binds the index buffer it wants.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(tris.size() * 4), tris.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, lineIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(lines.size() * 4), lines.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    triangleIndices_ = static_cast<int>(tris.size());
    lineIndices_ = static_cast<int>(lines.size());
    vertexCount_ = static_cast<int>(grid.size());
}

// The program must already be in use, because glUniform calls act on the current one.
void OceanDraw::setWaves(unsigned program, const OceanSurface& ocean, const Vec3& camPos,
                         double time) {
    const auto& waves = ocean.waves();
    // Phases arrive already reduced by whole turns in double precision, so the shader's float sine
    // stays accurate however long the game has run.
    const auto& phases = ocean.phases(time);
    Vec4 a[OceanSurface::kWaves], b[OceanSurface::kWaves];
    for (size_t i = 0; i < waves.size(); ++i) {
        const auto& w = waves[i];
        // The layout must match the shader: a is direction x, direction z, wave number, amplitude;
        // b is steepness, phase, length, unused. The length drives the fade: a wave of length 10
        // is whole on cells up to 2.5 and gone from 5 upwards.
        a[i] = {w.direction.x, w.direction.y, w.k, w.amplitude};
        b[i] = {w.steepness, phases[i], w.length, 0.f};
    }
    // The centre moves in whole cells, so the even inner vertices keep landing on the same world
    // points and the waves do not shimmer as the camera moves. With cells of 2, a camera at x =
    // 10.3 gives a centre at 10.
    const Vec3 centre = ocean.gridCentre(camPos);
    glUniform3fv(glGetUniformLocation(program, "uCentre"), 1, glm::value_ptr(centre));
    glUniform4fv(glGetUniformLocation(program, "uWaveA"), OceanSurface::kWaves,
                 glm::value_ptr(a[0]));
    glUniform4fv(glGetUniformLocation(program, "uWaveB"), OceanSurface::kWaves,
                 glm::value_ptr(b[0]));
}

long OceanDraw::draw(const OceanSurface& ocean, const OceanView& v) {
    if (!program_) return 0;
    ensureGrid(ocean);
    glUseProgram(program_);
    auto L = [this](const char* n) { return glGetUniformLocation(program_, n); };
    setWaves(program_, ocean, v.camPos, v.time);
    glUniformMatrix4fv(L("uViewProj"), 1, GL_FALSE, glm::value_ptr(v.viewProj));
    glUniform3fv(L("uCamPos"), 1, glm::value_ptr(v.camPos));
    glUniform3fv(L("uSunDir"), 1, glm::value_ptr(v.sunDir));
    glUniform3fv(L("uSunColor"), 1, glm::value_ptr(v.sunColor));
    glUniform3fv(L("uAmbient"), 1, glm::value_ptr(v.ambient));
    glUniform3fv(L("uSky"), 1, glm::value_ptr(v.sky));
    glUniform3fv(L("uShallow"), 1, glm::value_ptr(Vec3(ocean.shallowColor)));
    glUniform3fv(L("uDeep"), 1, glm::value_ptr(Vec3(ocean.deepColor)));
    glUniform3fv(L("uFog"), 1, glm::value_ptr(v.fog));
    glUniform3fv(L("uFogColor"), 1, glm::value_ptr(v.fogColor));
    // The water is opaque, so it writes depth and does not blend, and both of its sides are drawn.
    // These states are not restored afterwards.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    // The count for wireframe, which draws the whole grid; the other branch replaces it with the
    // triangles in view.
    long drawn = triangleIndices_ / 3;
    if (v.wireframe) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, lineIbo_);
        glDrawElements(GL_LINES, lineIndices_, GL_UNSIGNED_INT, nullptr);
    } else {
        // Only the blocks the camera sees: a block's water stays within the heights of
        // every wave's crest and trough, and moves sideways by no more than its crests lean.
        float rise = 0.f, lean = 0.f;
        // Sums over all waves bound the worst case, where every crest meets at one point. The
        // shader's fade can only make a wave smaller.
        for (const auto& w : ocean.waves()) {
            rise += std::fabs(w.amplitude);
            lean += std::fabs(w.amplitude * w.steepness);
        }
        const Vec3 centre = ocean.gridCentre(v.camPos);
        const gl::Frustum view(v.viewProj);
        shown_.clear();
        for (const Block& b : blocks_) {
            const Vec2 mid = (b.lo + b.hi) * 0.5f;
            // Radius of a sphere around the block's middle at sea level, holding its water at any
            // phase. Half sides of 8 and 8 with lean 1 and rise 2 give the length of (9, 9, 2),
            // about 12.9.
            const float reach = glm::length(Vec3((b.hi - b.lo) * 0.5f + Vec2(lean), rise));
            if (view.sees(centre + Vec3(mid.x, 0.f, mid.y), reach))
                shown_.insert(shown_.end(), tris_.begin() + b.first,
                              tris_.begin() + b.first + b.count);
        }
        drawn = static_cast<long>(shown_.size() / 3);
        // The runs share no index and keep their order, so equal sizes mean every block is in view
        // and the uploaded ibo_ serves without a new upload.
        if (shown_.size() == tris_.size()) {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        } else {
            // The buffer's whole store is replaced each time, as the set of blocks may change with
            // every camera move.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shownIbo_);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shown_.size() * 4),
                         shown_.data(), GL_STREAM_DRAW);
        }
        if (!shown_.empty())
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(shown_.size()), GL_UNSIGNED_INT,
                           nullptr);
    }
    glBindVertexArray(0);
    return drawn;
}

bool OceanDraw::capture(const OceanSurface& ocean, const Vec3& camPos, double time,
                        std::vector<Vec3>& out) {
    if (!captureProgram_) return false;
    ensureGrid(ocean);
    glUseProgram(captureProgram_);
    setWaves(captureProgram_, ocean, camPos, time);
    // Only gl_Position uses this matrix, and rasterising is off; vWorld does not depend on it.
    glUniformMatrix4fv(glGetUniformLocation(captureProgram_, "uViewProj"), 1, GL_FALSE,
                       glm::value_ptr(Mat4(1.f)));
    GLuint tf = 0, feedback = 0;
    glGenBuffers(1, &tf);
    glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, tf);
    // Room for three floats per vertex: a grid of 8 cells a side has 81 vertices and takes 972
    // bytes.
    glBufferData(GL_TRANSFORM_FEEDBACK_BUFFER, static_cast<GLsizeiptr>(vertexCount_) * 12, nullptr,
                 GL_STATIC_READ);
    glGenTransformFeedbacks(1, &feedback);
    glBindTransformFeedback(GL_TRANSFORM_FEEDBACK, feedback);
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, tf);
    glEnable(GL_RASTERIZER_DISCARD);
    glBindVertexArray(vao_);
    glBeginTransformFeedback(GL_POINTS);
    // Drawn as points without indices, so each vertex is written once and in buffer order;
    // triangles would repeat the shared ones. The primitive must match the one given to
    // glBeginTransformFeedback.
    glDrawArrays(GL_POINTS, 0, vertexCount_);
    glEndTransformFeedback();
    glBindVertexArray(0);
    glDisable(GL_RASTERIZER_DISCARD);
    out.resize(static_cast<size_t>(vertexCount_));
    // ES 3.0 has no glGetBufferSubData: map the buffer to read it.
    const void* data =
        glMapBufferRange(GL_TRANSFORM_FEEDBACK_BUFFER, 0,
                         static_cast<GLsizeiptr>(vertexCount_) * 12, GL_MAP_READ_BIT);
    // On a failed map, out already has its new size but holds no captured positions, so the caller
    // must check the result.
    const bool ok = data != nullptr;
    if (ok) std::memcpy(out.data(), data, out.size() * sizeof(Vec3));
    glUnmapBuffer(GL_TRANSFORM_FEEDBACK_BUFFER);
    glBindTransformFeedback(GL_TRANSFORM_FEEDBACK, 0);
    glDeleteTransformFeedbacks(1, &feedback);
    glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, 0);
    glDeleteBuffers(1, &tf);
    return ok;
}

}  // namespace platform
