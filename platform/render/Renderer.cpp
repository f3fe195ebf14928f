#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/render/GuiDrawList.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OceanDrawPrivate.h"
#include "platform/render/OceanSurface.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShaderSourcesPrivate.h"
#include "platform/world/World.h"

namespace platform {

namespace {

// One float vertex attribute of an interleaved buffer bound to the current vertex array.
void floatAttrib(GLuint index, GLint count, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
}

// The mesh vertex as the mesh shaders read it (triangles and their wireframe lines alike).
void meshVertexLayout() {
    const GLsizei s = sizeof(MeshVertex);
    floatAttrib(0, 3, s, offsetof(MeshVertex, position));
    floatAttrib(1, 3, s, offsetof(MeshVertex, normal));
    floatAttrib(2, 4, s, offsetof(MeshVertex, color));
    floatAttrib(3, 2, s, offsetof(MeshVertex, uv));
}

enum class Shade { Lit, Unlit, Transparent, Additive };

Shade classify(const std::string& name) {
    // The two looks of the hangar's warning lights, by their full names: a dim lit glass
    // (blended) and a glow (added). Their names both say "Particles", so they are told
    // apart here before the rule by parts of a name.
    if (name == "Mobile/Particles/VertexLit Blended") return Shade::Transparent;
    if (name == "Mobile/Particles/Additive") return Shade::Additive;
    auto has = [&](const char* s) { return name.find(s) != std::string::npos; };
    if (has("Additive") || has("Particles")) return Shade::Additive;
    if (has("Transparent") || has("Blended") || has("Alpha")) return Shade::Transparent;
    if (has("Unlit")) return Shade::Unlit;
    return Shade::Lit;
}

GLuint compile(GLenum type, const char* body, std::string& error) {
    // The same bodies serve desktop GL and GLES 3 (the browser build): only the header differs.
    const char* parts[2] = {epoxy_is_desktop_gl() ? shaders::kDesktopHeader : shaders::kEsHeader, body};
    GLuint s = glCreateShader(type);
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetShaderInfoLog(s, sizeof(log) - 1, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint link(const char* vs, const char* fs, std::string& error) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetProgramInfoLog(p, sizeof(log) - 1, nullptr, log);
        error = std::string("shader does not link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

struct GpuMesh {
    std::weak_ptr<const Mesh> owner;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLuint lineVao = 0, lineIbo = 0;
    GLsizei indexCount = 0, lineCount = 0;
};

struct DrawItem {
    MeshRenderer* renderer;
    const GpuMesh* gpu;
    Mat4 model;
    Vec3 center;  // world bounding sphere
    float radius;
    Shade shade;
    long triangles;
};

struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        for (auto& p : planes) p /= glm::length(Vec3(p));
    }
    bool sees(const Vec3& c, float r) const {
        for (const auto& p : planes)
            if (glm::dot(Vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

struct ParticleVertex {
    Vec3 center;
    Vec2 corner;
    float size;
    Vec4 color;
};

struct GuiVertex {
    Vec2 pos;
    Vec2 uv;
    Vec4 color;
    float mode;
};

}  // namespace

struct Renderer::Impl {
    std::string error;
    GLuint meshProg = 0, depthProg = 0, skyProg = 0, particleProg = 0, guiProg = 0;
    struct MeshLoc {
        GLint model, normalMat, viewProj, shadowMat, uvST, color, specColor, tex, lit, sunDir, sunColor,
            ambient, pointCount, pointPos, pointColor, shadowMap, shadows, shadowTexel, camPos, fog, fogColor;
    } ml{};
    GLint depthModel = -1, depthViewProj = -1;
    GLint skyInv = -1, skyCam = -1, skyTop = -1, skyHorizon = -1, skyGround = -1;
    GLint pViewProj = -1, pRight = -1, pUp = -1, pCam = -1, pFog = -1, pFogColor = -1, pAdditive = -1;
    GLint guiScreen = -1, guiTex = -1, guiAtlas = -1;
    GLuint emptyVao = 0;
    GLuint whiteTex = 0;
    GLuint shadowFbo = 0, shadowTex = 0;
    int shadowSize = 2048;
    GLuint particleVao = 0, particleVbo = 0, particleIbo = 0;
    size_t particleCapacity = 0;  // particles
    GLuint guiVao = 0, guiVbo = 0, guiIbo = 0;
    size_t guiCapacity = 0;  // quads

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
        unsigned version = ~0u;
    };
    std::unordered_map<const GuiImage*, GpuAtlas> atlases;

    // Scratch, kept between frames so that a steady scene allocates nothing.
    std::vector<DrawItem> items;
    std::vector<const DrawItem*> visible, blended;
    std::vector<ParticleVertex> particleVerts;
    std::vector<GuiVertex> guiVerts;

    bool build(std::string& err);
    void destroy();
    const GpuMesh* upload(const MeshHandle& mesh);
    void ensureLines(GpuMesh& g, const Mesh& mesh);
    GLuint texture(const TextureHandle& t);
    GLuint atlas(const std::shared_ptr<GuiImage>& img);
    void ensureQuadIndices(GLuint ibo, size_t quads, size_t& capacity);
};

bool Renderer::Impl::build(std::string& err) {
    meshProg = link(shaders::kMeshVertex, shaders::kMeshFragment, err);
    if (!meshProg) return false;
    depthProg = link(shaders::kDepthVertex, shaders::kDepthFragment, err);
    if (!depthProg) return false;
    skyProg = link(shaders::kSkyVertex, shaders::kSkyFragment, err);
    if (!skyProg) return false;
    particleProg = link(shaders::kParticleVertex, shaders::kParticleFragment, err);
    if (!particleProg) return false;
    guiProg = link(shaders::kGuiVertex, shaders::kGuiFragment, err);
    if (!guiProg) return false;
    if (!ocean.build(epoxy_is_desktop_gl(), err)) return false;

    auto L = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
    ml = {L(meshProg, "uModel"),     L(meshProg, "uNormalMat"),  L(meshProg, "uViewProj"),
          L(meshProg, "uShadowMat"), L(meshProg, "uUvST"),       L(meshProg, "uColor"),
          L(meshProg, "uSpecColor"), L(meshProg, "uTex"),        L(meshProg, "uLit"),
          L(meshProg, "uSunDir"),    L(meshProg, "uSunColor"),   L(meshProg, "uAmbient"),
          L(meshProg, "uPointCount"), L(meshProg, "uPointPos"),  L(meshProg, "uPointColor"),
          L(meshProg, "uShadowMap"), L(meshProg, "uShadows"),    L(meshProg, "uShadowTexel"),
          L(meshProg, "uCamPos"),    L(meshProg, "uFog"),        L(meshProg, "uFogColor")};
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

    glGenVertexArrays(1, &emptyVao);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTex);
    glBindTexture(GL_TEXTURE_2D, whiteTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenTextures(1, &shadowTex);
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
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
        shadowFbo = 0;
    }

    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleVbo);
    glGenBuffers(1, &particleIbo);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo);
    const GLsizei ps = sizeof(ParticleVertex);
    floatAttrib(0, 3, ps, offsetof(ParticleVertex, center));
    floatAttrib(1, 2, ps, offsetof(ParticleVertex, corner));
    floatAttrib(2, 1, ps, offsetof(ParticleVertex, size));
    floatAttrib(3, 4, ps, offsetof(ParticleVertex, color));

    glGenVertexArrays(1, &guiVao);
    glGenBuffers(1, &guiVbo);
    glGenBuffers(1, &guiIbo);
    glBindVertexArray(guiVao);
    glBindBuffer(GL_ARRAY_BUFFER, guiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, guiIbo);
    const GLsizei gs = sizeof(GuiVertex);
    floatAttrib(0, 2, gs, offsetof(GuiVertex, pos));
    floatAttrib(1, 2, gs, offsetof(GuiVertex, uv));
    floatAttrib(2, 4, gs, offsetof(GuiVertex, color));
    floatAttrib(3, 1, gs, offsetof(GuiVertex, mode));
    glBindVertexArray(0);
    return true;
}

void Renderer::Impl::destroy() {
    ocean.destroy();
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
        if (auto img = a.owner.lock()) img->gpuHandle = 0;
    }
    atlases.clear();
    GLuint progs[] = {meshProg, depthProg, skyProg, particleProg, guiProg};
    for (GLuint p : progs)
        if (p) glDeleteProgram(p);
    GLuint vaos[] = {emptyVao, particleVao, guiVao};
    glDeleteVertexArrays(3, vaos);
    GLuint bufs[] = {particleVbo, particleIbo, guiVbo, guiIbo};
    glDeleteBuffers(4, bufs);
    GLuint texs[] = {whiteTex, shadowTex};
    glDeleteTextures(2, texs);
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
}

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
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    meshVertexLayout();
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh->indices.size());
    return &meshes.emplace(mesh.get(), g).first->second;
}

