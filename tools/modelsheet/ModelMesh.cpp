/*
 * Loads a binary glTF file into a plain list of triangles in model space, each with a single
 * colour, and tracks their bounding box. load() walks the scene's node tree from its roots,
 * multiplying each node's transform onto its parent's, and expands the primitives it meets.
 * Positions, colours and indices are all fetched from the raw buffers by readElement().
 */
#include "modelsheet/ModelMesh.h"

#include <tiny_gltf.h>

#include <cstring>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace modelsheet {

namespace {
// Reads element i of a float or unsigned accessor as up to four floats.
glm::vec4 readElement(const tinygltf::Model& m, const tinygltf::Accessor& a, size_t i) {
    const tinygltf::BufferView& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
    const unsigned char* base =
        m.buffers[static_cast<size_t>(v.buffer)].data.data() + v.byteOffset + a.byteOffset;
    const int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    // A byteStride of 0 means tightly packed: three floats are then 12 bytes apart. Interleaved
    // data names its own stride.
    const size_t stride = v.byteStride ? v.byteStride : static_cast<size_t>(comps * size);
    // Components the accessor lacks keep these values, so an RGB colour reads with alpha 1.
    glm::vec4 out(0.f, 0.f, 0.f, 1.f);
    for (int c = 0; c < comps && c < 4; ++c) {
        const unsigned char* p = base + i * stride + static_cast<size_t>(c * size);
        switch (a.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT:
                // Copied bytewise because the address inside the buffer need not be aligned for a
                // float.
                std::memcpy(&out[c], p, 4);
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t u;
                std::memcpy(&u, p, 2);
                // Normalised values map 65535 to 1; plain ones, such as indices, keep their
                // number.
                out[c] = a.normalized ? u / 65535.f : u;
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                uint32_t u;
                std::memcpy(&u, p, 4);
                out[c] = static_cast<float>(u);
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                out[c] = a.normalized ? *p / 255.f : *p;
                break;
            default:
                break;
        }
    }
    return out;
}

glm::mat4 localMatrix(const tinygltf::Node& n) {
    // A full matrix takes precedence over separate translation, rotation and scale. glTF and glm
    // both store columns first, so the 16 values copy straight across.
    if (n.matrix.size() == 16) {
        glm::mat4 m;
        for (int i = 0; i < 16; ++i)
            glm::value_ptr(m)[i] = static_cast<float>(n.matrix[static_cast<size_t>(i)]);
        return m;
    }
    glm::mat4 t(1.f), r(1.f), s(1.f);
    if (n.translation.size() == 3)
        t = glm::translate(glm::mat4(1.f),
                           glm::vec3(n.translation[0], n.translation[1], n.translation[2]));
    if (n.rotation.size() == 4)
        r = glm::mat4_cast(
            glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                      static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
    if (n.scale.size() == 3)
        s = glm::scale(glm::mat4(1.f), glm::vec3(n.scale[0], n.scale[1], n.scale[2]));
    // Scale acts first, translation last: with scale 2 and a shift of 5, x = 1 lands at 7 when
    // there is no rotation.
    return t * r * s;
}
}  // namespace

bool ModelMesh::load(const std::string& file, std::string& error) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model m;
    std::string err, warn;
    // On failure the function returns before clearing, so the mesh keeps what it held. Warnings
    // are not passed on.
    if (!loader.LoadBinaryFromFile(&m, &err, &warn, file)) {
        error = file + ": " + err;
        return false;
    }
    triangles_.clear();
    // Starts inverted, so the first vertex replaces both bounds.
    lo_ = glm::vec3(1e30f);
    hi_ = glm::vec3(-1e30f);
    std::function<void(int, const glm::mat4&)> visit = [&](int index, const glm::mat4& parent) {
        const tinygltf::Node& n = m.nodes[static_cast<size_t>(index)];
        const glm::mat4 world = parent * localMatrix(n);
        if (n.mesh >= 0) {
            for (const auto& prim : m.meshes[static_cast<size_t>(n.mesh)].primitives) {
                auto pit = prim.attributes.find("POSITION");
                if (pit == prim.attributes.end()) continue;
                const auto& pa = m.accessors[static_cast<size_t>(pit->second)];
                auto cit = prim.attributes.find("COLOR_0");
                glm::vec3 base(1.f);
                if (prim.material >= 0) {
                    const auto& f = m.materials[static_cast<size_t>(prim.material)]
                                        .pbrMetallicRoughness.baseColorFactor;
                    base = glm::vec3(f[0], f[1], f[2]);
                }
                std::vector<size_t> idx;
                if (prim.indices >= 0) {
                    const auto& ia = m.accessors[static_cast<size_t>(prim.indices)];
                    for (size_t i = 0; i < ia.count; ++i)
                        idx.push_back(static_cast<size_t>(readElement(m, ia, i).x));
                } else {
                    // Without indices the vertices are used in stored order.
                    for (size_t i = 0; i < pa.count; ++i) idx.push_back(i);
                }
                // Three entries make a triangle and a remainder is ignored: 7 indices give 2
                // triangles.
                for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                    ColoredTriangle t;
                    for (int k = 0; k < 3; ++k) {
                        const glm::vec4 p = readElement(m, pa, idx[i + static_cast<size_t>(k)]);
                        // The fourth component of 1 lets the node's translation take effect.
                        t.p[k] = glm::vec3(world * glm::vec4(glm::vec3(p), 1.f));
                        lo_ = glm::min(lo_, t.p[k]);
                        hi_ = glm::max(hi_, t.p[k]);
                    }
                    // The material's factor is multiplied by the colour of the first corner, which
                    // stands for the whole triangle: 0.5 times 0.8 gives 0.4. Without COLOR_0 the
                    // factor alone remains.
                    t.color = base;
                    if (cit != prim.attributes.end())
                        t.color *= glm::vec3(
                            readElement(m, m.accessors[static_cast<size_t>(cit->second)], idx[i]));
                    triangles_.push_back(t);
                }
            }
        }
        for (int c : n.children) visit(c, world);
    };
    // tinygltf reports -1 when the file names no default scene; the first one is taken then. A
    // file without scenes loads successfully with no triangles.
    const int sceneIndex = m.defaultScene >= 0 ? m.defaultScene : 0;
    if (sceneIndex < static_cast<int>(m.scenes.size()))
        for (int r : m.scenes[static_cast<size_t>(sceneIndex)].nodes) visit(r, glm::mat4(1.f));
    // Replaces the inverted starting bounds, so an empty mesh gives callers a box of size zero at
    // the origin.
    if (triangles_.empty()) lo_ = hi_ = glm::vec3(0.f);
    return true;
}

}  // namespace modelsheet
