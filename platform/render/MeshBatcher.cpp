#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBatcherPrivate.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShaderSourcesPrivate.h"
#include "platform/world/Object.h"
#include "platform/world/World.h"

namespace platform {

namespace {

constexpr int kRecord = 4;           // vectors of one node record
constexpr GLuint kRecordAttrib = 5;  // the first of the per-instance record attributes
constexpr int kNodeByNodeFrom =
    16;  // copies of a model from which its nodes are drawn on their own

// The record attributes of the bound vertex array, one record per instance (pointed at a
// draw's records before it is drawn).
void recordAttribs(GLuint buffer) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (GLuint i = 0; i < kRecord; ++i) {
        gl::floatAttrib(kRecordAttrib + i, 4, kRecord * 16, i * 16);
        glVertexAttribDivisor(kRecordAttrib + i, 1);
    }
}
constexpr float kCoarseBelowPixels = 24.f;
constexpr float kNearReach =
    2.f;  // metres beyond a bounding sphere the near plane may still cut it
// A GL that rasterises beside the caller (threads of a software rasteriser, a desktop GPU)
// starts on what it has been handed: the opaque pass hands it over in parts of about this
// many triangles, so that drawing them overlaps with the preparing of the rest. Not on GLES:
// a tiling GPU would store and reload its tiles at each part. A landscape tile or two a
// part: its pixels are most of a view's shading.
constexpr long kHandOverTriangles = 4000;
const std::string kCoarseSuffix = "\n(coarse)";  // no resource path holds a line break

struct BatchVertex {
    MeshVertex v;
    float node;
};

std::atomic<unsigned> gEpochs{1};

// Adds the time of a scope to a total (the preparing side of the frame).
struct Stopwatch {
    double& total;
    std::chrono::steady_clock::time_point t0 = std::chrono::steady_clock::now();
    explicit Stopwatch(double& t) : total(t) {}
    ~Stopwatch() {
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
};

constexpr size_t kLookAhead = 4;
template <class T>
void prefetchAll(const T* p) {
    for (size_t at = 0; at < sizeof(T); at += 64)
        __builtin_prefetch(reinterpret_cast<const char*>(p) + at);
}

int compare4(const Vec4& a, const Vec4& b) {
    return std::memcmp(&a, &b, sizeof(Vec4));
}

// How a face that turns towards the eye (wound anticlockwise about its outward normal)
// comes out on the screen of this view: three points of the screen, anticlockwise, taken
// back into the world, tell whether that view keeps or mirrors the turn.
GLenum frontFace(const Mat4& viewProj) {
    const Mat4 inv = glm::inverse(viewProj);
    auto back = [&inv](float x, float y, float z) {
        const Vec4 p = inv * Vec4(x, y, z, 1.f);
        return Vec3(p) / p.w;
    };
    const Vec3 a = back(0.f, 0.f, 0.5f), b = back(0.5f, 0.f, 0.5f), c = back(0.f, 0.5f, 0.5f);
    const Vec3 eyeSide = back(0.f, 0.f, -1.f) - a;  // towards the eye, from the near plane
    return glm::dot(glm::cross(b - a, c - a), eyeSide) > 0.f ? GL_CCW : GL_CW;
}

}  // namespace

MeshBatcher::Shade MeshBatcher::classify(const std::string& name) {
    // The two looks of the hangar's warning lights, by their full names: a dim lit glass
    // (blended) and a glow (added). Their names both say "Particles", so they are told
    // apart here before the rule by parts of a name.
    if (name == "Mobile/Particles/VertexLit Blended") return Transparent;
    if (name == "Mobile/Particles/Additive") return Additive;
    auto has = [&](const char* s) { return name.find(s) != std::string::npos; };
    if (has("Additive") || has("Particles")) return Additive;
    if (has("Transparent") || has("Blended") || has("Alpha")) return Transparent;
    if (has("Unlit")) return Unlit;
    return Lit;
}

bool MeshBatcher::build(std::string& error,
                        std::function<GLuint(MeshRenderer&, std::shared_ptr<void>&)> texture,
                        GLuint whiteTex) {
    texture_ = std::move(texture);
    whiteTex_ = whiteTex;
    epoch_ = gEpochs++;
    GLint blockBytes = 16384, align = 256;
    glGetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &blockBytes);
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &align);
    blockVec4s_ = std::clamp(blockBytes / 16, 256, 4096);
    alignVec4s_ = std::max(1, (align + 15) / 16);
    for (int way = 0; way < 2; ++way) {
        slotCommon_[way] = "#define PER_INSTANCE " + std::to_string(way) + "\n#define SLOT_VEC4S " +
                           std::to_string(blockVec4s_) + "\n" + shaders::kSlotBlock;
        GLuint& prog = depthProg_[way];
        prog = gl::linkProgram(shaders::kBatchDepthVertex, shaders::kDepthFragment, error,
                               slotCommon_[way].c_str());
        if (!prog) return false;
        du_[way].locate(prog);
        dNodeCount_[way] = glGetUniformLocation(prog, "uNodeCount");
        const GLuint block = glGetUniformBlockIndex(prog, "Slots");
        if (block != GL_INVALID_INDEX) glUniformBlockBinding(prog, block, 0);
    }
    // Both ends of the range of looks are built now (in both ways of reading records), so
    // that a shader fault shows at start-up rather than in the middle of a mission; the
    // rest when first drawn.
    looks_.assign(static_cast<size_t>(2 * kLookWays), Look{});
    warmed_.assign(looks_.size() * 3, 0);
    warmedGroups_ = 0;
    const int plainest = 0, fullest = 15 | (1 << 4) | (2 << 6), cornerFog = 15 | (2 << 4);
    for (int way = 0; way < 2; ++way)
        for (int key : {plainest, fullest, cornerFog}) {
            const int k = key + way * kLookWays;
            if (!buildLook(looks_[static_cast<size_t>(k)], k, error)) return false;
        }
    glGenBuffers(1, &slotBuffer_);
    return true;
}

MeshBatcher::Look* MeshBatcher::look(bool lit, bool shadows, bool spec, bool tex, int fog,
                                     int points, bool perInstance) {
    // Without lighting the shadow, specular and point-light terms are not computed at all.
    if (!lit) shadows = spec = false, points = 0;
    const int key = ((lit ? 1 : 0) | (shadows ? 2 : 0) | (spec ? 4 : 0) | (tex ? 8 : 0) |
                     (std::clamp(fog, 0, 2) << 4) | ((points > 1 ? 2 : points) << 6)) +
                    (perInstance ? kLookWays : 0);
    if (static_cast<size_t>(key) >= looks_.size()) return nullptr;
    Look& l = looks_[static_cast<size_t>(key)];
    if (!l.prog && !l.failed) {
        std::string error;
        ++built_;
        if (!buildLook(l, key, error)) {
            l.failed = true;
            logError(error);
        }
    }
    return l.prog ? &l : nullptr;
}

