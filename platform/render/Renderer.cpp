/*
 * Draws a world's frame with OpenGL. The constructor builds the programs, buffers and shadow map
 * through Impl::build(); render() then gathers cameras, lights and emitters into Impl::frame,
 * draws the sun's shadow map and runs one cameraPass() per live camera, and drawGui() paints the
 * interface over the result. Meshes go through the MeshBatcher or, with batching off, through one
 * draw per mesh. GPU copies of meshes, textures and atlases are made on first use and cached by
 * address, with a weak pointer telling whether the source still exists. GL calls here need the
 * context current, the destructor's included.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/GlApiPrivate.h"
#include "platform/render/GlCommonPrivate.h"
#include "platform/render/GuiDrawList.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBatcherPrivate.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OceanDrawPrivate.h"
#include "platform/render/OceanSurface.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SceneTargetPrivate.h"
#include "platform/render/ShaderSourcesPrivate.h"
#include "platform/world/World.h"

namespace platform {

using gl::floatAttrib;
using gl::Frustum;

namespace {

using Shade = MeshBatcher::Shade;

// The GL copy of one Mesh. owner does not keep the mesh alive; once it expires the copy is stale,
// and upload() or sceneClearing() deletes it. The line objects stay 0 until the mesh is first
// drawn as wireframe.
struct GpuMesh {
    std::weak_ptr<const Mesh> owner;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLuint lineVao = 0, lineIbo = 0;
    GLsizei indexCount = 0, lineCount = 0;
};

// One mesh of the one-draw-per-mesh path (the benchmarks' baseline).
struct DrawItem {
    MeshRenderer* renderer;
    // Points into Impl::meshes; an unordered_map keeps the address of an entry while others are
    // inserted, so it holds for the frame.
    const GpuMesh* gpu;
    Mat4 model;
    Vec3 center;  // world bounding sphere
    float radius;
    Shade shade;
    long triangles;
};

struct ParticleInstance {
    Vec3 center;
    float size;
    Vec4 color;
};

struct GuiVertex {
    Vec2 pos;
    Vec2 uv;
    Vec4 color;
    // 0 solid colour, 1 texture, 2 atlas; drawGui() chooses it per quad.
    float mode;
};

}  // namespace

// The sun's shadow map, texels a side, and the shadow's softening taps, a texel of it
// apart. A software rasteriser draws a map of half the side: writing and clearing the
// map's depth cost it a third of a busy mission frame. The taps stay as far apart as on
// the full map, so shadows keep their place and their soft edge, a little wider.
constexpr int kShadowMapSize = 2048;
constexpr int kSoftwareShadowMapSize = 1024;

struct Renderer::Impl {
    std::string error;
    GLuint meshProg = 0, depthProg = 0, skyProg = 0, particleProg = 0, guiProg = 0;
    gl::MeshUniforms ml{};
    GLint depthModel = -1, depthViewProj = -1;
    GLint skyInv = -1, skyCam = -1, skyTop = -1, skyHorizon = -1, skyGround = -1;
    GLint pViewProj = -1, pRight = -1, pUp = -1, pCam = -1, pFog = -1, pFogColor = -1,
          pAdditive = -1;
    GLint guiScreen = -1, guiTex = -1, guiAtlas = -1;
    GLuint emptyVao = 0;
    GLuint whiteTex = 0;
    GLuint shadowFbo = 0, shadowTex = 0;
    int shadowSize = kShadowMapSize;
    // Drawn by the CPU (Mesa's llvmpipe and the like): the sun's map has a quarter of the
    // texels there (see shadowMapSize()).
    bool software = false;
    bool cheapSoftwareShadows = true;
    bool prepass = true;  // setDepthPrepass: the opaque depth first, on a software rasteriser
    // Particles: a quad of four corners drawn once per particle, each particle one
    // instance record; one buffer per family (blended, additive).
    GLuint particleVao[2] = {0, 0}, particleVbo[2] = {0, 0}, quadVbo = 0, quadIbo = 0;
    // Bytes allocated for each instance buffer, not bytes in use; particlePass() lets them grow
    // and does not shrink them.
    size_t particleBytes[2] = {0, 0};
    bool particlesDrawn[2] = {false, false};  // each way of blending drawn once (so compiled)
    GLuint guiVao = 0, guiVbo = 0, guiIbo = 0;
    size_t guiCapacity = 0;  // quads

    MeshBatcher batcher;
    bool batching = true;
    SceneTarget target;
    bool nearFade = true;  // particles near the camera fade out (nearParticleFade)
    OceanDraw ocean;

    std::unordered_map<const Mesh*, GpuMesh> meshes;
    struct GpuTexture {
        std::weak_ptr<Texture> owner;
        GLuint id = 0;
    };
    std::unordered_map<const Texture*, GpuTexture> textures;
    struct GpuAtlas {
        std::weak_ptr<GuiImage> owner;
        GLuint id = 0;
        // Starts at the largest unsigned value so that the first comparison in atlas() finds a
        // difference and uploads.
        unsigned version = ~0u;
    };
    std::unordered_map<const GuiImage*, GpuAtlas> atlases;

    // What one frame draws, gathered once before its passes.
    struct Frame {
        Environment defaults;
        const Environment* env = nullptr;
        const Light* sun = nullptr;
        std::vector<const Light*> points;
        Vec3 sunDir{0.f}, sunColor{0.f};
        Mat4 shadowMat{0.f}, lightViewProj{0.f};
        bool shadows = false;
        std::vector<Camera*> cameras;
        std::vector<ParticleEmitter*> emitters;
        const OceanSurface* sea = nullptr;
    } frame;

    // Scratch, kept between frames so that a steady scene allocates nothing.
    std::vector<DrawItem> items;
    // These point into items, so items must not grow or be cleared while they are in use.
    std::vector<const DrawItem*> visible, blended;
    std::vector<ParticleInstance> particles[2];
    std::vector<GuiVertex> guiVerts;

    bool build(std::string& err);
    int shadowMapSize() const {
        return software && cheapSoftwareShadows ? kSoftwareShadowMapSize : kShadowMapSize;
    }
    void destroy();
    const GpuMesh* upload(const MeshHandle& mesh);
    void ensureLines(GpuMesh& g, const Mesh& mesh);
    GLuint texture(const TextureHandle& t);
    GLuint atlas(const std::shared_ptr<GuiImage>& img);
    void ensureQuadIndices(GLuint ibo, size_t quads, size_t& capacity);

    // The passes of a frame, in order.
    void gatherFrame(World& world);
    void gatherUnbatched(World& world);
    void shadowPass(World& world, Stats& stats);
    void cameraPass(World& world, Camera& cam, bool wire, Stats& stats);
    gl::CameraLighting lighting(const Camera& cam, const Frustum& view) const;
    void clearView(const Camera& cam, const Mat4& vp, bool& sky, Stats& stats);
    void skyPass(const Mat4& vp, const Vec3& camPos, Stats& stats);
    void unbatchedMeshPass(World& world, const Frustum& view, const gl::CameraLighting& light,
                           bool wire, Stats& stats);
    void particlePass(const Camera& cam, const Frustum& view, const Vec3& fog, Stats& stats);
    void oceanPass(World& world, const gl::CameraLighting& light, bool wire, Stats& stats);
};

// Links the programs first and returns false at the first that fails. A missing shadow map is not
// a failure: it is logged and the renderer goes on without shadows.
bool Renderer::Impl::build(std::string& err) {
    meshProg = gl::linkProgram(shaders::kMeshVertex, shaders::kMeshFragment, err);
    if (!meshProg) return false;
    depthProg = gl::linkProgram(shaders::kDepthVertex, shaders::kDepthFragment, err);
    if (!depthProg) return false;
    skyProg = gl::linkProgram(shaders::kSkyVertex, shaders::kSkyFragment, err);
    if (!skyProg) return false;
    particleProg = gl::linkProgram(shaders::kParticleVertex, shaders::kParticleFragment, err);
    if (!particleProg) return false;
    guiProg = gl::linkProgram(shaders::kGuiVertex, shaders::kGuiFragment, err);
    if (!guiProg) return false;
    if (!ocean.build(err)) return false;

    auto L = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
    ml.locate(meshProg);
    depthModel = L(depthProg, "uModel");
    depthViewProj = L(depthProg, "uViewProj");
    skyInv = L(skyProg, "uInvViewProj");
    skyCam = L(skyProg, "uCamPos");
    skyTop = L(skyProg, "uTop");
    skyHorizon = L(skyProg, "uHorizon");
    skyGround = L(skyProg, "uGround");
    pViewProj = L(particleProg, "uViewProj");
    pRight = L(particleProg, "uCamRight");
    pUp = L(particleProg, "uCamUp");
    pCam = L(particleProg, "uCamPos");
    pFog = L(particleProg, "uFog");
    pFogColor = L(particleProg, "uFogColor");
    pAdditive = L(particleProg, "uAdditive");
    guiScreen = L(guiProg, "uScreen");
    guiTex = L(guiProg, "uTex");
    guiAtlas = L(guiProg, "uAtlas");

    // The sky draws without vertex attributes, but a core profile still demands a bound vertex
    // array.
    glGenVertexArrays(1, &emptyVao);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTex);
    glBindTexture(GL_TEXTURE_2D, whiteTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    const GLubyte* rendererName = glGetString(GL_RENDERER);
    // glGetString may return null, which std::string cannot be built from.
    const std::string name = rendererName ? reinterpret_cast<const char*>(rendererName) : "";
    software = name.find("llvmpipe") != std::string::npos ||
               name.find("softpipe") != std::string::npos ||
               name.find("SwiftShader") != std::string::npos;
    // Must follow the test for a software rasteriser, since shadowMapSize() depends on it.
    shadowSize = shadowMapSize();
    glGenTextures(1, &shadowTex);
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling gives the result of comparing a reference depth with the stored one (1 where it is
    // not farther) instead of the depth itself; with linear filtering GL may blend neighbouring
    // comparisons, which softens the edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
    // A depth-only target: ES 3.0 needs the colour buffers switched off explicitly.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        logWarning("renderer: no shadow map on this GL; drawing without shadows");
        glDeleteFramebuffers(1, &shadowFbo);
        // Zero is the mark shadowPass() tests, so frame.shadows stays false from here on.
        shadowFbo = 0;
    }

    // The particle quad: corners at ±1, two triangles, shared by both families.
    const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
    glGenBuffers(1, &quadVbo);
    glGenBuffers(1, &quadIbo);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glGenVertexArrays(2, particleVao);
    glGenBuffers(2, particleVbo);
    for (int f = 0; f < 2; ++f) {
        glBindVertexArray(particleVao[f]);
        // The element buffer binding is part of the vertex array, so it is made for each of the
        // two, while the indices are uploaded once.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
        if (f == 0) glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
        floatAttrib(1, 2, sizeof(Vec2), 0);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo[f]);
        const GLsizei ps = sizeof(ParticleInstance);
        floatAttrib(0, 3, ps, offsetof(ParticleInstance, center));
        floatAttrib(2, 1, ps, offsetof(ParticleInstance, size));
        floatAttrib(3, 4, ps, offsetof(ParticleInstance, color));
        // Centre, size and colour advance once per instance; attribute 1, the corner, keeps the
        // default divisor 0 and advances per vertex.
        glVertexAttribDivisor(0, 1);
        glVertexAttribDivisor(2, 1);
        glVertexAttribDivisor(3, 1);
    }

    glGenVertexArrays(1, &guiVao);
    glGenBuffers(1, &guiVbo);
    glGenBuffers(1, &guiIbo);
    glBindVertexArray(guiVao);
    glBindBuffer(GL_ARRAY_BUFFER, guiVbo);
    // Recorded in guiVao while still empty: ensureQuadIndices() later fills this same buffer, so
    // the vertex array need not change.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, guiIbo);
    const GLsizei gs = sizeof(GuiVertex);
    floatAttrib(0, 2, gs, offsetof(GuiVertex, pos));
    floatAttrib(1, 2, gs, offsetof(GuiVertex, uv));
    floatAttrib(2, 4, gs, offsetof(GuiVertex, color));
    floatAttrib(3, 1, gs, offsetof(GuiVertex, mode));
    glBindVertexArray(0);

    // Gives the batcher the GL texture of a renderer's material. keep receives the handle, so the
    // caller can hold the texture alive for as long as it uses the id, which texture() may delete
    // once the owner has expired.
    auto textureOf = [this](MeshRenderer& r, std::shared_ptr<void>& keep) -> GLuint {
        Resources* res = r.world().service<Resources>();
        if (!res) return whiteTex;
        TextureHandle t = res->texture(r.texture.path);
        keep = t;
        return texture(t);
    };
    return batcher.build(err, textureOf, whiteTex);
}

void Renderer::Impl::destroy() {
    target.destroy();
    ocean.destroy();
    batcher.destroy();
    for (auto& [k, g] : meshes) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
        if (g.lineVao) glDeleteVertexArrays(1, &g.lineVao);
        if (g.lineIbo) glDeleteBuffers(1, &g.lineIbo);
    }
    meshes.clear();
    for (auto& [k, t] : textures) glDeleteTextures(1, &t.id);
    textures.clear();
    for (auto& [k, a] : atlases) {
        glDeleteTextures(1, &a.id);
        // The image can outlive the renderer; a handle left in it would name a deleted texture.
        if (auto img = a.owner.lock()) img->gpuHandle = 0;
    }
    atlases.clear();
    GLuint progs[] = {meshProg, depthProg, skyProg, particleProg, guiProg};
    for (GLuint p : progs)
        if (p) glDeleteProgram(p);
    GLuint vaos[] = {emptyVao, particleVao[0], particleVao[1], guiVao};
    glDeleteVertexArrays(4, vaos);
    GLuint bufs[] = {particleVbo[0], particleVbo[1], quadVbo, quadIbo, guiVbo, guiIbo};
    glDeleteBuffers(6, bufs);
    GLuint texs[] = {whiteTex, shadowTex};
    glDeleteTextures(2, texs);
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
}

// Returns the GL copy of a mesh, uploading on first sight. The mesh must not be null;
// gatherUnbatched() checks that before it calls. The vertex data is sent once, so later edits to
// the same Mesh object do not reach the GPU through here.
const GpuMesh* Renderer::Impl::upload(const MeshHandle& mesh) {
    auto it = meshes.find(mesh.get());
    if (it != meshes.end()) {
        if (!it->second.owner.expired()) return &it->second;
        // A mesh freed and another allocated at the same address: upload afresh.
        GpuMesh& g = it->second;
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
        if (g.lineVao) glDeleteVertexArrays(1, &g.lineVao);
        if (g.lineIbo) glDeleteBuffers(1, &g.lineIbo);
        meshes.erase(it);
    }
    GpuMesh g;
    g.owner = mesh;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    gl::meshVertexLayout();
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh->indices.size());
    return &meshes.emplace(mesh.get(), g).first->second;
}

// Adds a second vertex array over the same vertices with an index buffer of line segments.
// lineCount receives the index count that glDrawElements uses. The array is bound before
// lineIndexBuffer() so that the index buffer is recorded in it. Later calls return at once.
void Renderer::Impl::ensureLines(GpuMesh& g, const Mesh& mesh) {
    if (g.lineVao) return;
    glGenVertexArrays(1, &g.lineVao);
    glBindVertexArray(g.lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    g.lineIbo = gl::lineIndexBuffer(mesh.indices, g.lineCount);
    gl::meshVertexLayout();
    glBindVertexArray(0);
}

// Returns the GL id for a texture, uploading it with mipmaps on first sight. Unlike atlas() it
// checks no version, so pixels changed afterwards are not sent again. An upload leaves the new
// texture bound on the active unit, so callers bind what they need after the call.
GLuint Renderer::Impl::texture(const TextureHandle& t) {
    if (!t) return whiteTex;
    auto it = textures.find(t.get());
    if (it != textures.end()) {
        if (!it->second.owner.expired()) return it->second.id;
        glDeleteTextures(1, &it->second.id);
        textures.erase(it);
    }
    const auto& px = t->pixels();
    GpuTexture g;
    g.owner = t;
    glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    if (px.empty() || t->width() <= 0 || t->height() <= 0) {
        // Decode failed (already logged): draw it white rather than not at all.
        const uint8_t white[4] = {255, 255, 255, 255};
        // A single texel is already a complete mipmap chain, so the mipmapped filter set below
        // works without glGenerateMipmap.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    } else {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, px.data());
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    t->gpuHandle = g.id;
    textures.emplace(t.get(), g);
    return g.id;
}

GLuint Renderer::Impl::atlas(const std::shared_ptr<GuiImage>& img) {
    // operator[] makes an empty entry for a new image. Its owner counts as expired too, hence the
    // test of a.id: only an entry with a texture is a stale one.
    GpuAtlas& a = atlases[img.get()];
    if (a.owner.expired() && a.id) {
        glDeleteTextures(1, &a.id);
        a = GpuAtlas{};
    }
    if (!a.id) {
        glGenTextures(1, &a.id);
        a.owner = img;
    }
    if (a.version != img->version) {
        a.version = img->version;
        glBindTexture(GL_TEXTURE_2D, a.id);
        // Rows of one-byte texels are tightly packed. With GL's default alignment of 4 a row 5
        // wide would be read as 8 bytes, skewing the image and reading past its end.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // An image whose alpha is shorter than width * height becomes one zero texel; uploading it
        // as it stands would read beyond the vector.
        const bool ok =
            img->width > 0 && img->height > 0 &&
            img->alpha.size() >= static_cast<size_t>(img->width) * static_cast<size_t>(img->height);
        const uint8_t zero = 0;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, ok ? img->width : 1, ok ? img->height : 1, 0, GL_RED,
                     GL_UNSIGNED_BYTE, ok ? img->alpha.data() : &zero);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        img->gpuHandle = a.id;
    }
    return a.id;
}

// Makes the index buffer cover at least the given number of quads. The indices depend on the
// position alone, so they are rewritten just when the capacity grows: 1500 quads from 0 start at
// 1024 and double to 2048. Binding the buffer here changes the vertex array that is bound, so the
// caller must have its own bound first.
void Renderer::Impl::ensureQuadIndices(GLuint ibo, size_t quads, size_t& capacity) {
    if (quads <= capacity) return;
    size_t n = std::max<size_t>(capacity * 2, 1024);
    while (n < quads) n *= 2;
    std::vector<uint32_t> idx(n * 6);
    for (size_t q = 0; q < n; ++q) {
        // Four vertices a quad: quad 2 starts at vertex 8 and gets 8, 9, 10 and 8, 10, 11.
        const uint32_t b = static_cast<uint32_t>(q * 4);
        const uint32_t tri[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy(tri, tri + 6, idx.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)),
                 idx.data(), GL_STATIC_DRAW);
    capacity = n;
}

// ---- Renderer ---------------------------------------------------------------------------

Renderer::Renderer(World& world) : impl_(std::make_unique<Impl>()), world_(world) {
    std::string err;
    if (!impl_->build(err)) impl_->error = err.empty() ? "renderer: GL set-up failed" : err;
}

Renderer::~Renderer() {
    impl_->destroy();
}

bool Renderer::ok() const {
    return impl_->error.empty();
}
const std::string& Renderer::error() const {
    return impl_->error;
}

void Renderer::setRenderScale(float scale) {
    impl_->target.setScale(scale);
}
float Renderer::renderScale() const {
    return impl_->target.scale();
}
void Renderer::setAntiAliasing(int samples) {
    impl_->target.setSamples(samples);
}

void Renderer::setBatching(bool on) {
    impl_->batching = on;
}
bool Renderer::batching() const {
    return impl_->batching;
}
void Renderer::setNearParticleFade(bool on) {
    impl_->nearFade = on;
}
// Takes effect in the next shadowPass() that draws: it compares the wanted size with shadowSize
// and reallocates the texture.
void Renderer::setSoftwareShadowMap(bool on) {
    impl_->cheapSoftwareShadows = on;
}
bool Renderer::softwareShadowMap() const {
    return impl_->software && impl_->cheapSoftwareShadows;
}
bool Renderer::nearParticleFade() const {
    return impl_->nearFade;
}
void Renderer::setDepthPrepass(bool on) {
    impl_->prepass = on;
}
// Reports the effective state: without a software rasteriser it is false whatever was set, and
// render() passes this value to the batcher.
bool Renderer::depthPrepass() const {
    return impl_->software && impl_->prepass;
}
void Renderer::setDetailLevels(bool on) {
    impl_->batcher.setDetailLevels(on);
}
bool Renderer::detailLevels() const {
    return impl_->batcher.detailLevels();
}

const std::vector<std::string>& Renderer::shaderNames() {
    static const std::vector<std::string> names = {"Lit",
                                                   "Unlit",
                                                   "Transparent",
                                                   "Additive",
                                                   "Mobile/Particles/VertexLit Blended",
                                                   "Mobile/Particles/Additive"};
    return names;
}

// Steps the emitters only when the world has no ParticleSystem service; with both running,
// particles would age twice per step.
void Renderer::afterLateUpdate(float dt) {
    if (!world_.service<ParticleSystem>()) ParticleSystem::simulateAll(world_, dt);
}

// Drops pointers to the outgoing scene's components before they dangle. visible and blended point
// into items, so they are cleared along with it; gatherFrame() fills the frame lists again at the
// next render().
void Renderer::sceneClearing() {
    impl_->items.clear();
    impl_->visible.clear();
    impl_->blended.clear();
    impl_->frame.cameras.clear();
    impl_->frame.emitters.clear();
    impl_->frame.points.clear();
    impl_->frame.env = nullptr;
    impl_->frame.sun = nullptr;
    impl_->batcher.sceneClearing();
    // Meshes of the next scene are mostly the same models: keep them uploaded, but let
    // go of copies whose mesh is gone.
    for (auto it = impl_->meshes.begin(); it != impl_->meshes.end();) {
        if (it->second.owner.expired()) {
            GpuMesh& g = it->second;
            glDeleteVertexArrays(1, &g.vao);
            glDeleteBuffers(1, &g.vbo);
            glDeleteBuffers(1, &g.ibo);
            if (g.lineVao) glDeleteVertexArrays(1, &g.lineVao);
            if (g.lineIbo) glDeleteBuffers(1, &g.lineIbo);
            it = impl_->meshes.erase(it);
        } else {
            ++it;
        }
    }
}

// Draws one frame. The order matters: gathering decides what there is to draw, the shadow map must
// exist before a camera samples it, and shadowPass() leaves framebuffer 0 bound, so the scene
// target begins after it.
void Renderer::render() {
    Impl& im = *impl_;
    stats_ = Stats{};
    const auto t0 = std::chrono::steady_clock::now();
    // The destructor runs on every return path below, so the time and the batcher's counters are
    // filled in for frames that end early too.
    struct Finish {
        Renderer& r;
        std::chrono::steady_clock::time_point t0;
        ~Finish() {
            r.stats_.renderSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            r.stats_.prepareSeconds += r.impl_->batcher.takePrepareSeconds();
            r.stats_.programsBuilt = r.impl_->batcher.takeProgramsBuilt();
        }
    } finish{*this, t0};
    if (!ok()) return;
    const Screen screen = world_.screen();
    if (screen.width <= 0 || screen.height <= 0) return;

    auto since = [](std::chrono::steady_clock::time_point t) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
    };
    auto tg = std::chrono::steady_clock::now();
    im.gatherFrame(world_);
    stats_.prepareSeconds += since(tg);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.width, screen.height);
    if (im.frame.cameras.empty()) {
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    if (im.batching) {
        im.batcher.setDepthPrepass(depthPrepass());
        im.batcher.gather(world_);
    } else {
        tg = std::chrono::steady_clock::now();
        im.gatherUnbatched(world_);  // uploads on first sight, then CPU only
        stats_.prepareSeconds += since(tg);
    }
    im.shadowPass(world_, stats_);
    im.target.begin(screen.width, screen.height);
    stats_.sceneWidth = im.target.width();
    stats_.sceneHeight = im.target.height();
    stats_.sceneSamples = im.target.samples();
    for (Camera* cam : im.frame.cameras) {
        if (!cam->isLive()) continue;  // an earlier camera's hook may have switched it off
        ++stats_.cameras;
        Object& camObj = cam->object();
        // onBeforeRender runs before cameraPass() reads the camera's matrices, so a script can
        // still adjust the camera for this frame; the shadow map has been drawn by then and does
        // not follow.
        world_.forEachLiveScript(camObj, [cam](Script& s) { s.onBeforeRender(*cam); });
        im.cameraPass(world_, *cam, cam->wireframe || wireframe_, stats_);
        world_.forEachLiveScript(camObj, [cam](Script& s) { s.onAfterRender(*cam); });
    }
    im.target.end();
}

// Cameras in depth order, the environment, the lights and the emitters with particles.
void Renderer::Impl::gatherFrame(World& world) {
    Frame& f = frame;
    f.cameras.clear();
    f.emitters.clear();
    f.points.clear();
    f.sun = nullptr;
    f.env = nullptr;
    f.sea = nullptr;
    auto take = [&](auto cameras, auto emitters, auto lights, auto environments) {
        for (Camera* c : cameras)
            if (c->isLive() && !c->isRemoved()) f.cameras.push_back(c);
        for (ParticleEmitter* e : emitters)
            if (e->isLive() && !e->isRemoved() && !e->particles().empty()) f.emitters.push_back(e);
        for (const Light* l : lights) {
            if (!l->isLive() || l->isRemoved()) continue;
            if (l->isDirectional()) {
                // The strongest directional light is the sun; the strict comparison keeps the
                // earlier one on a tie. One of zero intensity can still be chosen, and
                // shadowPass() then draws no map for it.
                if (!f.sun || l->effectiveIntensity() > f.sun->effectiveIntensity()) f.sun = l;
            } else if (l->effectiveIntensity() > 0.f && l->range > 0.f) {
                f.points.push_back(l);
            }
        }
        for (const Environment* e : environments)
            if (e->object().activeInHierarchy() && !e->isRemoved()) {
                f.env = e;
                break;
            }
    };
    if (batching) {
        take(world.components<Camera>(), world.components<ParticleEmitter>(),
             world.components<Light>(), world.components<Environment>());
        for (const OceanSurface* s : world.components<OceanSurface>())
            if (s->isLive() && !s->isRemoved()) {
                f.sea = s;
                break;
            }
    } else {  // the baseline: scans of the whole world, as before the live lists
        take(world.findComponents<Camera>(), world.findComponents<ParticleEmitter>(),
             world.findComponents<Light>(), world.findComponents<Environment>());
        const OceanSurface* s = world.findComponent<OceanSurface>();
        if (s && s->isLive()) f.sea = s;
    }
    if (!f.env) f.env = &f.defaults;
    // Equal depths keep scene order.
    std::stable_sort(f.cameras.begin(), f.cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // Without a sun a slanted default direction still serves the code that needs one, while the
    // black sunColor removes its light.
    f.sunDir = f.sun ? glm::normalize(f.sun->transform().forward())
                     : glm::normalize(Vec3(0.3f, -1.f, 0.4f));
    f.sunColor = f.sun ? Vec3(f.sun->color) * f.sun->effectiveIntensity() : Vec3(0.f);
    // Stays false unless shadowPass() runs to its end, so a frame without a map is drawn
    // unshadowed.
    f.shadows = false;
    f.shadowMat = Mat4(0.f);
    f.lightViewProj = Mat4(0.f);
}

void Renderer::Impl::gatherUnbatched(World& world) {
    items.clear();
    for (MeshRenderer* r : world.findComponents<MeshRenderer>()) {
        if (!r->isLive()) continue;
        MeshHandle mesh = r->mesh();
        if (!mesh || mesh->indices.empty()) continue;
        DrawItem d;
        d.renderer = r;
        d.gpu = upload(mesh);
        d.model = r->transform().localToWorldMatrix();
        d.center = Vec3(d.model * Vec4(mesh->boundsCenter(), 1.f));
        // The columns of the matrix are the scaled axes, so their lengths are the scales. The
        // largest one keeps the sphere around the mesh: radius 0.5 at scale (1, 3, 2) becomes 1.5.
        const float sx = glm::length(Vec3(d.model[0])), sy = glm::length(Vec3(d.model[1])),
                    sz = glm::length(Vec3(d.model[2]));
        d.radius = mesh->boundsRadius() * std::max(sx, std::max(sy, sz));
        d.shade = MeshBatcher::classify(r->shader);
        d.triangles = static_cast<long>(mesh->triangleCount());
        items.push_back(d);
    }
}

// The sun's shadow map covers the view of the main camera (or the first one) out to a
// fixed distance; texel-snapped so that shadows do not crawl as the camera moves.
void Renderer::Impl::shadowPass(World& world, Stats& stats) {
    // Needs at least one camera in the frame for the fallback below; render() returns earlier when
    // there is none. An early return here leaves frame.shadows false.
    Frame& f = frame;
    if (!f.sun || !f.sun->shadows || f.sun->effectiveIntensity() <= 0.f || !shadowFbo) return;
    if (shadowMapSize() != shadowSize) {
        shadowSize = shadowMapSize();
        glBindTexture(GL_TEXTURE_2D, shadowTex);
        // Same texture name, new storage: shadowFbo keeps its attachment, so it needs no
        // rebuilding.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    }
    Camera* ref = Camera::main(world);
    if (!ref) ref = f.cameras.front();
    // With farClip 160 or more the map is a square of 192 m centred 72 m ahead of the camera; with
    // farClip 100 it is 120 m centred 45 m ahead.
    const float dist = std::min(ref->farClip, 160.f);
    const float radius = dist * 0.6f;
    const Vec3 focus = ref->transform().position() + ref->transform().forward() * (dist * 0.45f);
    // A look rotation needs an up vector that is not parallel to its direction, so a nearly
    // vertical sun uses kForward.
    const Quat q = lookRotation(f.sunDir, std::fabs(f.sunDir.y) > 0.99f ? kForward : kUp);
    Mat4 lightView = glm::mat4_cast(glm::inverse(q));
    Vec4 lc = lightView * Vec4(focus, 1.f);
    // Metres per texel: 192 m over 2048 texels is about 0.094. Moving the centre in whole steps of
    // this in light space keeps static edges on the same texels between frames while the sun
    // stands still.
    const float texel = 2.f * radius / static_cast<float>(shadowSize);
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    // Applied after the rotation, so the snapped focus becomes the origin of light space and the
    // box below is centred on it.
    lightView = glm::translate(Mat4(1.f), -Vec3(lc.x, lc.y, lc.z)) * lightView;
    // The near side reaches 300 m further towards the sun than the area needs, so that casters
    // outside it still throw their shadow in; the far side adds 50 m beyond the radius.
    const Mat4 lightProj =
        glm::orthoLH_NO(-radius, radius, -radius, radius, -radius - 300.f, radius + 50.f);
    const Mat4 lightVP = lightProj * lightView;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, shadowSize, shadowSize);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Pushes the stored depth away from the light so that a surface does not shadow itself; the
    // slope factor is 2 on the full map and 1 on the half-size one.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The slope term grows with the texel: the same offset in metres on either map.
    glPolygonOffset(2.f * static_cast<float>(shadowSize) / static_cast<float>(kShadowMapSize), 4.f);
    if (batching) {
        MeshBatcher::Counts c;
        batcher.drawShadows(lightVP, c);
        stats.drawCalls += c.drawCalls;
    } else {
        const Frustum lf(lightVP);
        glUseProgram(depthProg);
        glUniformMatrix4fv(depthViewProj, 1, GL_FALSE, glm::value_ptr(lightVP));
        GLuint boundVao = 0;
        // Additive meshes cast no shadow; the others are tested against the light's own box, since
        // a caster can lie outside the camera's view and still shade something in it.
        for (const DrawItem& d : items) {
            if (!d.renderer->castShadows || d.shade == Shade::Additive ||
                !lf.sees(d.center, d.radius))
                continue;
            if (d.gpu->vao != boundVao) glBindVertexArray(boundVao = d.gpu->vao);
            glUniformMatrix4fv(depthModel, 1, GL_FALSE, glm::value_ptr(d.model));
            glDrawElements(GL_TRIANGLES, d.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
            ++stats.drawCalls;
        }
    }
    // Left on, the offset would shift the depth of the camera passes too.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Takes clip coordinates from -1..1 to the texture range 0..1, that is x * 0.5 + 0.5. glm
    // fills by columns, so the last four numbers are the translation.
    const Mat4 bias(0.5f, 0.f, 0.f, 0.f, 0.f, 0.5f, 0.f, 0.f, 0.f, 0.f, 0.5f, 0.f, 0.5f, 0.5f, 0.5f,
                    1.f);
    f.shadowMat = bias * lightVP;
    f.lightViewProj = lightVP;
    f.shadows = true;
}

// Collects what the mesh and ocean passes need of a camera: matrices, sun, fog and the point
// lights nearest to it. Lights that cannot reach the view are passed over, so they take none of
// the eight places.
gl::CameraLighting Renderer::Impl::lighting(const Camera& cam, const Frustum& view) const {
    const Frame& f = frame;
    const Environment& env = *f.env;
    gl::CameraLighting l;
    l.viewProj = cam.projectionMatrix() * cam.viewMatrix();
    l.shadowMat = f.shadowMat;
    l.lightViewProj = f.lightViewProj;
    l.sunDir = f.sunDir;
    l.sunColor = f.sunColor;
    l.ambient = Vec3(env.ambientColor);
    l.camPos = cam.transform().position();
    l.fog = Vec3(env.fogStart, env.fogEnd, env.fogEnabled ? 1.f : 0.f);
    l.fogColor = Vec3(env.fogColor);
    l.shadowTex = shadowTex;
    // Measured on the full map even when the half-size one is in use, so the softening taps keep
    // their distance: half a texel apart there.
    l.shadowTexel = 1.f / static_cast<float>(kShadowMapSize);
    // The nearest point lights that can reach the view (eight at most).
    std::pair<float, const Light*> nearest[8];
    int n = 0;
    for (const Light* p : f.points) {
        const Vec3 pos = p->transform().position();
        if (!view.sees(pos, p->range)) continue;
        // Distance to the edge of the light's reach, negative inside it: a light 30 m away with
        // range 25 gives 5 and comes before one 10 m away with range 2, which gives 8.
        const float d = glm::length(pos - l.camPos) - p->range;
        if (n == 8 && d >= nearest[7].first) continue;
        // Insertion into a sorted list. A full list starts at its last slot, so the farthest light
        // is dropped; larger entries move up until d fits.
        int i = n < 8 ? n++ : 7;
        while (i > 0 && nearest[i - 1].first > d) {
            nearest[i] = nearest[i - 1];
            --i;
        }
        nearest[i] = {d, p};
    }
    l.pointCount = n;
    for (int i = 0; i < n; ++i) {
        const Light* p = nearest[i].second;
        l.pointPos[i] = Vec4(p->transform().position(), p->range);
        l.pointColor[i] = Vec3(p->color) * p->effectiveIntensity();
    }
    return l;
}

// Clears what the camera asks for and sets sky when the caller still has to paint the sky. "Depth"
// keeps the colour of earlier cameras and "Nothing" keeps colour and depth; a string that is none
// of the three compared here means the sky.
void Renderer::Impl::clearView(const Camera& cam, const Mat4& vp, bool& sky, Stats& stats) {
    glDepthMask(GL_TRUE);
    sky = false;
    if (cam.clearFlags == "Color") {
        glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, cam.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == "Depth") {
        glClear(GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags != "Nothing") {
        glClear(GL_DEPTH_BUFFER_BIT);
        sky = true;
        if (!batching) {
            // The baseline paints the sky over the whole screen first.
            glDisable(GL_DEPTH_TEST);
            skyPass(vp, cam.transform().position(), stats);
            // Already painted. With the depth test off the sky wrote no depth either, and
            // cameraPass() switches the test back on afterwards.
            sky = false;
        }
    }
}

// Paints the sky with one triangle whose corners the vertex shader makes itself. The caller sets
// the depth state: no test for the baseline, tested without writes for the batched path.
void Renderer::Impl::skyPass(const Mat4& vp, const Vec3& camPos, Stats& stats) {
    const Environment& env = *frame.env;
    glDisable(GL_BLEND);
    glUseProgram(skyProg);
    const Mat4 inv = glm::inverse(vp);
    glUniformMatrix4fv(skyInv, 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(skyCam, 1, glm::value_ptr(camPos));
    glUniform3fv(skyTop, 1, glm::value_ptr(Vec3(env.skyTopColor)));
    glUniform3fv(skyHorizon, 1, glm::value_ptr(Vec3(env.skyHorizonColor)));
    const Vec3 ground = Vec3(env.fogEnabled ? env.fogColor : env.skyHorizonColor) * 0.8f;
    glUniform3fv(skyGround, 1, glm::value_ptr(ground));
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats.drawCalls;
}

// Draws the world for one camera: clear, opaque meshes, sea, sky, blended meshes, particles (the
// baseline paints its sky during the clear). Blended things come after the opaque depth is
// complete because they are tested against it and mix with the colour already there. Depth writes
// and blending are put back at the end for whatever draws next.
void Renderer::Impl::cameraPass(World& world, Camera& cam, bool wire, Stats& stats) {
    const Mat4 view = cam.viewMatrix();
    const Mat4 vp = cam.projectionMatrix() * view;
    const Frustum frustum(vp);
    bool sky = false;
    clearView(cam, vp, sky, stats);
    const gl::CameraLighting light = lighting(cam, frustum);
    glEnable(GL_DEPTH_TEST);
    // LEQUAL lets a fragment pass at a depth equal to the stored one, such as the cleared far
    // depth of 1 that the late sky relies on.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    if (batching) {
        MeshBatcher::Counts c;
        batcher.drawOpaque(frustum, light, frame.shadows, wire, c);
        oceanPass(world, light, wire, stats);
        if (sky) {
            // Only where the opaque meshes left the far plane: no writes, depth-tested.
            glDepthMask(GL_FALSE);
            skyPass(vp, light.camPos, stats);
            glDepthMask(GL_TRUE);
        }
        batcher.drawBlended(frustum, light, frame.shadows, wire, c);
        stats.drawCalls += c.drawCalls;
        stats.meshesDrawn += c.meshesDrawn;
        stats.meshesCulled += c.meshesCulled;
        stats.triangles += c.triangles;
        stats.depthPrepasses += c.depthPrepasses;
    } else {
        unbatchedMeshPass(world, frustum, light, wire, stats);
    }
    particlePass(cam, frustum, light.fog, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// The baseline: one draw per mesh, its matrices and material sent as uniforms.
void Renderer::Impl::unbatchedMeshPass(World& world, const Frustum& frustum,
                                       const gl::CameraLighting& light, bool wire, Stats& stats) {
    const Vec3 camPos = light.camPos;
    visible.clear();
    blended.clear();
    for (const DrawItem& d : items) {
        if (!frustum.sees(d.center, d.radius)) {
            ++stats.meshesCulled;
            continue;
        }
        (d.shade == Shade::Transparent || d.shade == Shade::Additive ? blended : visible)
            .push_back(&d);
    }
    // Grouped by shade, then by mesh, so that neighbours share state. The order of the addresses
    // means nothing; equal ones just end up together.
    std::sort(visible.begin(), visible.end(), [](const DrawItem* a, const DrawItem* b) {
        if (a->shade != b->shade) return a->shade < b->shade;
        return a->gpu < b->gpu;
    });
    // Farthest first, by squared distance to save the root: blending needs what lies behind to be
    // there already.
    std::sort(blended.begin(), blended.end(), [&camPos](const DrawItem* a, const DrawItem* b) {
        return glm::dot(a->center - camPos, a->center - camPos) >
               glm::dot(b->center - camPos, b->center - camPos);
    });
    glUseProgram(meshProg);
    gl::applyLighting(ml, light);

    // Uniform values are only sent when they change: most neighbours share them.
    struct Cache {
        Color color{-1.f}, spec{-1.f};
        Vec4 uvST{-1.f};
        // These and blend start at -1, which drawOne does not compute, so the first mesh sends
        // them.
        int lit = -1, shadows = -1;
        GLuint tex = ~0u, vao = ~0u;
        int blend = -1;
    } cache;
    const bool shadows = frame.shadows;
    auto drawOne = [&](const DrawItem& d) {
        MeshRenderer& r = *d.renderer;
        const int blend = d.shade == Shade::Additive ? 2 : d.shade == Shade::Transparent ? 1 : 0;
        if (blend != cache.blend) {
            cache.blend = blend;
            gl::setBlending(blend);
        }
        const int lit = d.shade == Shade::Lit || d.shade == Shade::Transparent ? 1 : 0;
        if (lit != cache.lit) glUniform1i(ml.lit, cache.lit = lit);
        // The shadow lookup is switched on just for a lit shade that wants it in a frame with a
        // map.
        const int sh = shadows && r.receiveShadows && lit ? 1 : 0;
        if (sh != cache.shadows) glUniform1i(ml.shadows, cache.shadows = sh);
        if (r.color != cache.color)
            glUniform4fv(ml.color, 1, glm::value_ptr(cache.color = r.color));
        if (r.specColor != cache.spec)
            glUniform4fv(ml.specColor, 1, glm::value_ptr(cache.spec = r.specColor));
        const Vec4 uvST(r.textureScale, r.textureOffset);
        if (uvST != cache.uvST) glUniform4fv(ml.uvST, 1, glm::value_ptr(cache.uvST = uvST));
        GLuint tex = whiteTex;
        Resources* res = r.world().service<Resources>();
        if (!r.texture.empty() && res) tex = texture(res->texture(r.texture.path));
        if (tex != cache.tex) glBindTexture(GL_TEXTURE_2D, cache.tex = tex);
        glUniformMatrix4fv(ml.model, 1, GL_FALSE, glm::value_ptr(d.model));
        // Normals need the inverse transpose to stay at right angles to a surface under uneven
        // scale: at scale (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), where the plain
        // matrix would give (2, 1, 0).
        const glm::mat3 nm = glm::inverseTranspose(glm::mat3(d.model));
        glUniformMatrix3fv(ml.normalMat, 1, GL_FALSE, glm::value_ptr(nm));
        if (wire) {
            GpuMesh& g = const_cast<GpuMesh&>(*d.gpu);
            MeshHandle m = g.owner.lock();
            // The line indices are made from the CPU mesh, so an item whose mesh is gone is left
            // out.
            if (!m) return;
            ensureLines(g, *m);
            if (g.lineVao != cache.vao) glBindVertexArray(cache.vao = g.lineVao);
            glDrawElements(GL_LINES, g.lineCount, GL_UNSIGNED_INT, nullptr);
        } else {
            if (d.gpu->vao != cache.vao) glBindVertexArray(cache.vao = d.gpu->vao);
            glDrawElements(GL_TRIANGLES, d.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        }
        ++stats.drawCalls;
        ++stats.meshesDrawn;
        stats.triangles += d.triangles;
    };
    for (const DrawItem* d : visible) drawOne(*d);
    if (frame.sea) {
        oceanPass(world, light, wire, stats);
        // The ocean draws with its own program and vertex array. Uniform values belong to meshProg
        // and survive the switch, so the cached ones still hold, while the vertex array must be
        // bound again.
        glUseProgram(meshProg);
        cache.vao = ~0u;
    }
    for (const DrawItem* d : blended) drawOne(*d);
}

// The sea is opaque: after the solid meshes (they hide most of what lies under it),
// before anything blended that may float over it.
void Renderer::Impl::oceanPass(World& world, const gl::CameraLighting& light, bool wire,
                               Stats& stats) {
    if (!frame.sea) return;
    const Environment& env = *frame.env;
    OceanView ov;
    ov.viewProj = light.viewProj;
    ov.camPos = light.camPos;
    ov.sunDir = frame.sunDir;
    ov.sunColor = frame.sunColor;
    ov.ambient = Vec3(env.ambientColor);
    ov.sky = Vec3(env.skyHorizonColor);
    ov.fog = light.fog;
    ov.fogColor = Vec3(env.fogColor);
    // Game time is the clock OceanSurface::heightAt() uses, so floating objects and the drawn
    // waves agree.
    ov.time = world.gameTime();
    ov.wireframe = wire;
    stats.triangles += ocean.draw(*frame.sea, ov);
    ++stats.drawCalls;
}

// How much of its colour a particle keeps as it nears the camera (nearFadeOf): all of it
// while it is at most half the screen's height, none once it would be the whole height.
// Smoke the camera flies through thins out instead of covering the screen many times over
// (each covering quad costs the whole screen's pixels to blend), and no particle covers
// more than one screen height.
// `heightAtUnitDepth` is the particle's screen height (fraction) at 1 m depth.
namespace {
float nearFadeOf(float heightAtUnitDepth, float depth) {
    constexpr float kFull = 0.5f, kGone = 1.f;
    // At or behind the camera there is nothing to show, and the division below needs a positive
    // depth.
    if (depth <= 0.f) return 0.f;
    const float height = heightAtUnitDepth / depth;
    const float t = std::clamp((kGone - height) / (kGone - kFull), 0.f, 1.f);
    // Smoothstep, so the fade begins and ends without a jump in rate: height 0.6 gives t = 0.8 and
    // keeps about 0.9, height 0.75 gives 0.5 and keeps 0.5.
    return t * t * (3.f - 2.f * t);
}
}  // namespace

// Particles: one instance buffer per family (blended, additive), a camera-facing quad
// per particle built in the vertex shader.
void Renderer::Impl::particlePass(const Camera& cam, const Frustum& frustum, const Vec3& fog,
                                  Stats& stats) {
    // The first two columns of the inverse view are the camera's right and up in the world, along
    // which the quads are spread.
    const Mat4 invView = glm::inverse(cam.viewMatrix());
    const Vec3 right = Vec3(invView[0]), up = Vec3(invView[1]);
    const Vec3 camPos = cam.transform().position();
    const Vec3 forward = cam.transform().forward();
    // A particle's height on the screen, as a fraction of the screen's, is its size times
    // this over its depth.
    const float heightPerDepth = cam.projectionMatrix()[1][1] * 0.5f;
    for (int additive = 0; additive < 2; ++additive) {
        std::vector<ParticleInstance>& out = particles[additive];
        out.clear();
        for (ParticleEmitter* e : frame.emitters) {
            if (e->additive != (additive == 1)) continue;
            for (const Particle& p : e->particles()) {
                const Vec3 c = e->worldPosition(p);
                const float s = e->sizeAt(p);
                if (!frustum.sees(c, s)) continue;
                Vec4 color = e->colorAt(p);
                if (nearFade) {
                    const float fade =
                        nearFadeOf(s * heightPerDepth, glm::dot(c - camPos, forward));
                    // Skipped before it reaches the buffer, so a particle faded to nothing costs
                    // no blending.
                    if (fade <= 0.f) continue;
                    color.a *= fade;
                }
                out.push_back({c, s, color});
            }
        }
        // The rasteriser compiles the particles' shader for each way of blending the first
        // time it draws with it: a mission's first frame has that done with one particle
        // scissored to nothing, not its first explosion.
        const bool warming = out.empty() && !particlesDrawn[additive];
        if (out.empty() && !warming) continue;
        particlesDrawn[additive] = true;
        if (warming) {
            // One instance of size 0 is needed because a draw of no instances would do nothing;
            // the empty scissor keeps it off the screen and it is not counted.
            out.push_back({camPos, 0.f, Vec4(0.f)});
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, 0, 0, 0);
        } else {
            stats.particles += static_cast<int>(out.size());
        }
        glBindVertexArray(particleVao[additive]);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo[additive]);
        const size_t bytes = out.size() * sizeof(ParticleInstance);
        if (bytes > particleBytes[additive]) {
            // At least doubles, so a growing explosion reallocates a few times rather than each
            // frame. The new storage is empty, and glBufferSubData fills the used part.
            particleBytes[additive] = std::max(bytes, particleBytes[additive] * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleBytes[additive]), nullptr,
                         GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), out.data());
        glUseProgram(particleProg);
        glUniformMatrix4fv(pViewProj, 1, GL_FALSE,
                           glm::value_ptr(cam.projectionMatrix() * cam.viewMatrix()));
        glUniform3fv(pRight, 1, glm::value_ptr(right));
        glUniform3fv(pUp, 1, glm::value_ptr(up));
        glUniform3fv(pCam, 1, glm::value_ptr(camPos));
        glUniform3fv(pFog, 1, glm::value_ptr(fog));
        glUniform3fv(pFogColor, 1, glm::value_ptr(Vec3(frame.env->fogColor)));
        glUniform1i(pAdditive, additive);
        glEnable(GL_BLEND);
        // Particles are tested against the depth but do not write it, or one quad would cut holes
        // into those drawn behind it later.
        glDepthMask(GL_FALSE);
        if (additive)
            glBlendFunc(GL_ONE, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(out.size()));
        if (warming)
            glDisable(GL_SCISSOR_TEST);
        else
            ++stats.drawCalls;
    }
}

// Paints the GUI over the finished frame. Call it after render(), which resets stats_ and would
// lose the GUI counts. Quads are clipped, packed into one vertex buffer and drawn in list order,
// so later ones cover earlier ones.
void Renderer::drawGui(const GuiDrawList& list) {
    Impl& im = *impl_;
    stats_.guiQuads = 0;
    stats_.guiBatches = 0;
    if (!ok() || list.quads.empty()) return;
    const Screen screen = world_.screen();
    if (screen.width <= 0 || screen.height <= 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.width, screen.height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(im.guiProg);
    glUniform2f(im.guiScreen, static_cast<float>(screen.width), static_cast<float>(screen.height));
    glUniform1i(im.guiTex, 0);
    glUniform1i(im.guiAtlas, 1);
    glBindVertexArray(im.guiVao);

    // Everything in one buffer; a batch ends only where the texture or the atlas
    // changes. Clip rectangles are applied here, on the CPU: quads are axis-aligned, so
    // cutting the rectangle and its texture coordinates is exact, and a GUI full of
    // groups still draws in a handful of batches.
    im.guiVerts.clear();
    im.guiVerts.reserve(list.quads.size() * 4);
    struct Batch {
        size_t first, count;
        GLuint tex, atlas;
    };
    std::vector<Batch> batches;
    for (const GuiQuad& q : list.quads) {
        float x0 = q.rect.x, y0 = q.rect.y, x1 = q.rect.x + q.rect.z, y1 = q.rect.y + q.rect.w;
        // Written as a negation so that a NaN size is dropped as well as an empty one; it also
        // keeps the divisions in u and v away from zero.
        if (!(x1 > x0 && y1 > y0)) continue;
        const float cx0 = std::max({q.clip.x, 0.f}), cy0 = std::max({q.clip.y, 0.f});
        const float cx1 = std::min(q.clip.x + q.clip.z, static_cast<float>(screen.width));
        const float cy1 = std::min(q.clip.y + q.clip.w, static_cast<float>(screen.height));
        const float nx0 = std::max(x0, cx0), ny0 = std::max(y0, cy0), nx1 = std::min(x1, cx1),
                    ny1 = std::min(y1, cy1);
        if (nx1 <= nx0 || ny1 <= ny0) continue;
        // Linear along the quad: one from x 0 to 100 with u 0..1, cut at x 25, starts at u 0.25.
        auto u = [&](float x) { return q.uv.x + (q.uv.z - q.uv.x) * (x - x0) / (x1 - x0); };
        auto v = [&](float y) { return q.uv.y + (q.uv.w - q.uv.y) * (y - y0) / (y1 - y0); };
        const float u0 = u(nx0), u1 = u(nx1), v0 = v(ny0), v1 = v(ny1);
        const float mode = q.atlas ? 2.f : q.texture ? 1.f : 0.f;
        const GLuint t = q.texture ? im.texture(q.texture) : 0;
        const GLuint a = q.atlas ? im.atlas(q.atlas) : 0;
        // A solid fill (or a quad that needs only one of the two images) fits any batch.
        if (batches.empty() || (t && batches.back().tex && t != batches.back().tex) ||
            (a && batches.back().atlas && a != batches.back().atlas)) {
            // first and count are in quads. For a fill, icon A, text and icon B the first three
            // share a batch, and B opens a second because its texture differs.
            batches.push_back({im.guiVerts.size() / 4, 0, t, a});
        }
        Batch& b = batches.back();
        // A batch opened without an image takes the first one that comes; the test above then
        // holds later quads to it.
        if (t) b.tex = t;
        if (a) b.atlas = a;
        ++b.count;
        im.guiVerts.push_back({{nx0, ny0}, {u0, v0}, q.color, mode});
        im.guiVerts.push_back({{nx1, ny0}, {u1, v0}, q.color, mode});
        im.guiVerts.push_back({{nx1, ny1}, {u1, v1}, q.color, mode});
        im.guiVerts.push_back({{nx0, ny1}, {u0, v1}, q.color, mode});
    }
    const size_t quads = im.guiVerts.size() / 4;
    if (quads > 0) {
        // Needs guiVao bound, as it is since the start, because growing the indices rebinds the
        // vertex array's element buffer.
        im.ensureQuadIndices(im.guiIbo, quads, im.guiCapacity);
        glBindBuffer(GL_ARRAY_BUFFER, im.guiVbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(im.guiVerts.size() * sizeof(GuiVertex)),
                     im.guiVerts.data(), GL_STREAM_DRAW);
    }
    for (const Batch& b : batches) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, b.atlas ? b.atlas : im.whiteTex);
        // Unit 0 comes last, so that it stays the active one for the texture binds elsewhere in
        // the renderer.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, b.tex ? b.tex : im.whiteTex);
        // The offset is in bytes: a batch that starts at quad 10 begins at 10 * 6 * 4 = 240.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(b.first * 6 * sizeof(uint32_t)));
        ++stats_.guiBatches;
    }
    stats_.guiQuads = static_cast<int>(quads);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

bool Renderer::captureOcean(const OceanSurface& ocean, const Vec3& camPos, double time,
                            std::vector<Vec3>& out) {
    // A renderer that failed to build returns false here without reaching the ocean or out.
    return ok() && impl_->ocean.capture(ocean, camPos, time, out);
}

// Copies the window's picture, top row first. width and height are set even on failure, while rgba
// is then left as it was.
bool Renderer::readPixels(int& width, int& height, std::vector<uint8_t>& rgba) const {
    const Screen screen = world_.screen();
    width = screen.width;
    height = screen.height;
    if (width <= 0 || height <= 0) return false;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Empties GL's queue of older errors, so the test below speaks for this read.
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (glGetError() != GL_NO_ERROR) return false;
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // GL delivers the bottom row first, so row 0 of the result comes from row height - 1.
    for (int y = 0; y < height; ++y)
        std::copy_n(raw.data() + static_cast<size_t>(height - 1 - y) * row, row,
                    rgba.data() + static_cast<size_t>(y) * row);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window is opaque
    return true;
}

}  // namespace platform
