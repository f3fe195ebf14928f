#include "platform/render/MeshBatcherPrivate.h"

#include <algorithm>
#include <atomic>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShaderSourcesPrivate.h"
#include "platform/world/Object.h"
#include "platform/world/World.h"

namespace platform {

namespace {

constexpr int kRowTexels = 1024;  // width of the slot texture (the shaders divide by it)
constexpr int kRecord = 9;        // texels of one node record

struct BatchVertex {
    MeshVertex v;
    float node;
};

std::atomic<unsigned> gEpochs{1};

}  // namespace

MeshBatcher::Shade MeshBatcher::classify(const std::string& name) {
    auto has = [&](const char* s) { return name.find(s) != std::string::npos; };
    if (has("Additive") || has("Particles")) return Additive;
    if (has("Transparent") || has("Blended") || has("Alpha")) return Transparent;
    if (has("Unlit")) return Unlit;
    return Lit;
}

bool MeshBatcher::build(std::string& error, std::function<GLuint(MeshRenderer&, std::shared_ptr<void>&)> texture,
                        GLuint whiteTex) {
    texture_ = std::move(texture);
    whiteTex_ = whiteTex;
    epoch_ = gEpochs++;
    prog_ = gl::linkProgram(shaders::kBatchVertex, shaders::kBatchFragment, error, shaders::kSlotFetch);
    if (!prog_) return false;
    depthProg_ = gl::linkProgram(shaders::kBatchDepthVertex, shaders::kDepthFragment, error, shaders::kSlotFetch);
    if (!depthProg_) return false;
    u_.locate(prog_);
    du_.locate(depthProg_);
    slots_ = glGetUniformLocation(prog_, "uSlots");
    firstTexel_ = glGetUniformLocation(prog_, "uFirstTexel");
    nodeCount_ = glGetUniformLocation(prog_, "uNodeCount");
    dSlots_ = glGetUniformLocation(depthProg_, "uSlots");
    dFirstTexel_ = glGetUniformLocation(depthProg_, "uFirstTexel");
    dNodeCount_ = glGetUniformLocation(depthProg_, "uNodeCount");
    GLint maxSize = 2048;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    maxRows_ = std::max(64, maxSize);
    glGenTextures(1, &slotTex_);
    glBindTexture(GL_TEXTURE_2D, slotTex_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    slotRows_ = 16;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kRowTexels, slotRows_, 0, GL_RGBA, GL_FLOAT, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void MeshBatcher::releaseGpu(Combined& c) {
    if (c.vao) glDeleteVertexArrays(1, &c.vao);
    if (c.vbo) glDeleteBuffers(1, &c.vbo);
    if (c.ibo) glDeleteBuffers(1, &c.ibo);
    if (c.lineVao) glDeleteVertexArrays(1, &c.lineVao);
    if (c.lineIbo) glDeleteBuffers(1, &c.lineIbo);
    c.vao = c.vbo = c.ibo = c.lineVao = c.lineIbo = 0;
    c.dirty = true;
}

void MeshBatcher::destroy() {
    for (auto& [k, c] : models_) releaseGpu(*c);
    for (auto& [k, c] : singles_) releaseGpu(*c);
    models_.clear();
    singles_.clear();
    if (prog_) glDeleteProgram(prog_);
    if (depthProg_) glDeleteProgram(depthProg_);
    if (slotTex_) glDeleteTextures(1, &slotTex_);
    prog_ = depthProg_ = slotTex_ = 0;
}

void MeshBatcher::sceneClearing() {
    items_.clear();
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

MeshBatcher::Combined* MeshBatcher::modelMesh(const std::string& path, const MeshHandle& node, int& index) {
    std::unique_ptr<Combined>& c = models_[path];
    if (!c) c = std::make_unique<Combined>();
    auto it = c->index.find(node.get());
    if (it == c->index.end()) {
        // A node seen for the first time: the combined mesh grows by it.
        it = c->index.emplace(node.get(), static_cast<int>(c->nodes.size())).first;
        c->nodes.push_back(node);
        c->dirty = true;
    }
    index = it->second;
    return c.get();
}

MeshBatcher::Combined* MeshBatcher::singleMesh(const MeshHandle& mesh) {
    std::unique_ptr<Combined>& c = singles_[mesh.get()];
    if (!c) {
        c = std::make_unique<Combined>();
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
            d.batch = modelMesh(r.model.path, mesh, d.node);
        } else {
            d.batch = single;
            d.node = 0;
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

void MeshBatcher::gather(World& world) {
    items_.clear();
    rowCursor_ = 0;
    for (MeshRenderer* r : world.components<MeshRenderer>()) {
        if (!r->isLive() || r->isRemoved()) continue;
        MeshHandle mesh = r->mesh();
        if (!mesh || mesh->indices.empty()) continue;
        resolve(*r, mesh);
        const MeshRenderer::DrawCache& d = r->drawCache;
        Item it;
        it.r = r;
        it.model = r->transform().localToWorldMatrix();
        it.normal = glm::inverseTranspose(glm::mat3(it.model));
        it.center = Vec3(it.model * Vec4(mesh->boundsCenter(), 1.f));
        const float sx = glm::length(Vec3(it.model[0])), sy = glm::length(Vec3(it.model[1])),
                    sz = glm::length(Vec3(it.model[2]));
        it.radius = mesh->boundsRadius() * std::max(sx, std::max(sy, sz));
        it.batch = static_cast<Combined*>(d.batch);
        it.single = static_cast<Combined*>(d.single);
        it.node = d.node;
        it.tex = d.textureId;
        it.triangles = static_cast<long>(mesh->triangleCount());
        it.dist2 = 0.f;
        it.shade = static_cast<uint8_t>(d.shade);
        it.castShadows = r->castShadows;
        it.receiveShadows = r->receiveShadows;
        items_.push_back(it);
    }
}

void MeshBatcher::upload(Combined& c) {
    if (!c.dirty) return;
    releaseGpu(c);
    c.dirty = false;
    std::vector<BatchVertex> verts;
    c.indices.clear();
    for (size_t n = 0; n < c.nodes.size(); ++n) {
        const Mesh& m = *c.nodes[n];
        const uint32_t base = static_cast<uint32_t>(verts.size());
        for (const MeshVertex& v : m.vertices) verts.push_back({v, static_cast<float>(n)});
        for (uint32_t i : m.indices) c.indices.push_back(base + i);
    }
    glGenVertexArrays(1, &c.vao);
    glGenBuffers(1, &c.vbo);
    glGenBuffers(1, &c.ibo);
    glBindVertexArray(c.vao);
    glBindBuffer(GL_ARRAY_BUFFER, c.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(BatchVertex)), verts.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, c.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(c.indices.size() * sizeof(uint32_t)),
                 c.indices.data(), GL_STATIC_DRAW);
    gl::meshVertexLayout(sizeof(BatchVertex));
    gl::floatAttrib(4, 1, sizeof(BatchVertex), offsetof(BatchVertex, node));
    glBindVertexArray(0);
    c.indexCount = static_cast<GLsizei>(c.indices.size());
}

void MeshBatcher::ensureLines(Combined& c) {
    if (c.lineVao) return;
    // Edges as line pairs: ES has no polygon mode, so wireframe is its own index list.
    std::vector<uint32_t> lines;
    lines.reserve(c.indices.size() * 2);
    for (size_t i = 0; i + 2 < c.indices.size(); i += 3) {
        const uint32_t a = c.indices[i], b = c.indices[i + 1], d = c.indices[i + 2];
        lines.insert(lines.end(), {a, b, b, d, d, a});
    }
    glGenVertexArrays(1, &c.lineVao);
    glGenBuffers(1, &c.lineIbo);
    glBindVertexArray(c.lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, c.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, c.lineIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(lines.size() * sizeof(uint32_t)), lines.data(),
                 GL_STATIC_DRAW);
    gl::meshVertexLayout(sizeof(BatchVertex));
    gl::floatAttrib(4, 1, sizeof(BatchVertex), offsetof(BatchVertex, node));
    glBindVertexArray(0);
    c.lineCount = static_cast<GLsizei>(lines.size());
}

void MeshBatcher::layOut(const std::vector<uint32_t>& order, bool byModel, bool material) {
    runs_.clear();
    slotData_.clear();
    int slots = 0;
    size_t i = 0;
    while (i < order.size()) {
        const Item& first = items_[order[i]];
        Combined* mesh = byModel ? first.batch : first.single;
        size_t j = i + 1;
        auto same = [&](const Item& b) {
            if ((byModel ? b.batch : b.single) != mesh) return false;
            if (!material) return true;
            return b.shade == first.shade && b.tex == first.tex && b.receiveShadows == first.receiveShadows;
        };
        while (j < order.size() && same(items_[order[j]])) ++j;
        const int k = byModel ? static_cast<int>(mesh->nodes.size()) : 1;
        // Copies of a model share a draw node by node: the n-th visible hull and the n-th
        // visible turret make up one instance, whichever objects they belong to; a node
        // with fewer copies leaves zero records behind.
        nodeFill_.assign(static_cast<size_t>(k), 0);
        int instances = 0;
        for (size_t n = i; n < j; ++n) {
            const int node = byModel ? items_[order[n]].node : 0;
            instances = std::max(instances, ++nodeFill_[static_cast<size_t>(node)]);
        }
        Run run{mesh, slots, instances, k, first.tex, first.shade, first.receiveShadows, static_cast<int>(j - i), 0};
        const int total = instances * k;
        slotData_.resize(static_cast<size_t>(slots + total) * kRecord, Vec4(0.f));
        std::fill(nodeFill_.begin(), nodeFill_.end(), 0);
        for (size_t n = i; n < j; ++n) {
            const Item& it = items_[order[n]];
            const int node = byModel ? it.node : 0;
            const int slot = slots + nodeFill_[static_cast<size_t>(node)]++ * k + node;
            Vec4* rec = &slotData_[static_cast<size_t>(slot) * kRecord];
            for (int row = 0; row < 3; ++row) {
                rec[row] = Vec4(it.model[0][row], it.model[1][row], it.model[2][row], it.model[3][row]);
                rec[3 + row] = Vec4(it.normal[0][row], it.normal[1][row], it.normal[2][row], 0.f);
            }
            rec[6] = it.r->color;
            rec[7] = it.r->specColor;
            rec[8] = Vec4(it.r->textureScale, it.r->textureOffset);
            run.triangles += it.triangles;
        }
        slots += total;
        runs_.push_back(run);
        i = j;
    }
    uploadSlots();
}

void MeshBatcher::uploadSlots() {
    const int texels = static_cast<int>(slotData_.size());
    int rows = (texels + kRowTexels - 1) / kRowTexels;
    if (rows == 0) return;
    if (rows > maxRows_) {
        // More than the largest texture holds: the draws past it are left out.
        logWarning("renderer: too many meshes in one pass; some are not drawn");
        rows = maxRows_;
        const int keep = rows * kRowTexels / kRecord;
        std::erase_if(runs_, [keep](const Run& r) { return r.firstSlot + r.instances * r.nodeCount > keep; });
    }
    if (rowCursor_ + rows > maxRows_) rowCursor_ = 0;
    glBindTexture(GL_TEXTURE_2D, slotTex_);
    if (rowCursor_ + rows > slotRows_) {
        slotRows_ = std::min(maxRows_, std::max(slotRows_ * 2, rowCursor_ + rows));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kRowTexels, slotRows_, 0, GL_RGBA, GL_FLOAT, nullptr);
    }
    slotData_.resize(static_cast<size_t>(rows) * kRowTexels, Vec4(0.f));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rowCursor_, kRowTexels, rows, GL_RGBA, GL_FLOAT, slotData_.data());
    passFirstRow_ = rowCursor_;
    rowCursor_ += rows;
}

void MeshBatcher::drawShadows(const Mat4& lightViewProj, Counts& counts) {
    const gl::Frustum lf(lightViewProj);
    order_.clear();
    for (uint32_t i = 0; i < items_.size(); ++i) {
        const Item& d = items_[i];
        if (!d.castShadows || d.shade == Additive || !lf.sees(d.center, d.radius)) continue;
        order_.push_back(i);
    }
    if (order_.empty()) return;
    std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
        const Item &x = items_[a], &y = items_[b];
        if (x.batch != y.batch) return x.batch < y.batch;
        return a < b;
    });
    layOut(order_, true, false);
    glUseProgram(depthProg_);
    glUniformMatrix4fv(du_.viewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, slotTex_);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(dSlots_, 2);
    for (const Run& r : runs_) {
        upload(*r.mesh);
        glBindVertexArray(r.mesh->vao);
        glUniform1i(dFirstTexel_, passFirstRow_ * kRowTexels + r.firstSlot * kRecord);
        glUniform1i(dNodeCount_, r.nodeCount);
        glDrawElementsInstanced(GL_TRIANGLES, r.mesh->indexCount, GL_UNSIGNED_INT, nullptr, r.instances);
        ++counts.drawCalls;
    }
    glBindVertexArray(0);
}

void MeshBatcher::issue(const gl::MeshUniforms& u, bool shadows, bool wire, bool blendedPass, Counts& counts) {
    int blend = -1, lit = -1, sh = -1;
    GLuint tex = ~0u;
    for (const Run& r : runs_) {
        upload(*r.mesh);
        if (blendedPass) {
            const int b = r.shade == Additive ? 2 : 1;
            if (b != blend) {
                blend = b;
                glBlendFunc(GL_SRC_ALPHA, b == 2 ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            }
        }
        const int l = r.shade == Lit || r.shade == Transparent ? 1 : 0;
        if (l != lit) glUniform1i(u.lit, lit = l);
        const int s = shadows && r.receiveShadows && l ? 1 : 0;
        if (s != sh) glUniform1i(u.shadows, sh = s);
        if (r.tex != tex) glBindTexture(GL_TEXTURE_2D, tex = r.tex);
        glUniform1i(firstTexel_, passFirstRow_ * kRowTexels + r.firstSlot * kRecord);
        glUniform1i(nodeCount_, r.nodeCount);
        if (wire) {
            ensureLines(*r.mesh);
            glBindVertexArray(r.mesh->lineVao);
            glDrawElementsInstanced(GL_LINES, r.mesh->lineCount, GL_UNSIGNED_INT, nullptr, r.instances);
        } else {
            glBindVertexArray(r.mesh->vao);
            glDrawElementsInstanced(GL_TRIANGLES, r.mesh->indexCount, GL_UNSIGNED_INT, nullptr, r.instances);
        }
        ++counts.drawCalls;
        counts.meshesDrawn += r.items;
        counts.triangles += r.triangles;
    }
    glBindVertexArray(0);
}

void MeshBatcher::drawOpaque(const gl::Frustum& view, const gl::CameraLighting& light, bool shadows, bool wire,
                             Counts& counts) {
    order_.clear();
    for (uint32_t i = 0; i < items_.size(); ++i) {
        const Item& d = items_[i];
        if (!view.sees(d.center, d.radius)) {
            ++counts.meshesCulled;
            continue;
        }
        if (d.shade == Lit || d.shade == Unlit) order_.push_back(i);
    }
    glUseProgram(prog_);
    gl::applyLighting(u_, light);
    glUniform1i(slots_, 2);
    if (order_.empty()) return;
    // Few state changes: by shading first, then model, then texture.
    std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
        const Item &x = items_[a], &y = items_[b];
        if (x.shade != y.shade) return x.shade < y.shade;
        if (x.batch != y.batch) return x.batch < y.batch;
        if (x.tex != y.tex) return x.tex < y.tex;
        if (x.receiveShadows != y.receiveShadows) return x.receiveShadows < y.receiveShadows;
        return a < b;
    });
    layOut(order_, true, true);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, slotTex_);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    issue(u_, shadows, wire, false, counts);
}

void MeshBatcher::drawBlended(const gl::Frustum& view, const gl::CameraLighting& light, bool shadows, bool wire,
                              Counts& counts) {
    order_.clear();
    for (uint32_t i = 0; i < items_.size(); ++i) {
        Item& d = items_[i];
        if (d.shade != Transparent && d.shade != Additive) continue;
        if (!view.sees(d.center, d.radius)) continue;  // counted with the opaque ones
        d.dist2 = glm::dot(d.center - light.camPos, d.center - light.camPos);
        order_.push_back(i);
    }
    if (order_.empty()) return;
    // Far to near; neighbours of one mesh and material still share a draw.
    std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
        if (items_[a].dist2 != items_[b].dist2) return items_[a].dist2 > items_[b].dist2;
        return a < b;
    });
    layOut(order_, false, true);
    glUseProgram(prog_);
    gl::applyLighting(u_, light);
    glUniform1i(slots_, 2);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, slotTex_);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    issue(u_, shadows, wire, true, counts);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace platform