bool MeshBatcher::buildLook(Look& l, int key, std::string& error) {
    const int way = key >= kLookWays ? 1 : 0;
    key %= kLookWays;
    const std::string fragment =
        "#define LIT " + std::to_string(key & 1) + "\n#define SHADOWS " +
        std::to_string((key >> 1) & 1) + "\n#define SPEC " + std::to_string((key >> 2) & 1) +
        "\n#define TEX " + std::to_string((key >> 3) & 1) + "\n#define FOG " +
        std::to_string((key >> 4) & 3) + "\n#define POINT_LIGHTS " +
        std::to_string(key >> 6 == 2 ? kMaxPointLights : key >> 6) + "\n" + shaders::kBatchFragment;
    l.prog =
        gl::linkProgram(shaders::kBatchVertex, fragment.c_str(), error, slotCommon_[way].c_str());
    if (!l.prog) return false;
    l.u.locate(l.prog);
    l.nodeCount = glGetUniformLocation(l.prog, "uNodeCount");
    const GLuint block = glGetUniformBlockIndex(l.prog, "Slots");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(l.prog, block, 0);
    return true;
}

void MeshBatcher::releaseGpu(Combined& c) {
    if (c.vao) glDeleteVertexArrays(1, &c.vao);
    if (c.vbo) glDeleteBuffers(1, &c.vbo);
    if (c.ibo) glDeleteBuffers(1, &c.ibo);
    if (c.lineVao) glDeleteVertexArrays(1, &c.lineVao);
    if (c.lineIbo) glDeleteBuffers(1, &c.lineIbo);
    if (c.depthVao) glDeleteVertexArrays(1, &c.depthVao);
    if (c.depthVbo) glDeleteBuffers(1, &c.depthVbo);
    if (c.depthIbo) glDeleteBuffers(1, &c.depthIbo);
    if (c.groundVao) glDeleteVertexArrays(1, &c.groundVao);
    if (c.groundIbo) glDeleteBuffers(1, &c.groundIbo);
    c.vao = c.vbo = c.ibo = c.lineVao = c.lineIbo = c.depthVao = c.depthVbo = c.depthIbo = 0;
    c.groundVao = c.groundIbo = 0;
    c.groundCount = 0;
    c.dirty = true;
}

void MeshBatcher::destroy() {
    for (auto& [k, c] : models_) releaseGpu(*c);
    for (auto& [k, c] : singles_) releaseGpu(*c);
    models_.clear();
    singles_.clear();
    for (Look& l : looks_)
        if (l.prog) glDeleteProgram(l.prog);
    looks_.clear();
    for (GLuint& p : depthProg_) {
        if (p) glDeleteProgram(p);
        p = 0;
    }
    if (slotBuffer_) glDeleteBuffers(1, &slotBuffer_);
    slotBuffer_ = 0;
}

void MeshBatcher::sceneClearing() {
    items_.clear();
    edges_.clear();
    groupIds_.clear();
    groups_.clear();
    warmedGroups_ = 0;
    // Models stay uploaded (the next scene mostly shows the same ones); meshes from code
    // that nothing holds any more go. Renderers' notes may point at them: a new epoch
    // makes every renderer resolve again.
    for (auto it = singles_.begin(); it != singles_.end();) {
        if (it->second->nodes.front().use_count() == 1) {
            releaseGpu(*it->second);
            it = singles_.erase(it);
        } else {
            ++it;
        }
    }
    epoch_ = gEpochs++;
}

MeshBatcher::Combined* MeshBatcher::modelMesh(const std::string& path, const MeshHandle& node,
                                              int& index, bool closed) {
    std::unique_ptr<Combined>& c = models_[path];
    if (!c) {
        c = std::make_unique<Combined>();
        c->id = nextMeshId_++;
    }
    auto it = c->index.find(node.get());
    if (it == c->index.end()) {
        // A node seen for the first time: the combined mesh grows by it.
        it = c->index.emplace(node.get(), static_cast<int>(c->nodes.size())).first;
        c->ground = (c->nodes.empty() || c->ground) && node->ground;
        c->nodes.push_back(node);
        c->closed = c->closed && closed;
        c->dirty = true;
    }
    index = it->second;
    return c.get();
}

MeshBatcher::Combined* MeshBatcher::singleMesh(const MeshHandle& mesh, const Combined* source) {
    std::unique_ptr<Combined>& c = singles_[mesh.get()];
    if (!c) {
        c = std::make_unique<Combined>();
        c->id = nextMeshId_++;
        // A coarse copy is drawn only where it is a few pixels across; the slivers its
        // merging left out are far below one of them, so it counts as closed as its source.
        c->closed = source ? source->closed : mesh->closedSurface();
        c->ground = mesh->ground;
        c->nodes.push_back(mesh);
        c->index.emplace(mesh.get(), 0);
    }
    return c.get();
}

void MeshBatcher::resolve(MeshRenderer& r, const MeshHandle& mesh) {
    MeshRenderer::DrawCache& d = r.drawCache;
    if (d.renderer != this || d.epoch != epoch_) {
        d = MeshRenderer::DrawCache{};
        d.renderer = this;
        d.epoch = epoch_;
        d.shader = r.shader;
        d.shade = classify(r.shader);
        d.textureId = 0;
        d.texture = r.texture.path;
        d.textureId = r.texture.empty() ? whiteTex_ : texture_(r, d.textureKeep);
    }
    if (d.mesh != mesh.get()) {
        d.mesh = mesh.get();
        Combined* single = singleMesh(mesh);
        d.single = single;
        if (r.meshFromModel()) {
            d.batch = modelMesh(r.model.path, mesh, d.node, single->closed);
        } else {
            d.batch = single;
            d.node = 0;
        }
        d.coarseBatch = d.coarseSingle = nullptr;
        d.coarseNode = 0;
        if (const MeshHandle& coarse = mesh->coarse) {
            // The coarse copies of a model's nodes make a combined mesh of their own.
            Combined* coarseSingle = singleMesh(coarse, single);
            d.coarseSingle = coarseSingle;
            d.coarseBatch = r.meshFromModel() ? modelMesh(r.model.path + kCoarseSuffix, coarse,
                                                          d.coarseNode, coarseSingle->closed)
                                              : coarseSingle;
        }
    }
    // A changed name is noticed by one comparison and looked up once.
    if (d.shader != r.shader) {
        d.shader = r.shader;
        d.shade = classify(r.shader);
    }
    if (d.texture != r.texture.path) {
        d.texture = r.texture.path;
        d.textureKeep.reset();
        d.textureId = r.texture.empty() ? whiteTex_ : texture_(r, d.textureKeep);
    }
}

