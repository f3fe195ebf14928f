#include "platform/render/ModelLibrary.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <tuple>

#include "platform/assets/GltfAccessorsPrivate.h"
#include "platform/assets/GltfFilePrivate.h"

namespace platform {

ModelLibrary& ModelLibrary::shared() {
    static ModelLibrary library;
    return library;
}

namespace {

constexpr float kLandscapeRadius = 25.f;  // metres: larger than any prop

// Vehicles, soldiers and props get a coarse copy for where they are small on the screen:
// corners merged in cubes of a fifth of the mesh's radius, an error of two or three pixels
// where the renderer switches (see MeshBatcher). The landscape (terrain tiles, ridges:
// larger than any prop) has detail levels of its own, matched at the tiles' seams, and
// small meshes have too little to gain.
void addCoarseCopy(Mesh& mesh) {
    constexpr size_t kFewestTriangles = 48;
    constexpr float kCellsPerRadius = 5.f;
    const float r = mesh.boundsRadius();
    if (mesh.triangleCount() < kFewestTriangles || !(r > 0.f) || r > kLandscapeRadius) return;
    std::shared_ptr<Mesh> c = mesh.simplified(r / kCellsPerRadius);
    // Only where it saves a good part of the work, and never an empty copy.
    if (c->triangleCount() > 0 && c->triangleCount() * 10 <= mesh.triangleCount() * 7)
        mesh.coarse = std::move(c);
}

// Every triangle primitive of a glTF mesh in one Mesh, unwelded so faces stay flat.
std::shared_ptr<Mesh> buildMesh(const tinygltf::Model& m, const tinygltf::Mesh& gm,
                                std::string& error) {
    auto mesh = std::make_shared<Mesh>();
    for (const auto& prim : gm.primitives) {
        if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) continue;
        auto pos = prim.attributes.find("POSITION");
        if (pos == prim.attributes.end()) continue;
        std::vector<float> p, uv, col;
        std::string why;
        if (!readGltfAttribute(m, "POSITION", pos->second, 3, p, why)) {
            error = "mesh \"" + gm.name + "\": " + why;
            return nullptr;
        }
        const size_t n = p.size() / 3;
        // Texture coordinates and colours are read as strictly as the positions: a model
        // whose colours cannot be read is broken, not white.
        for (const auto& [name, comps, values] :
             {std::tuple<const char*, int, std::vector<float>*>{"TEXCOORD_0", 2, &uv},
              {"COLOR_0", 4, &col}}) {
            auto it = prim.attributes.find(name);
            if (it == prim.attributes.end()) continue;
            if (!readGltfAttribute(m, name, it->second, comps, *values, why)) {
                error = "mesh \"" + gm.name + "\": " + why;
                return nullptr;
            }
            if (values->size() / static_cast<size_t>(comps) != n) {
                error = "mesh \"" + gm.name + "\": " + name + " has " +
                        std::to_string(values->size() / static_cast<size_t>(comps)) +
                        " vertices, POSITION " + std::to_string(n);
                return nullptr;
            }
        }
        Color base(1.f);
        if (prim.material >= 0 && prim.material < static_cast<int>(m.materials.size())) {
            const auto& f = m.materials[static_cast<size_t>(prim.material)]
                                .pbrMetallicRoughness.baseColorFactor;
            if (f.size() == 4) base = Color(f[0], f[1], f[2], f[3]);
        }
        // Without indices the corners come in order, three to a face.
        std::vector<uint32_t> idx;
        if (prim.indices >= 0) {
            if (!readGltfIndices(m, prim.indices, idx, why)) {
                error = "mesh \"" + gm.name + "\": " + why;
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
                if (!col.empty())
                    v.color *= Color(col[i * 4], col[i * 4 + 1], col[i * 4 + 2], col[i * 4 + 3]);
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
    // The landscape's pieces (terrain tiles, ridges) are the only meshes this large whose
    // faces all turn upwards: a prop or a building has sides and a floor.
    mesh->ground = mesh->boundsRadius() > kLandscapeRadius &&
                   std::all_of(mesh->vertices.begin(), mesh->vertices.end(),
                               [](const MeshVertex& v) { return v.normal.y > 0.f; });
    return mesh;
}

}  // namespace

MeshHandle ModelLibrary::nodeMesh(const std::string& file, const std::string& node,
                                  std::string& error) {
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
                    model.nodeErrors[n.name] =
                        file + ": node \"" + n.name + "\" names a missing mesh";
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
    error =
        e != model.nodeErrors.end() ? e->second : file + ": no node \"" + node + "\" with a mesh";
    return nullptr;
}

}  // namespace platform
