#include "platform/render/ModelLibrary.h"

#include "platform/assets/GltfFilePrivate.h"
#include <tiny_gltf.h>

#include <cstring>

namespace platform {

ModelLibrary& ModelLibrary::shared() {
    static ModelLibrary library;
    return library;
}

namespace {

// Reads accessor `index` as `comps` floats per element (normalised integers scaled to
// [0, 1]); false when the accessor is missing or of a type we do not take.
bool readFloats(const tinygltf::Model& m, int index, int comps, std::vector<float>& out) {
    if (index < 0 || index >= static_cast<int>(m.accessors.size())) return false;
    const auto& acc = m.accessors[static_cast<size_t>(index)];
    if (acc.bufferView < 0 || acc.bufferView >= static_cast<int>(m.bufferViews.size())) return false;
    const auto& view = m.bufferViews[static_cast<size_t>(acc.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(m.buffers.size())) return false;
    const auto& buf = m.buffers[static_cast<size_t>(view.buffer)];
    const int have = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(acc.type));
    const int csize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(acc.componentType));
    if (have <= 0 || csize <= 0) return false;
    const size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(have * csize);
    const size_t start = view.byteOffset + acc.byteOffset;
    if (acc.count > 0 && start + stride * (acc.count - 1) + static_cast<size_t>(have * csize) > buf.data.size())
        return false;
    out.assign(acc.count * static_cast<size_t>(comps), comps == 4 ? 1.f : 0.f);
    for (size_t i = 0; i < acc.count; ++i) {
        const unsigned char* p = buf.data.data() + start + stride * i;
        for (int c = 0; c < std::min(have, comps); ++c) {
            float v = 0.f;
            switch (acc.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, p + c * 4, 4); break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = p[c] / 255.f; break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, p + c * 2, 2);
                    v = s / 65535.f;
                    break;
                }
                default: return false;
            }
            out[i * static_cast<size_t>(comps) + static_cast<size_t>(c)] = v;
        }
    }
    return true;
}

bool readIndices(const tinygltf::Model& m, int index, std::vector<uint32_t>& out) {
    if (index < 0 || index >= static_cast<int>(m.accessors.size())) return false;
    const auto& acc = m.accessors[static_cast<size_t>(index)];
    if (acc.bufferView < 0 || acc.bufferView >= static_cast<int>(m.bufferViews.size())) return false;
    const auto& view = m.bufferViews[static_cast<size_t>(acc.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(m.buffers.size())) return false;
    const auto& buf = m.buffers[static_cast<size_t>(view.buffer)];
    const int csize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(acc.componentType));
    if (csize <= 0) return false;
    const size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(csize);
    const size_t start = view.byteOffset + acc.byteOffset;
    if (acc.count > 0 && start + stride * (acc.count - 1) + static_cast<size_t>(csize) > buf.data.size()) return false;
    out.resize(acc.count);
    for (size_t i = 0; i < acc.count; ++i) {
        const unsigned char* p = buf.data.data() + start + stride * i;
        switch (acc.componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out[i] = p[0]; break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t s;
                std::memcpy(&s, p, 2);
                out[i] = s;
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: std::memcpy(&out[i], p, 4); break;
            default: return false;
        }
    }
    return true;
}

// Vehicles, soldiers and props get a coarse copy for where they are small on the screen:
// corners merged in cubes of a fifth of the mesh's radius, an error of two or three pixels
// where the renderer switches (see MeshBatcher). The landscape (terrain tiles, ridges:
// larger than any prop) has detail levels of its own, matched at the tiles' seams, and
// small meshes have too little to gain.
void addCoarseCopy(Mesh& mesh) {
    constexpr size_t kFewestTriangles = 48;
    constexpr float kLargestRadius = 25.f;  // metres
    constexpr float kCellsPerRadius = 5.f;
    const float r = mesh.boundsRadius();
    if (mesh.triangleCount() < kFewestTriangles || !(r > 0.f) || r > kLargestRadius) return;
    std::shared_ptr<Mesh> c = mesh.simplified(r / kCellsPerRadius);
    // Only where it saves a good part of the work, and never an empty copy.
    if (c->triangleCount() > 0 && c->triangleCount() * 10 <= mesh.triangleCount() * 7) mesh.coarse = std::move(c);
}