bool MeshBatcher::Group::operator==(const Group& o) const {
    return batch == o.batch && tex == o.tex && shade == o.shade &&
           receiveShadows == o.receiveShadows && cull == o.cull && compare4(spec, o.spec) == 0 &&
           compare4(uvST, o.uvST) == 0;
}

size_t MeshBatcher::GroupHash::operator()(const Group& g) const {
    size_t h = std::hash<const void*>()(g.batch) ^ (static_cast<size_t>(g.tex) << 8) ^
               (static_cast<size_t>(g.shade) << 4) ^ static_cast<size_t>(g.receiveShadows) ^
               (static_cast<size_t>(g.cull) << 1);
    const float* f = &g.spec.x;
    for (int i = 0; i < 4; ++i) h = h * 31 + std::hash<float>()(f[i]);
    f = &g.uvST.x;
    for (int i = 0; i < 4; ++i) h = h * 31 + std::hash<float>()(f[i]);
    return h;
}

int MeshBatcher::groupOf(const Item& it, int cached) {
    const Group g{it.batch, it.tex, it.spec, it.uvST, it.shade, it.receiveShadows, it.cull};
    // Most frames nothing changed: one comparison with what the renderer had last time.
    if (cached >= 0 && static_cast<size_t>(cached) < groups_.size() &&
        groups_[static_cast<size_t>(cached)] == g)
        return cached;
    auto [pos, fresh] = groupIds_.emplace(g, static_cast<int>(groups_.size()));
    if (fresh) groups_.push_back(g);
    return pos->second;
}

template <class Key>
void MeshBatcher::bucket(std::vector<uint32_t>& order, size_t keys, Key key) {
    counts_.assign(keys + 1, 0);
    for (uint32_t i : order) ++counts_[static_cast<size_t>(key(items_[i])) + 1];
    for (size_t k = 1; k <= keys; ++k) counts_[k] += counts_[k - 1];
    sorted_.resize(order.size());
    for (uint32_t i : order) sorted_[counts_[static_cast<size_t>(key(items_[i]))]++] = i;
    order.swap(sorted_);
}

void MeshBatcher::gather(World& world) {
    Stopwatch watch(prepare_);
    // Detail is chosen once a frame for the main camera (the shadow map follows it too):
    // a mesh whose bounding sphere would be less than kCoarseBelowPixels in radius on the
    // screen is drawn by its coarse copy.
    float pixelsPerRadianAtOne = 0.f;  // projected radius in pixels = radius * this / distance
    Vec3 eye(0.f);
    if (const Camera* cam = Camera::main(world); cam && detail_) {
        const float tanHalf =
            std::tan(glm::radians(std::clamp(cam->fieldOfView, 1.f, 179.f)) * 0.5f);
        pixelsPerRadianAtOne = 0.5f * static_cast<float>(world.screen().height) / tanHalf;
        eye = cam->transform().position();
    }
    // Materials that change every frame (a scrolling texture) leave old groups behind:
    // start the numbering afresh before they pile up. A renderer's remembered group is
    // only a hint, checked against the group's values.
    if (groups_.size() > 4 * items_.size() + 256) {
        groupIds_.clear();
        groups_.clear();
        warmedGroups_ = 0;
    }
    items_.clear();
    // The renderers lie all over the heap: each (and then its transform) is asked for a
    // few places ahead of its turn, so that the walk does not wait on memory one renderer
    // at a time.
    renderers_.clear();
    for (MeshRenderer* r : world.components<MeshRenderer>()) renderers_.push_back(r);
    const size_t n = renderers_.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + 2 * kLookAhead < n) prefetchAll(renderers_[i + 2 * kLookAhead]);
        if (i + kLookAhead < n) prefetchAll(&renderers_[i + kLookAhead]->transform());
        MeshRenderer* r = renderers_[i];
        if (!r->isLive() || r->isRemoved()) continue;
        const MeshHandle& mesh = r->mesh();  // no count kept: the renderer holds it
        if (!mesh || mesh->indices.empty()) continue;
        resolve(*r, mesh);
        const MeshRenderer::DrawCache& d = r->drawCache;
        Item it;
        it.r = r;
        it.model = r->transform().localToWorldMatrix();
        it.center = Vec3(it.model * Vec4(mesh->boundsCenter(), 1.f));
        const float sx = glm::length(Vec3(it.model[0])), sy = glm::length(Vec3(it.model[1])),
                    sz = glm::length(Vec3(it.model[2]));
        it.radius = mesh->boundsRadius() * std::max(sx, std::max(sy, sz));
        it.batch = static_cast<Combined*>(d.batch);
        it.single = static_cast<Combined*>(d.single);
        it.node = d.node;
        it.triangles = static_cast<long>(mesh->triangleCount());
        if (d.coarseBatch && pixelsPerRadianAtOne > 0.f) {
            const Vec3 to = it.center - eye;
            const float px = it.radius * pixelsPerRadianAtOne;
            if (px * px < kCoarseBelowPixels * kCoarseBelowPixels * glm::dot(to, to)) {
                it.batch = static_cast<Combined*>(d.coarseBatch);
                it.single = static_cast<Combined*>(d.coarseSingle);
                it.node = d.coarseNode;
                it.triangles = static_cast<long>(mesh->coarse->triangleCount());
            }
        }
        it.tex = d.textureId;
        it.spec = r->specColor;
        it.uvST = Vec4(r->textureScale, r->textureOffset);
        it.dist2 = 0.f;
        it.shade = static_cast<uint8_t>(d.shade);
        it.castShadows = r->castShadows;
        it.receiveShadows = r->receiveShadows;
        // A mirroring matrix turns the faces' winding round: such copies draw every face.
        it.mirrored =
            glm::dot(glm::cross(Vec3(it.model[0]), Vec3(it.model[1])), Vec3(it.model[2])) <= 0.f;
        it.cull = it.batch->closed && !it.mirrored;
        it.group = r->drawCache.group = groupOf(it, d.group);
        it.reach = 0;
        items_.push_back(it);
    }
}