void Renderer::Impl::ensureLines(GpuMesh& g, const Mesh& mesh) {
    if (g.lineVao) return;
    // Edges as line pairs: ES has no polygon mode, so wireframe is its own index list.
    std::vector<uint32_t> lines;
    lines.reserve(mesh.indices.size() * 2);
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        lines.insert(lines.end(), {a, b, b, c, c, a});
    }
    glGenVertexArrays(1, &g.lineVao);
    glGenBuffers(1, &g.lineIbo);
    glBindVertexArray(g.lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.lineIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(lines.size() * sizeof(uint32_t)), lines.data(),
                 GL_STATIC_DRAW);
    meshVertexLayout();
    glBindVertexArray(0);
    g.lineCount = static_cast<GLsizei>(lines.size());
}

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
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    } else {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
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
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const bool ok = img->width > 0 && img->height > 0 &&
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

void Renderer::Impl::ensureQuadIndices(GLuint ibo, size_t quads, size_t& capacity) {
    if (quads <= capacity) return;
    size_t n = std::max<size_t>(capacity * 2, 1024);
    while (n < quads) n *= 2;
    std::vector<uint32_t> idx(n * 6);
    for (size_t q = 0; q < n; ++q) {
        const uint32_t b = static_cast<uint32_t>(q * 4);
        const uint32_t tri[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy(tri, tri + 6, idx.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    capacity = n;
}

// ---- Renderer ---------------------------------------------------------------------------

Renderer::Renderer(World& world) : impl_(std::make_unique<Impl>()), world_(world) {
    std::string err;
    if (!impl_->build(err)) impl_->error = err.empty() ? "renderer: GL set-up failed" : err;
}

Renderer::~Renderer() { impl_->destroy(); }

bool Renderer::ok() const { return impl_->error.empty(); }
const std::string& Renderer::error() const { return impl_->error; }

const std::vector<std::string>& Renderer::shaderNames() {
    static const std::vector<std::string> names = {"Lit", "Unlit", "Transparent", "Additive",
                                                   "Mobile/Particles/VertexLit Blended",
                                                   "Mobile/Particles/Additive"};
    return names;
}

void Renderer::afterLateUpdate(float dt) {
    if (!world_.service<ParticleSystem>()) ParticleSystem::simulateAll(world_, dt);
}

void Renderer::sceneClearing() {
    impl_->items.clear();
    impl_->visible.clear();
    impl_->blended.clear();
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

void Renderer::render() {
    Impl& im = *impl_;
    stats_ = Stats{};
    if (!ok()) return;
    const Screen screen = world_.screen();
    if (screen.width <= 0 || screen.height <= 0) return;

    // Cameras in depth order; the sort is stable so equal depths keep scene order.
    std::vector<Camera*> cameras;
    for (Camera* c : world_.findComponents<Camera>())
        if (c->isLive()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.width, screen.height);
    if (cameras.empty()) {
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }

    // The scene once per frame: world matrices, bounds, uploads.
    im.items.clear();
    for (MeshRenderer* r : world_.findComponents<MeshRenderer>()) {
        if (!r->isLive()) continue;
        MeshHandle mesh = r->mesh();
        if (!mesh || mesh->indices.empty()) continue;
        DrawItem d;
        d.renderer = r;
        d.gpu = im.upload(mesh);
        d.model = r->transform().localToWorldMatrix();
        d.center = Vec3(d.model * Vec4(mesh->boundsCenter(), 1.f));
        const float sx = glm::length(Vec3(d.model[0])), sy = glm::length(Vec3(d.model[1])),
                    sz = glm::length(Vec3(d.model[2]));
        d.radius = mesh->boundsRadius() * std::max(sx, std::max(sy, sz));
        d.shade = classify(r->shader);
        d.triangles = static_cast<long>(mesh->triangleCount());
        im.items.push_back(d);
    }

    std::vector<ParticleEmitter*> emitters;
    for (ParticleEmitter* e : world_.findComponents<ParticleEmitter>())
        if (e->isLive() && !e->particles().empty()) emitters.push_back(e);

    Environment defaults;
    const Environment* envFound = world_.findComponent<Environment>();
    const Environment& env = envFound ? *envFound : defaults;

    const Light* sun = nullptr;
    std::vector<const Light*> points;
    for (const Light* l : world_.findComponents<Light>()) {
        if (!l->isLive()) continue;
        if (l->isDirectional()) {
            if (!sun || l->effectiveIntensity() > sun->effectiveIntensity()) sun = l;
        } else if (l->effectiveIntensity() > 0.f && l->range > 0.f) {
            points.push_back(l);
        }
    }
    const Vec3 sunDir = sun ? glm::normalize(sun->transform().forward()) : glm::normalize(Vec3(0.3f, -1.f, 0.4f));
    const Vec3 sunColor = sun ? Vec3(sun->color) * sun->effectiveIntensity() : Vec3(0.f);

    // The sun's shadow map covers the view of the main camera (or the first one) out to
    // a fixed distance; texel-snapped so that shadows do not crawl as the camera moves.
    Mat4 shadowMat(0.f);
    bool shadows = false;
    if (sun && sun->shadows && sun->effectiveIntensity() > 0.f && im.shadowFbo) {
        Camera* ref = Camera::main(world_);
        if (!ref) ref = cameras.front();
        const float dist = std::min(ref->farClip, 160.f);
        const float radius = dist * 0.6f;
        const Vec3 focus = ref->transform().position() + ref->transform().forward() * (dist * 0.45f);
        const Quat q = lookRotation(sunDir, std::fabs(sunDir.y) > 0.99f ? kForward : kUp);
        Mat4 lightView = glm::mat4_cast(glm::inverse(q));
        Vec4 lc = lightView * Vec4(focus, 1.f);
        const float texel = 2.f * radius / static_cast<float>(im.shadowSize);
        lc.x = std::floor(lc.x / texel) * texel;
        lc.y = std::floor(lc.y / texel) * texel;
        lightView = glm::translate(Mat4(1.f), -Vec3(lc.x, lc.y, lc.z)) * lightView;
        const Mat4 lightProj = glm::orthoLH_NO(-radius, radius, -radius, radius, -radius - 300.f, radius + 50.f);
        const Mat4 lightVP = lightProj * lightView;
        const Frustum lf(lightVP);

        glBindFramebuffer(GL_FRAMEBUFFER, im.shadowFbo);
        glViewport(0, 0, im.shadowSize, im.shadowSize);
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.f, 4.f);
        glUseProgram(im.depthProg);
        glUniformMatrix4fv(im.depthViewProj, 1, GL_FALSE, glm::value_ptr(lightVP));
        GLuint boundVao = 0;
        for (const DrawItem& d : im.items) {
            if (!d.renderer->castShadows || d.shade == Shade::Additive || !lf.sees(d.center, d.radius)) continue;
            if (d.gpu->vao != boundVao) glBindVertexArray(boundVao = d.gpu->vao);
            glUniformMatrix4fv(im.depthModel, 1, GL_FALSE, glm::value_ptr(d.model));
            glDrawElements(GL_TRIANGLES, d.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
            ++stats_.drawCalls;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, screen.width, screen.height);
        const Mat4 bias(0.5f, 0.f, 0.f, 0.f, 0.f, 0.5f, 0.f, 0.f, 0.f, 0.f, 0.5f, 0.f, 0.5f, 0.5f, 0.5f, 1.f);
        shadowMat = bias * lightVP;
        shadows = true;
    }

    for (Camera* cam : cameras) {
        if (!cam->isLive()) continue;  // an earlier camera's hook may have switched it off
        ++stats_.cameras;
        Object& camObj = cam->object();
        world_.forEachLiveScript(camObj, [cam](Script& s) { s.onBeforeRender(*cam); });
        const bool wire = cam->wireframe || wireframe_;
        const Mat4 view = cam->viewMatrix();
        const Mat4 proj = cam->projectionMatrix();
        const Mat4 vp = proj * view;
        const Vec3 camPos = cam->transform().position();
        const Frustum frustum(vp);

        glDepthMask(GL_TRUE);
        if (cam->clearFlags == "Color") {
            glClearColor(cam->clearColor.r, cam->clearColor.g, cam->clearColor.b, cam->clearColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (cam->clearFlags == "Depth") {
            glClear(GL_DEPTH_BUFFER_BIT);
        } else if (cam->clearFlags != "Nothing") {
            glClear(GL_DEPTH_BUFFER_BIT);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_BLEND);
            glUseProgram(im.skyProg);
            const Mat4 inv = glm::inverse(vp);
            glUniformMatrix4fv(im.skyInv, 1, GL_FALSE, glm::value_ptr(inv));
            glUniform3fv(im.skyCam, 1, glm::value_ptr(camPos));
            glUniform3fv(im.skyTop, 1, glm::value_ptr(Vec3(env.skyTopColor)));
            glUniform3fv(im.skyHorizon, 1, glm::value_ptr(Vec3(env.skyHorizonColor)));
            const Vec3 ground = Vec3(env.fogEnabled ? env.fogColor : env.skyHorizonColor) * 0.8f;
            glUniform3fv(im.skyGround, 1, glm::value_ptr(ground));
            glBindVertexArray(im.emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++stats_.drawCalls;
        }

        // Visible meshes: opaque ones sorted by shading and mesh (fewer state changes),
        // blended ones far to near.
        im.visible.clear();
        im.blended.clear();
        for (const DrawItem& d : im.items) {
            if (!frustum.sees(d.center, d.radius)) {
                ++stats_.meshesCulled;
                continue;
            }
            (d.shade == Shade::Transparent || d.shade == Shade::Additive ? im.blended : im.visible).push_back(&d);
        }
        std::sort(im.visible.begin(), im.visible.end(), [](const DrawItem* a, const DrawItem* b) {
            if (a->shade != b->shade) return a->shade < b->shade;
            return a->gpu < b->gpu;
        });
        std::sort(im.blended.begin(), im.blended.end(), [&camPos](const DrawItem* a, const DrawItem* b) {
            return glm::dot(a->center - camPos, a->center - camPos) > glm::dot(b->center - camPos, b->center - camPos);
        });

        glUseProgram(im.meshProg);
        glUniformMatrix4fv(im.ml.viewProj, 1, GL_FALSE, glm::value_ptr(vp));
        glUniformMatrix4fv(im.ml.shadowMat, 1, GL_FALSE, glm::value_ptr(shadowMat));
        glUniform3fv(im.ml.sunDir, 1, glm::value_ptr(sunDir));
        glUniform3fv(im.ml.sunColor, 1, glm::value_ptr(sunColor));
        glUniform3fv(im.ml.ambient, 1, glm::value_ptr(Vec3(env.ambientColor)));
        glUniform3fv(im.ml.camPos, 1, glm::value_ptr(camPos));
        const Vec3 fog(env.fogStart, env.fogEnd, env.fogEnabled ? 1.f : 0.f);
        glUniform3fv(im.ml.fog, 1, glm::value_ptr(fog));
        glUniform3fv(im.ml.fogColor, 1, glm::value_ptr(Vec3(env.fogColor)));
        glUniform1i(im.ml.tex, 0);
        glUniform1i(im.ml.shadowMap, 1);
        glUniform1f(im.ml.shadowTexel, 1.f / static_cast<float>(im.shadowSize));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, im.shadowTex);
        glActiveTexture(GL_TEXTURE0);

        // The nearest point lights that can reach the view (eight at most).
        std::vector<std::pair<float, const Light*>> near;
        for (const Light* l : points) {
            const Vec3 p = l->transform().position();
            if (!frustum.sees(p, l->range)) continue;
            near.emplace_back(glm::length(p - camPos) - l->range, l);
        }
        std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        const int pc = static_cast<int>(std::min<size_t>(near.size(), 8));
        Vec4 pointPos[8];
        Vec3 pointColor[8];
        for (int i = 0; i < pc; ++i) {
            const Light* l = near[static_cast<size_t>(i)].second;
            pointPos[i] = Vec4(l->transform().position(), l->range);
            pointColor[i] = Vec3(l->color) * l->effectiveIntensity();
        }
        glUniform1i(im.ml.pointCount, pc);
        if (pc > 0) {
            glUniform4fv(im.ml.pointPos, pc, glm::value_ptr(pointPos[0]));
            glUniform3fv(im.ml.pointColor, pc, glm::value_ptr(pointColor[0]));
        }

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_CULL_FACE);

        // Uniform values are only sent when they change: most neighbours share them.
        struct Cache {
            Color color{-1.f}, spec{-1.f};
            Vec4 uvST{-1.f};
            int lit = -1, shadows = -1;
            GLuint tex = ~0u, vao = ~0u;
            int blend = -1;
        } cache;
        Resources* res = world_.service<Resources>();
        auto drawOne = [&](const DrawItem& d) {
            MeshRenderer& r = *d.renderer;
            const int blend = d.shade == Shade::Additive ? 2 : d.shade == Shade::Transparent ? 1 : 0;
            if (blend != cache.blend) {
                cache.blend = blend;
                if (blend == 0) {
                    glDisable(GL_BLEND);
                    glDepthMask(GL_TRUE);
                } else {
                    glEnable(GL_BLEND);
                    glDepthMask(GL_FALSE);
                    if (blend == 2)
                        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                    else
                        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                }
            }
            const int lit = d.shade == Shade::Lit || d.shade == Shade::Transparent ? 1 : 0;
            if (lit != cache.lit) glUniform1i(im.ml.lit, cache.lit = lit);
            const int sh = shadows && r.receiveShadows && lit ? 1 : 0;
            if (sh != cache.shadows) glUniform1i(im.ml.shadows, cache.shadows = sh);
            if (r.color != cache.color) glUniform4fv(im.ml.color, 1, glm::value_ptr(cache.color = r.color));
            if (r.specColor != cache.spec) glUniform4fv(im.ml.specColor, 1, glm::value_ptr(cache.spec = r.specColor));
            const Vec4 uvST(r.textureScale, r.textureOffset);
            if (uvST != cache.uvST) glUniform4fv(im.ml.uvST, 1, glm::value_ptr(cache.uvST = uvST));
            GLuint tex = im.whiteTex;
            if (!r.texture.empty() && res) tex = im.texture(res->texture(r.texture.path));
            if (tex != cache.tex) glBindTexture(GL_TEXTURE_2D, cache.tex = tex);
            glUniformMatrix4fv(im.ml.model, 1, GL_FALSE, glm::value_ptr(d.model));
            const glm::mat3 nm = glm::inverseTranspose(glm::mat3(d.model));
            glUniformMatrix3fv(im.ml.normalMat, 1, GL_FALSE, glm::value_ptr(nm));
            if (wire) {
                GpuMesh& g = const_cast<GpuMesh&>(*d.gpu);
                MeshHandle m = g.owner.lock();
                if (!m) return;
                im.ensureLines(g, *m);
                if (g.lineVao != cache.vao) glBindVertexArray(cache.vao = g.lineVao);
                glDrawElements(GL_LINES, g.lineCount, GL_UNSIGNED_INT, nullptr);
            } else {
                if (d.gpu->vao != cache.vao) glBindVertexArray(cache.vao = d.gpu->vao);
                glDrawElements(GL_TRIANGLES, d.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
            }
            ++stats_.drawCalls;
            ++stats_.meshesDrawn;
            stats_.triangles += d.triangles;
        };
        for (const DrawItem* d : im.visible) drawOne(*d);
        // The sea is opaque: after the solid meshes (they hide most of what lies under
        // it), before anything blended that may float over it.
        if (const OceanSurface* sea = world_.findComponent<OceanSurface>(); sea && sea->isLive()) {
            OceanView ov;
            ov.viewProj = vp;
            ov.camPos = camPos;
            ov.sunDir = sunDir;
            ov.sunColor = sunColor;
            ov.ambient = Vec3(env.ambientColor);
            ov.sky = Vec3(env.skyHorizonColor);
            ov.fog = fog;
            ov.fogColor = Vec3(env.fogColor);
            ov.time = world_.gameTime();
            ov.wireframe = wire;
            stats_.triangles += im.ocean.draw(*sea, ov);
            ++stats_.drawCalls;
            glUseProgram(im.meshProg);
            cache.vao = ~0u;
        }
        for (const DrawItem* d : im.blended) drawOne(*d);

        // Particles: one buffer per blend mode, camera-facing quads built on the CPU.
        const Mat4 invView = glm::inverse(view);
        const Vec3 right = Vec3(invView[0]), up = Vec3(invView[1]);
        for (int additive = 0; additive < 2; ++additive) {
            im.particleVerts.clear();
            for (ParticleEmitter* e : emitters) {
                if (e->additive != (additive == 1)) continue;
                for (const Particle& p : e->particles()) {
                    const Vec3 c = e->worldPosition(p);
                    const float s = e->sizeAt(p);
                    if (!frustum.sees(c, s)) continue;
                    const Color col = e->colorAt(p);
                    const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
                    for (const Vec2& k : corners) im.particleVerts.push_back({c, k, s, col});
                }
            }
            if (im.particleVerts.empty()) continue;
            const size_t quads = im.particleVerts.size() / 4;
            stats_.particles += static_cast<int>(quads);
            glBindVertexArray(im.particleVao);
            im.ensureQuadIndices(im.particleIbo, quads, im.particleCapacity);
            glBindBuffer(GL_ARRAY_BUFFER, im.particleVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(im.particleVerts.size() * sizeof(ParticleVertex)),
                         im.particleVerts.data(), GL_STREAM_DRAW);
            glUseProgram(im.particleProg);
            glUniformMatrix4fv(im.pViewProj, 1, GL_FALSE, glm::value_ptr(vp));
            glUniform3fv(im.pRight, 1, glm::value_ptr(right));
            glUniform3fv(im.pUp, 1, glm::value_ptr(up));
            glUniform3fv(im.pCam, 1, glm::value_ptr(camPos));
            glUniform3fv(im.pFog, 1, glm::value_ptr(fog));
            glUniform3fv(im.pFogColor, 1, glm::value_ptr(Vec3(env.fogColor)));
            glUniform1i(im.pAdditive, additive);
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            if (additive)
                glBlendFunc(GL_ONE, GL_ONE);
            else
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
            ++stats_.drawCalls;
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glBindVertexArray(0);
        world_.forEachLiveScript(camObj, [cam](Script& s) { s.onAfterRender(*cam); });
    }
}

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
        if (!(x1 > x0 && y1 > y0)) continue;
        const float cx0 = std::max({q.clip.x, 0.f}), cy0 = std::max({q.clip.y, 0.f});
        const float cx1 = std::min(q.clip.x + q.clip.z, static_cast<float>(screen.width));
        const float cy1 = std::min(q.clip.y + q.clip.w, static_cast<float>(screen.height));
        const float nx0 = std::max(x0, cx0), ny0 = std::max(y0, cy0), nx1 = std::min(x1, cx1), ny1 = std::min(y1, cy1);
        if (nx1 <= nx0 || ny1 <= ny0) continue;
        auto u = [&](float x) { return q.uv.x + (q.uv.z - q.uv.x) * (x - x0) / (x1 - x0); };
        auto v = [&](float y) { return q.uv.y + (q.uv.w - q.uv.y) * (y - y0) / (y1 - y0); };
        const float u0 = u(nx0), u1 = u(nx1), v0 = v(ny0), v1 = v(ny1);
        const float mode = q.atlas ? 2.f : q.texture ? 1.f : 0.f;
        const GLuint t = q.texture ? im.texture(q.texture) : 0;
        const GLuint a = q.atlas ? im.atlas(q.atlas) : 0;
        // A solid fill (or a quad that needs only one of the two images) fits any batch.
        if (batches.empty() || (t && batches.back().tex && t != batches.back().tex) ||
            (a && batches.back().atlas && a != batches.back().atlas)) {
            batches.push_back({im.guiVerts.size() / 4, 0, t, a});
        }
        Batch& b = batches.back();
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
        im.ensureQuadIndices(im.guiIbo, quads, im.guiCapacity);
        glBindBuffer(GL_ARRAY_BUFFER, im.guiVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(im.guiVerts.size() * sizeof(GuiVertex)),
                     im.guiVerts.data(), GL_STREAM_DRAW);
    }
    for (const Batch& b : batches) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, b.atlas ? b.atlas : im.whiteTex);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, b.tex ? b.tex : im.whiteTex);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(b.first * 6 * sizeof(uint32_t)));
        ++stats_.guiBatches;
    }
    stats_.guiQuads = static_cast<int>(quads);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

bool Renderer::captureOcean(const OceanSurface& ocean, const Vec3& camPos, double time, std::vector<Vec3>& out) {
    return ok() && impl_->ocean.capture(ocean, camPos, time, out);
}

bool Renderer::readPixels(int& width, int& height, std::vector<uint8_t>& rgba) const {
    const Screen screen = world_.screen();
    width = screen.width;
    height = screen.height;
    if (width <= 0 || height <= 0) return false;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (glGetError() != GL_NO_ERROR) return false;
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(raw.data() + static_cast<size_t>(height - 1 - y) * row, row,
                    rgba.data() + static_cast<size_t>(y) * row);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window is opaque
    return true;
}

}  // namespace platform