// Every triangle primitive of a glTF mesh in one Mesh, unwelded so faces stay flat.
std::shared_ptr<Mesh> buildMesh(const tinygltf::Model& m, const tinygltf::Mesh& gm, std::string& error) {
    auto mesh = std::make_shared<Mesh>();
    for (const auto& prim : gm.primitives) {
        if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) continue;
        auto pos = prim.attributes.find("POSITION");
        if (pos == prim.attributes.end()) continue;
        std::vector<float> p, uv, col;
        if (!readFloats(m, pos->second, 3, p)) {
            error = "unreadable positions in mesh \"" + gm.name + "\"";
            return nullptr;
        }
        const size_t n = p.size() / 3;
        auto it = prim.attributes.find("TEXCOORD_0");
        if (it != prim.attributes.end() && (!readFloats(m, it->second, 2, uv) || uv.size() / 2 != n)) uv.clear();
        it = prim.attributes.find("COLOR_0");
        if (it != prim.attributes.end() && (!readFloats(m, it->second, 4, col) || col.size() / 4 != n)) col.clear();
        Color base(1.f);
        if (prim.material >= 0 && prim.material < static_cast<int>(m.materials.size())) {
            const auto& f = m.materials[static_cast<size_t>(prim.material)].pbrMetallicRoughness.baseColorFactor;
            if (f.size() == 4) base = Color(f[0], f[1], f[2], f[3]);
        }
        std::vector<uint32_t> idx;
        if (prim.indices >= 0) {
            if (!readIndices(m, prim.indices, idx)) {
                error = "unreadable indices in mesh \"" + gm.name + "\"";
                return nullptr;
            }
        } else {
            idx.resize(n);
            for (size_t i = 0; i < n; ++i) idx[i] = static_cast<uint32_t>(i);
        }
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            for (int k = 0; k < 3; ++k) {
                const uint32_t i = idx[t + static_cast<size_t>(k)];
                if (i >= n) {
                    error = "index out of range in mesh \"" + gm.name + "\"";
                    return nullptr;
                }
                MeshVertex v;
                v.position = Vec3(p[i * 3], p[i * 3 + 1], p[i * 3 + 2]);
                if (!uv.empty()) v.uv = Vec2(uv[i * 2], uv[i * 2 + 1]);
                v.color = base;
                if (!col.empty()) v.color *= Color(col[i * 4], col[i * 4 + 1], col[i * 4 + 2], col[i * 4 + 3]);
                mesh->indices.push_back(static_cast<uint32_t>(mesh->vertices.size()));
                mesh->vertices.push_back(v);
            }
        }
    }
    if (mesh->indices.empty()) {
        error = "mesh \"" + gm.name + "\" has no triangles";
        return nullptr;
    }
    mesh->flattenNormals();
    mesh->computeBounds();
    addCoarseCopy(*mesh);
    return mesh;
}

}  // namespace

MeshHandle ModelLibrary::nodeMesh(const std::string& file, const std::string& node, std::string& error) {
    auto it = models_.find(file);
    if (it == models_.end()) {
        Model model;
        tinygltf::Model gm;
        if (readGltfFile(file, gm, model.error)) {
            // Meshes are built per node on load: a node is what a renderer names.
            std::map<int, MeshHandle> byMesh;
            for (const auto& n : gm.nodes) {
                if (n.mesh < 0) continue;
                if (n.mesh >= static_cast<int>(gm.meshes.size())) {
                    model.nodeErrors[n.name] = file + ": node \"" + n.name + "\" names a missing mesh";
                    continue;
                }
                auto b = byMesh.find(n.mesh);
                if (b == byMesh.end()) {
                    std::string e;
                    MeshHandle h = buildMesh(gm, gm.meshes[static_cast<size_t>(n.mesh)], e);
                    if (!h) {
                        model.nodeErrors[n.name] = file + ": " + e;
                        continue;
                    }
                    b = byMesh.emplace(n.mesh, h).first;
                }
                model.nodes.emplace(n.name, b->second);
            }
        }
        it = models_.emplace(file, std::move(model)).first;
    }
    const Model& model = it->second;
    if (!model.error.empty()) {
        error = model.error;
        return nullptr;
    }
    auto n = model.nodes.find(node);
    if (n != model.nodes.end()) return n->second;
    auto e = model.nodeErrors.find(node);
    error = e != model.nodeErrors.end() ? e->second : file + ": no node \"" + node + "\" with a mesh";
    return nullptr;
}

}  // namespace platform