namespace {

// Equal vertices (every attribute the same) stored once: faces of one plane share their
// corners again, and the GL's vertex cache shades each corner once instead of per face.
template <class V>
struct Dedup {
    struct Hash {
        size_t operator()(const V& v) const {
            const auto* b = reinterpret_cast<const unsigned char*>(&v);
            uint64_t h = 1469598103934665603ull;  // 64-bit FNV-1a on every target
            for (size_t i = 0; i < sizeof(V); ++i) h = (h ^ b[i]) * 1099511628211ull;
            return static_cast<size_t>(h);
        }
    };
    struct Eq {
        bool operator()(const V& a, const V& b) const {
            return std::memcmp(&a, &b, sizeof(V)) == 0;
        }
    };
    std::unordered_map<V, uint32_t, Hash, Eq> seen;
    std::vector<V> out;
    uint32_t add(const V& v) {
        auto [it, fresh] = seen.emplace(v, static_cast<uint32_t>(out.size()));
        if (fresh) out.push_back(v);
        return it->second;
    }
};

struct DepthVertex {
    Vec3 position;
    float node;
};

}  // namespace

void MeshBatcher::upload(Combined& c) {
    if (!c.dirty) return;
    releaseGpu(c);
    c.dirty = false;
    Dedup<BatchVertex> full;
    Dedup<DepthVertex> depth;
    std::vector<uint32_t> depthIndices;
    c.indices.clear();
    for (size_t n = 0; n < c.nodes.size(); ++n) {
        const Mesh& m = *c.nodes[n];
        for (uint32_t i : m.indices) {
            if (i >= m.vertices.size()) continue;
            BatchVertex v{};  // zeroed padding: compared byte by byte
            v.v = m.vertices[i];
            v.node = static_cast<float>(n);
            c.indices.push_back(full.add(v));
            DepthVertex d{};
            d.position = m.vertices[i].position;
            d.node = v.node;
            depthIndices.push_back(depth.add(d));
        }
    }
    auto buffers = [](GLuint& vao, GLuint& vbo, GLuint& ibo, const void* verts, size_t vbytes,
                      const std::vector<uint32_t>& idx) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), verts, GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                     GL_STATIC_DRAW);
    };
    buffers(c.vao, c.vbo, c.ibo, full.out.data(), full.out.size() * sizeof(BatchVertex), c.indices);
    gl::meshVertexLayout(sizeof(BatchVertex));
    gl::floatAttrib(4, 1, sizeof(BatchVertex), offsetof(BatchVertex, node));
    buffers(c.depthVao, c.depthVbo, c.depthIbo, depth.out.data(),
            depth.out.size() * sizeof(DepthVertex), depthIndices);
    c.faceNormals.clear();
    c.depthIndices.clear();
    if (c.ground) {
        for (size_t t = 0; t + 2 < depthIndices.size(); t += 3) {
            const Vec3& a = depth.out[depthIndices[t]].position;
            c.faceNormals.push_back(glm::cross(depth.out[depthIndices[t + 1]].position - a,
                                               depth.out[depthIndices[t + 2]].position - a));
        }
        c.depthIndices = std::move(depthIndices);
    }
    gl::floatAttrib(0, 3, sizeof(DepthVertex), offsetof(DepthVertex, position));
    gl::floatAttrib(4, 1, sizeof(DepthVertex), offsetof(DepthVertex, node));
    if (perInstance(c)) {
        recordAttribs(slotBuffer_);
        glBindVertexArray(c.vao);
        recordAttribs(slotBuffer_);
    }
    glBindVertexArray(0);
    c.indexCount = static_cast<GLsizei>(c.indices.size());
}

void MeshBatcher::ensureGroundFaces(Combined& c, const Vec3& sun) {
    if (c.groundVao && glm::dot(c.groundSun, sun) > 0.99999f) return;
    c.groundSun = sun;
    // A little past edge-on too: the GL's own culling still leaves out what it sees lit.
    std::vector<uint32_t> keep;
    for (size_t t = 0; t < c.faceNormals.size(); ++t) {
        const Vec3& n = c.faceNormals[t];
        if (glm::dot(n, sun) < 0.01f * glm::length(n))
            keep.insert(keep.end(), c.depthIndices.begin() + static_cast<long>(3 * t),
                        c.depthIndices.begin() + static_cast<long>(3 * t + 3));
    }
    if (!c.groundVao) {
        glGenVertexArrays(1, &c.groundVao);
        glGenBuffers(1, &c.groundIbo);
        glBindVertexArray(c.groundVao);
        glBindBuffer(GL_ARRAY_BUFFER, c.depthVbo);
        gl::floatAttrib(0, 3, sizeof(DepthVertex), offsetof(DepthVertex, position));
        gl::floatAttrib(4, 1, sizeof(DepthVertex), offsetof(DepthVertex, node));
        if (perInstance(c)) recordAttribs(slotBuffer_);
    } else {
        glBindVertexArray(c.groundVao);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, c.groundIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(keep.size() * sizeof(uint32_t)),
                 keep.data(), GL_STATIC_DRAW);
    c.groundCount = static_cast<GLsizei>(keep.size());
}

void MeshBatcher::ensureLines(Combined& c) {
    if (c.lineVao) return;
    glGenVertexArrays(1, &c.lineVao);
    glBindVertexArray(c.lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, c.vbo);
    c.lineIbo = gl::lineIndexBuffer(c.indices, c.lineCount);
    gl::meshVertexLayout(sizeof(BatchVertex));
    gl::floatAttrib(4, 1, sizeof(BatchVertex), offsetof(BatchVertex, node));
    if (perInstance(c)) recordAttribs(slotBuffer_);
    glBindVertexArray(0);
}

void MeshBatcher::pointRecords(int firstVec4) {
    glBindBuffer(GL_ARRAY_BUFFER, slotBuffer_);
    for (GLuint i = 0; i < kRecord; ++i)
        glVertexAttribPointer(
            kRecordAttrib + i, 4, GL_FLOAT, GL_FALSE, kRecord * 16,
            reinterpret_cast<void*>(static_cast<size_t>(firstVec4 + static_cast<int>(i)) * 16));
}

void MeshBatcher::bindRecords(const Run& r, bool instanced, GLint nodeCountAt) {
    // Per-instance records come in as vertex attributes; a model's nodes read theirs from
    // the uniform block, as many as the run has.
    if (instanced) {
        pointRecords(r.firstVec4);
        return;
    }
    glBindBufferRange(GL_UNIFORM_BUFFER, 0, slotBuffer_, static_cast<GLintptr>(r.firstVec4) * 16,
                      static_cast<GLsizeiptr>(blockVec4s_) * 16);
    glUniform1i(nodeCountAt, r.nodeCount);
}

void MeshBatcher::layOutRun(const uint32_t* first, const uint32_t* last, Combined* mesh,
                            bool byModel) {
    const int k = byModel ? static_cast<int>(mesh->nodes.size()) : 1;
    // Copies of a model share a draw node by node: the n-th visible hull and the n-th
    // visible turret make up one instance, whichever objects they belong to; a node
    // with fewer copies leaves zero records behind.
    nodeFill_.assign(static_cast<size_t>(k), 0);
    int instances = 0;
    for (const uint32_t* p = first; p != last; ++p) {
        const int node = byModel ? items_[*p].node : 0;
        instances = std::max(instances, ++nodeFill_[static_cast<size_t>(node)]);
    }
    // A draw holds what one slot block holds; more copies take more draws.
    const int perDraw = std::max(1, blockVec4s_ / (k * kRecord));
    std::fill(nodeFill_.begin(), nodeFill_.end(), 0);
    const size_t runStart = runs_.size();
    for (int done = 0; done < instances; done += perDraw) {
        const int n = std::min(perDraw, instances - done);
        size_t at = (slotData_.size() + static_cast<size_t>(alignVec4s_) - 1) /
                    static_cast<size_t>(alignVec4s_) * static_cast<size_t>(alignVec4s_);
        runs_.push_back({mesh, static_cast<int>(at), n, k, &items_[*first], 0, 0});
        slotData_.resize(at + static_cast<size_t>(n * k * kRecord), Vec4(0.f));
    }
    for (const uint32_t* p = first; p != last; ++p) {
        const Item& it = items_[*p];
        const int node = byModel ? it.node : 0;
        const int copy = nodeFill_[static_cast<size_t>(node)]++;
        Run& run = runs_[runStart + static_cast<size_t>(copy / perDraw)];
        Vec4* rec = &slotData_[static_cast<size_t>(run.firstVec4 +
                                                   ((copy % perDraw) * k + node) * kRecord)];
        for (int row = 0; row < 3; ++row)
            rec[row] = Vec4(it.model[0][row], it.model[1][row], it.model[2][row], it.model[3][row]);
        rec[3] = it.r->color;
        ++run.items;
        run.triangles += it.triangles;
    }
}

void MeshBatcher::layOut(std::vector<uint32_t>& order, bool byModel, bool material) {
    {
        Stopwatch watch(prepare_);
        runs_.clear();
        slotData_.clear();
        auto sameMaterial = [](const Item& a, const Item& b) {
            return a.shade == b.shade && a.tex == b.tex && a.receiveShadows == b.receiveShadows &&
                   a.cull == b.cull && a.reach == b.reach && compare4(a.spec, b.spec) == 0 &&
                   compare4(a.uvST, b.uvST) == 0;
        };
        size_t i = 0;
        while (i < order.size()) {
            const Item& first = items_[order[i]];
            Combined* mesh = byModel ? first.batch : first.single;
            size_t j = i + 1;
            while (j < order.size()) {
                const Item& b = items_[order[j]];
                if ((byModel ? b.batch : b.single) != mesh || (material && !sameMaterial(first, b)))
                    break;
                ++j;
            }
            bool combined = byModel && mesh->nodes.size() > 1;
            if (combined) {
                // A combined mesh shades every vertex of every node for each copy, even
                // where a node's record is empty: where that would be much more than the
                // nodes that are there (a terrain's tiles out of view, the far copies of a
                // model drawn coarse but for a part), its nodes are drawn on their own.
                nodeFill_.assign(mesh->nodes.size(), 0);
                int instances = 0;
                long present = 0;
                for (size_t n = i; n < j; ++n) {
                    const Item& it = items_[order[n]];
                    instances = std::max(instances, ++nodeFill_[static_cast<size_t>(it.node)]);
                    present += it.triangles;
                }
                long all = 0;
                for (const MeshHandle& node : mesh->nodes)
                    all += static_cast<long>(node->triangleCount());
                // Many copies draw node by node: each node's copies then read their records
                // once per copy (see kSlotBlock), which is worth more than the few draws.
                combined = static_cast<long>(instances) * all * 4 <= present * 5 &&
                           static_cast<int>(mesh->nodes.size()) * kRecord <= blockVec4s_ &&
                           instances < kNodeByNodeFrom;
            }
            if (combined) {
                layOutRun(&order[i], &order[0] + j, mesh, true);
            } else if (byModel) {
                std::sort(order.begin() + static_cast<long>(i),
                          order.begin() + static_cast<long>(j), [this](uint32_t a, uint32_t b) {
                              if (items_[a].single != items_[b].single)
                                  return items_[a].single < items_[b].single;
                              return a < b;
                          });
                size_t a = i;
                while (a < j) {
                    size_t b = a + 1;
                    while (b < j && items_[order[b]].single == items_[order[a]].single) ++b;
                    layOutRun(&order[a], &order[0] + b, items_[order[a]].single, false);
                    a = b;
                }
            } else {
                layOutRun(&order[i], &order[0] + j, mesh, false);
            }
            i = j;
        }
    }
    uploadSlots();
}

void MeshBatcher::uploadSlots() {
    if (slotData_.empty()) return;
    // Every draw binds a whole block's length from its start: the buffer reaches that far.
    size_t last = 0;
    for (const Run& r : runs_)
        last = std::max(last, static_cast<size_t>(r.firstVec4 + blockVec4s_));
    slotData_.resize(std::max(slotData_.size(), last), Vec4(0.f));
    const size_t bytes = slotData_.size() * sizeof(Vec4);
    glBindBuffer(GL_UNIFORM_BUFFER, slotBuffer_);
    // A fresh store each pass: the driver need not wait for the last pass's draws.
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(bytes), slotData_.data(),
                 GL_STREAM_DRAW);
    bufferBytes_ = bytes;
    // The block stays bound between passes, and a program reading its records from
    // attributes still declares it: a range left from a longer pass would now reach past
    // the buffer's end (WebGL refuses such a draw). Every pass starts from one inside it.
    glBindBufferRange(GL_UNIFORM_BUFFER, 0, slotBuffer_, 0,
                      static_cast<GLsizeiptr>(blockVec4s_) * 16);
}

void MeshBatcher::drawShadows(const Mat4& lightViewProj, Counts& counts) {
    const gl::Frustum lf(lightViewProj);
    selectStart();
    order_.clear();
    ++shadowPass_;
    for (uint32_t i = 0; i < items_.size(); ++i) {
        const Item& d = items_[i];
        if (!d.castShadows || d.shade == Additive || !lf.sees(d.center, d.radius)) continue;
        order_.push_back(i);
        if (!d.batch->ground) continue;
        // A mirrored copy turns its faces' winding round: its mesh keeps every face here.
        if (d.mirrored) d.batch->turnedPass = d.single->turnedPass = shadowPass_;
        const glm::mat3 axes(d.model);
        // Which faces turn from the sun is worked out in the mesh's own axes, once for
        // all its copies: copies turned differently keep every face for the GL to cull.
        for (Combined* c : {d.batch, d.single}) {
            if (c->axesPass != shadowPass_) {
                c->axesPass = shadowPass_;
                c->axes = axes;
            } else if (c->axes != axes) {
                c->mixedPass = shadowPass_;
            }
        }
    }
    bucket(order_, static_cast<size_t>(nextMeshId_), [](const Item& it) { return it.batch->id; });
    selectEnd();
    if (order_.empty()) return;
    layOut(order_, true, false);
    // The landscape gives the map only its faces turned away from the sun (Mesh::ground):
    // the light's view sees them from behind. The rest of the shadow is the same.
    glFrontFace(frontFace(lightViewProj));
    glCullFace(GL_FRONT);
    const Mat4 inv = glm::inverse(lightViewProj);
    const Vec4 nearEnd = inv * Vec4(0.f, 0.f, -1.f, 1.f), farEnd = inv * Vec4(0.f, 0.f, 1.f, 1.f);
    const Vec3 toSun = glm::normalize(Vec3(nearEnd) / nearEnd.w - Vec3(farEnd) / farEnd.w);
    bool culling = false;
    int way = -1;
    for (const Run& r : runs_) {
        upload(*r.mesh);
        const bool cull = r.mesh->ground && r.mesh->turnedPass != shadowPass_;
        if (cull != culling) {
            // Faces seen from behind need no offset against their own shadow: the lit
            // faces in front of them are where the light stops.
            culling = cull;
            if (cull) {
                glEnable(GL_CULL_FACE);
                glDisable(GL_POLYGON_OFFSET_FILL);
            } else {
                glDisable(GL_CULL_FACE);
                glEnable(GL_POLYGON_OFFSET_FILL);
            }
        }
        const int w = perInstance(*r.mesh) ? 1 : 0;
        if (w != way) {
            way = w;
            glUseProgram(depthProg_[w]);
            glUniformMatrix4fv(du_[w].viewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
        }
        GLsizei indices = r.mesh->indexCount;
        if (cull && r.mesh->mixedPass != shadowPass_) {
            ensureGroundFaces(*r.mesh, glm::normalize(glm::inverse(r.mesh->axes) * toSun));
            indices = r.mesh->groundCount;
            if (indices == 0) continue;  // a landscape in full sun shadows nothing
            glBindVertexArray(r.mesh->groundVao);
        } else {
            glBindVertexArray(r.mesh->depthVao);
        }
        bindRecords(r, w == 1, dNodeCount_[0]);
        glDrawElementsInstanced(GL_TRIANGLES, indices, GL_UNSIGNED_INT, nullptr, r.instances);
        ++counts.drawCalls;
    }
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

void MeshBatcher::markReach(std::vector<uint32_t>& order, const gl::CameraLighting& light,
                            bool shadows) {
    // A point light adds nothing beyond its range and the shadow lookup gives full light
    // outside the map's volume, so a draw whose bounds neither touches gets the same
    // pixels without them.
    const gl::Frustum shadowMap(shadows ? light.lightViewProj : Mat4(1.f));
    // The fog's distance taken at the corners and spread over a face is off by at most
    // edge² / (4 × nearest distance) (the distance bends only so much across a face); where
    // that is within a fraction of a level the pixels need not work it out. Nearer than
    // the fog's start nothing is fogged either way.
    const float fogStart = light.fog.x, fogSpan = std::max(light.fog.y - light.fog.x, 0.001f);
    for (uint32_t i : order) {
        Item& it = items_[i];
        it.reach = 0;
        if (light.fog.z > 0.5f) {
            const float edge = longestEdge(*it.single->nodes.front()) * it.radius /
                               std::max(it.r->mesh()->boundsRadius(), 1e-6f);
            const float nearest = fogStart - edge;
            if (nearest > 0.f && edge * edge <= 4.f * nearest * 0.001f * fogSpan)
                it.reach |= kFogFromCorners;
        }
        if (it.shade != Lit && it.shade != Transparent) continue;
        for (int p = 0; p < light.pointCount; ++p) {
            const Vec4& l = light.pointPos[p];
            const Vec3 to = Vec3(l) - it.center;
            const float reach = l.w + it.radius;
            if (glm::dot(to, to) < reach * reach) it.reach |= static_cast<uint16_t>(1u << p);
        }
        if (shadows && it.receiveShadows && shadowMap.sees(it.center, it.radius))
            it.reach |= kInShadowMap;
    }
}

void MeshBatcher::markGroundBelow(const Vec3& eye) {
    for (const Item& d : items_) {
        Combined& c = *d.batch;
        if (!c.ground || c.seenFromAbovePass == cullPass_) continue;
        const Vec3 off = eye - d.center;
        if (off.x * off.x + off.z * off.z > d.radius * d.radius) continue;
        // Where the eye stands over this piece, in the piece's own axes: the face under it.
        const Vec3 e = Vec3(glm::inverse(d.model) * Vec4(eye, 1.f));
        const Mesh& m = *d.r->mesh();
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const uint32_t i0 = m.indices[t], i1 = m.indices[t + 1], i2 = m.indices[t + 2];
            if (std::max(i0, std::max(i1, i2)) >= m.vertices.size()) continue;
            const Vec3 &a = m.vertices[i0].position, &b = m.vertices[i1].position,
                       &p = m.vertices[i2].position;
            const float det = (b.x - a.x) * (p.z - a.z) - (p.x - a.x) * (b.z - a.z);
            if (std::fabs(det) < 1e-9f) continue;
            const float u = ((e.x - a.x) * (p.z - a.z) - (p.x - a.x) * (e.z - a.z)) / det;
            const float v = ((b.x - a.x) * (e.z - a.z) - (e.x - a.x) * (b.z - a.z)) / det;
            if (u < 0.f || v < 0.f || u + v > 1.f) continue;
            // Clear of it by more than the near plane could cut away.
            if (e.y > a.y + u * (b.y - a.y) + v * (p.y - a.y) + kNearReach)
                c.seenFromAbovePass = cullPass_;
            break;
        }
    }
}

float MeshBatcher::longestEdge(const Mesh& m) {
    auto [at, fresh] = edges_.emplace(&m, 0.f);
    if (fresh) {
        float e2 = 0.f;
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
            for (int k = 0; k < 3; ++k) {
                const uint32_t a = m.indices[i + static_cast<size_t>(k)],
                               b = m.indices[i + static_cast<size_t>((k + 1) % 3)];
                if (a >= m.vertices.size() || b >= m.vertices.size()) continue;
                const Vec3 d = m.vertices[a].position - m.vertices[b].position;
                e2 = std::max(e2, glm::dot(d, d));
            }
        at->second = std::sqrt(e2);
    }
    return at->second;
}

void MeshBatcher::sendPoints(const Look& l, const gl::CameraLighting& light, unsigned mask) const {
    Vec4 pos[kMaxPointLights];
    Vec3 color[kMaxPointLights];
    int n = 0;
    for (int p = 0; p < light.pointCount && n < kMaxPointLights; ++p)
        if (mask & (1u << p)) {
            pos[n] = light.pointPos[p];
            color[n++] = light.pointColor[p];
        }
    if (n == 0) return;
    glUniform1i(l.u.pointCount, n);
    glUniform4fv(l.u.pointPos, n, glm::value_ptr(pos[0]));
    glUniform3fv(l.u.pointColor, n, glm::value_ptr(color[0]));
}

void MeshBatcher::issue(const gl::CameraLighting& light, bool shadows, bool wire, bool blendedPass,
                        Counts& counts) {
    ++pass_;
    int blend = -1;
    GLuint tex = ~0u;
    Vec4 spec(-1.f), uvST(-1.f);
    const Look* current = nullptr;
    const bool fog = light.fog.z > 0.5f;
    const int fogByPixel = fog ? 1 : 0;
    bool culling = false;
    const bool handOver = !blendedPass && gl::glIsDesktop();
    long sinceHandOver = 0;
    for (const Run& r : runs_) {
        const Item& m = *r.material;
        upload(*r.mesh);
        const bool lit = m.shade == Lit || m.shade == Transparent;
        const unsigned points = m.reach & 0xffu;
        Look* lk = look(lit, shadows && m.receiveShadows && (m.reach & kInShadowMap) != 0,
                        m.spec.x != 0.f || m.spec.y != 0.f || m.spec.z != 0.f, m.tex != whiteTex_,
                        fog && (m.reach & kFogFromCorners) ? 2 : fogByPixel, std::popcount(points),
                        perInstance(*r.mesh));
        if (!lk) continue;  // its shader did not build (logged once)
        if (lk != current) {
            current = lk;
            glUseProgram(lk->prog);
            if (lk->pass != pass_) {
                lk->pass = pass_;
                lk->points = ~0u;
                gl::applyLighting(lk->u, light);
            }
            // A program keeps its own uniforms: send the material's again.
            spec = Vec4(-1.f);
            uvST = Vec4(-1.f);
        }
        if (blendedPass) {
            const int b = m.shade == Additive ? 2 : 1;
            if (b != blend) gl::setBlending(blend = b);
        }
        if (lit && points != 0 && lk->points != points) {
            lk->points = points;
            sendPoints(*lk, light, points);
        }
        const bool cull = !blendedPass && !wire && m.cull &&
                          keepFaces_[static_cast<size_t>(m.group)] != cullPass_;
        if (cull != culling) {
            culling = cull;
            if (cull)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
        }
        if (m.tex != tex) glBindTexture(GL_TEXTURE_2D, tex = m.tex);
        if (compare4(m.spec, spec) != 0)
            glUniform4fv(lk->u.specColor, 1, glm::value_ptr(spec = m.spec));
        if (compare4(m.uvST, uvST) != 0) glUniform4fv(lk->u.uvST, 1, glm::value_ptr(uvST = m.uvST));
        if (wire) ensureLines(*r.mesh);
        glBindVertexArray(wire ? r.mesh->lineVao : r.mesh->vao);
        bindRecords(r, perInstance(*r.mesh), lk->nodeCount);
        if (wire)
            glDrawElementsInstanced(GL_LINES, r.mesh->lineCount, GL_UNSIGNED_INT, nullptr,
                                    r.instances);
        else
            glDrawElementsInstanced(GL_TRIANGLES, r.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                    r.instances);
        ++counts.drawCalls;
        counts.meshesDrawn += r.items;
        counts.triangles += r.triangles;
        sinceHandOver += static_cast<long>(r.instances) * (r.mesh->indexCount / 3);
        if (handOver && sinceHandOver >= kHandOverTriangles && &r != &runs_.back()) {
            glFlush();
            sinceHandOver = 0;
        }
    }
    if (culling) glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// The opaque draws' depth alone, before they are lit: the lit pass then shades each pixel
// once, for the surface nearest the eye, instead of for every surface drawn over it
// before a nearer one. The same faces, the same positions and the same depth test, so the
// same surface wins every pixel as without it (at equal depths the later draw still wins).
void MeshBatcher::depthPrepass(const gl::CameraLighting& light) {
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    int way = -1;
    bool culling = false;
    for (const Run& r : runs_) {
        const Item& m = *r.material;
        upload(*r.mesh);
        const bool cull = m.cull && keepFaces_[static_cast<size_t>(m.group)] != cullPass_;
        if (cull != culling) {
            culling = cull;
            if (cull)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
        }
        const int w = perInstance(*r.mesh) ? 1 : 0;
        if (w != way) {
            way = w;
            glUseProgram(depthProg_[w]);
            glUniformMatrix4fv(du_[w].viewProj, 1, GL_FALSE, glm::value_ptr(light.viewProj));
        }
        glBindVertexArray(r.mesh->depthVao);
        bindRecords(r, w == 1, dNodeCount_[0]);
        glDrawElementsInstanced(GL_TRIANGLES, r.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                r.instances);
    }
    if (culling) glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void MeshBatcher::drawOpaque(const gl::Frustum& view, const gl::CameraLighting& light, bool shadows,
                             bool wire, Counts& counts) {
    selectStart();
    order_.clear();
    // A closed mesh the eye is in (or near enough for the near plane to cut it) shows its
    // inside: its group draws every face in this pass.
    ++cullPass_;
    keepFaces_.resize(groups_.size(), 0);
    const Vec3 eye = light.camPos;
    for (uint32_t i = 0; i < items_.size(); ++i) {
        const Item& d = items_[i];
        if (!view.sees(d.center, d.radius)) {
            ++counts.meshesCulled;
            continue;
        }
        if (d.shade != Lit && d.shade != Unlit) continue;
        order_.push_back(i);
        if (d.cull) {
            const float reach = d.radius + kNearReach;
            if (glm::dot(d.center - eye, d.center - eye) < reach * reach)
                keepFaces_[static_cast<size_t>(d.group)] = cullPass_;
        }
    }
    // The landscape seen from above shows no face turned away from the eye: the eye's
    // ray to such a face comes from under the ground, so it passed through the ground
    // nearer the eye first. Seen from below (the eye in a hill), every face is drawn.
    markGroundBelow(eye);
    for (uint32_t i : order_) {
        Item& d = items_[i];
        if (d.batch->ground) d.cull = d.batch->seenFromAbovePass == cullPass_ && !d.mirrored;
    }
    markReach(order_, light, shadows);
    // Even small things keep what reaches them alone: a look with lamps or shadows hands
    // more values across each triangle, and setting those up costs this thread more than
    // the draws saved by sharing.
    // Copies of one model with one material together (few state changes, few draws), and
    // within that those lit alike.
    bucket(order_, kFogFromCorners << 1, [](const Item& it) { return it.reach; });
    bucket(order_, groups_.size(), [](const Item& it) { return it.group; });
    selectEnd();
    if (order_.empty()) return;
    layOut(order_, true, true);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glFrontFace(frontFace(light.viewProj));
    if (!wire && prepass_) {
        long triangles = 0;
        for (const Run& r : runs_) triangles += r.triangles;
        if (triangles <= kPrepassTriangles) {
            depthPrepass(light);
            ++counts.depthPrepasses;
        }
    }
    issue(light, shadows, wire, false, counts);
    glFrontFace(GL_CCW);
    if (!wire) warmUp(light, shadows);
}

// The software rasteriser compiles a shader for each look, and again for each way of
// blending, the first time a draw uses it: tens of milliseconds each, over a hundred for
// a look with lamps, in the middle of play the first time a lamp, a shadow or the fog's
// edge reaches a material. So when materials appear (a scene's first frame, a wreck's
// first), each look they can be drawn with (in or out of the shadow map, with or without
// lamps, the fog either way, a model's parts together or one by one) gets one draw here,
// scissored to nothing, and the rasteriser compiles them all at once.
void MeshBatcher::warmUp(const gl::CameraLighting& light, bool shadows) {
    if (warmedGroups_ >= groups_.size() || runs_.empty()) return;
    // Any mesh of each way of reading records will do: the records are those of the
    // pass just drawn, and no pixel is written.
    Combined* way[2] = {nullptr, nullptr};
    for (const Group& g : groups_) way[perInstance(*g.batch) ? 1 : 0] = g.batch;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    const bool fog = light.fog.z > 0.5f;
    const int fogs[2] = {fog ? 1 : 0, fog ? 2 : 0};
    for (; warmedGroups_ < groups_.size(); ++warmedGroups_) {
        const Group& g = groups_[warmedGroups_];
        const bool lit = g.shade == Lit || g.shade == Transparent;
        const bool spec = g.spec.x != 0.f || g.spec.y != 0.f || g.spec.z != 0.f;
        const int blend = g.shade == Transparent ? 1 : g.shade == Additive ? 2 : 0;
        for (Combined* mesh : {perInstance(*g.batch) ? way[1] : way[0], way[1]}) {
            if (!mesh) continue;
            for (int f : fogs)
                for (int s = 0; s <= (lit && shadows && g.receiveShadows ? 1 : 0); ++s)
                    for (int points = 0; points <= (lit ? 2 : 0); ++points)
                        warmLook(light, lit, s == 1, spec, g.tex, f, points, *mesh, blend);
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void MeshBatcher::warmLook(const gl::CameraLighting& light, bool lit, bool shadows, bool spec,
                           GLuint tex, int fog, int points, Combined& mesh, int blend) {
    const bool inst = perInstance(mesh);
    Look* lk = look(lit, shadows, spec, tex != whiteTex_, fog, points, inst);
    if (!lk) return;
    uint8_t& done =
        warmed_[static_cast<size_t>(lk - looks_.data()) * 3 + static_cast<size_t>(blend)];
    if (done) return;
    upload(mesh);
    if (mesh.indexCount < 3) return;
    done = 1;
    glUseProgram(lk->prog);
    // Which texture units its samplers read is part of what is compiled: the pass's own.
    if (lk->pass != pass_) {
        lk->pass = pass_;
        lk->points = ~0u;
        gl::applyLighting(lk->u, light);
    }
    gl::setBlending(blend);
    glBindTexture(GL_TEXTURE_2D, tex);  // its sampling is part of what is compiled
    glBindVertexArray(mesh.vao);
    if (inst) {
        pointRecords(0);
    } else {
        glBindBufferRange(GL_UNIFORM_BUFFER, 0, slotBuffer_, 0,
                          static_cast<GLsizeiptr>(blockVec4s_) * 16);
        glUniform1i(lk->nodeCount, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr, 1);
}

void MeshBatcher::drawBlended(const gl::Frustum& view, const gl::CameraLighting& light,
                              bool shadows, bool wire, Counts& counts) {
    selectStart();
    order_.clear();
    for (uint32_t i = 0; i < items_.size(); ++i) {
        Item& d = items_[i];
        if (d.shade != Transparent && d.shade != Additive) continue;
        if (!view.sees(d.center, d.radius)) continue;  // counted with the opaque ones
        d.dist2 = glm::dot(d.center - light.camPos, d.center - light.camPos);
        order_.push_back(i);
    }
    // Far to near; neighbours of one mesh and material still share a draw.
    std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
        if (items_[a].dist2 != items_[b].dist2) return items_[a].dist2 > items_[b].dist2;
        return a < b;
    });
    markReach(order_, light, shadows);
    selectEnd();
    if (order_.empty()) return;
    layOut(order_, false, true);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    issue(light, shadows, wire, true, counts);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace platform
