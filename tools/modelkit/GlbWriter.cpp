/*
 * Turns a model into one binary glTF file. An invalid model is refused first, because the steps
 * after it rely on unique part names and on tracks with matching, rising keys. Parts then become
 * nodes and meshes, depth first from each root, and clips become animations last, since a channel
 * finds its target through the name table that the nodes fill. Vertex and key data all go into one
 * shared buffer, and glTF objects refer to each other by array index.
 */
#include "modelkit/GlbWriter.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>

#include "modelkit/Model.h"

namespace modelkit {

namespace {

class Builder {
  public:
    tinygltf::Model gltf;

    Builder() {
        gltf.asset.version = "2.0";
        gltf.asset.generator = "corvane modelkit";
        gltf.buffers.emplace_back();
        // Material 0, used by each mesh. Its base colour is white because glTF multiplies it with
        // the vertex colours; metallic is set to 0 because glTF defaults it to 1.
        tinygltf::Material m;
        m.name = "Flat";
        m.pbrMetallicRoughness.baseColorFactor = {1, 1, 1, 1};
        m.pbrMetallicRoughness.metallicFactor = 0.0;
        m.pbrMetallicRoughness.roughnessFactor = 1.0;
        gltf.materials.push_back(m);
    }

    int accessor(const void* data, size_t bytes, size_t count, int componentType, int type,
                 int target, std::vector<double> min = {}, std::vector<double> max = {}) {
        // Pads so that each view starts on a multiple of 4, as float data needs: after 13 bytes,
        // three zeros are added and the view begins at 16.
        auto& buf = gltf.buffers[0].data;
        while (buf.size() % 4) buf.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = buf.size();
        view.byteLength = bytes;
        // Key data passes 0 and gets no target, since glTF's targets are for vertex and index
        // data.
        if (target) view.target = target;
        buf.resize(buf.size() + bytes);
        std::memcpy(buf.data() + view.byteOffset, data, bytes);
        gltf.bufferViews.push_back(view);
        tinygltf::Accessor a;
        a.bufferView = static_cast<int>(gltf.bufferViews.size() - 1);
        a.componentType = componentType;
        a.count = count;
        a.type = type;
        a.minValues = std::move(min);
        a.maxValues = std::move(max);
        gltf.accessors.push_back(a);
        return static_cast<int>(gltf.accessors.size() - 1);
    }

    // Compact and still core glTF: every corner its own vertex (flat faces), so indices
    // would only count 0, 1, 2... and are left out; no normals either, since a reader
    // computes flat ones when a mesh has none (the engine does so anyway); colours as
    // normalised bytes (the art's colours are picked by eye, a 1/510 step is not seen).
    // Positions stay float: a quantised one would need the node's transform to scale it.
    int mesh(const Part& p) {
        std::vector<float> pos;
        std::vector<uint8_t> col;
        // Starts inside out so that the first corner replaces both bounds; glTF requires min and
        // max on POSITION.
        Vec3 lo(1e30f), hi(-1e30f);
        // Clamps before the cast, so a channel above 1 becomes 255 instead of wrapping; 0.5 gives
        // 127.5, which rounds to 128.
        auto byte = [](float c) {
            return static_cast<uint8_t>(std::lround(std::clamp(c, 0.f, 1.f) * 255.f));
        };
        for (const Triangle& t : p.triangles()) {
            for (const Vec3& v : {t.a, t.b, t.c}) {
                pos.insert(pos.end(), {v.x, v.y, v.z});
                col.insert(col.end(), {byte(t.color.r), byte(t.color.g), byte(t.color.b), 255});
                lo = glm::min(lo, v);
                hi = glm::max(hi, v);
            }
        }
        const size_t count = pos.size() / 3;
        tinygltf::Primitive prim;
        prim.mode = TINYGLTF_MODE_TRIANGLES;
        prim.material = 0;
        // One triangle gives 9 floats: 36 bytes and a count of 3.
        prim.attributes["POSITION"] = accessor(
            pos.data(), pos.size() * 4, count, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3,
            TINYGLTF_TARGET_ARRAY_BUFFER, {lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z});
        const int colors =
            accessor(col.data(), col.size(), count, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                     TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
        // Makes readers map 0..255 back to 0..1.
        gltf.accessors[static_cast<size_t>(colors)].normalized = true;
        prim.attributes["COLOR_0"] = colors;
        tinygltf::Mesh m;
        m.name = p.name();
        m.primitives.push_back(prim);
        gltf.meshes.push_back(m);
        return static_cast<int>(gltf.meshes.size() - 1);
    }

    int node(const Part& p) {
        tinygltf::Node n;
        n.name = p.name();
        if (p.position != Vec3(0.f)) n.translation = {p.position.x, p.position.y, p.position.z};
        // The quaternion is built with w first, while glTF stores w last.
        if (p.rotation != Quat(1, 0, 0, 0))
            n.rotation = {p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w};
        if (p.scale != Vec3(1.f)) n.scale = {p.scale.x, p.scale.y, p.scale.z};
        if (!p.triangles().empty()) n.mesh = mesh(p);
        const int index = static_cast<int>(gltf.nodes.size());
        // Stored before the children are visited, so a parent's index is lower than theirs. The
        // recursion can reallocate gltf.nodes, so the loop reaches this node by index each time
        // instead of holding a reference.
        gltf.nodes.push_back(n);
        nodeIndex[p.name()] = index;
        for (const auto& c : p.children()) {
            const int ci = node(*c);
            gltf.nodes[static_cast<size_t>(index)].children.push_back(ci);
        }
        return index;
    }

    void animation(const Clip& clip) {
        tinygltf::Animation a;
        a.name = clip.name();
        for (const Clip::Track& t : clip.tracks()) {
            // The first and last keys serve as the min and max that glTF requires of a sampler's
            // input; this holds only for non-empty, rising times, which validate has checked.
            const float t0 = t.times.front(), t1 = t.times.back();
            const int in =
                accessor(t.times.data(), t.times.size() * 4, t.times.size(),
                         TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR, 0, {t0}, {t1});
            int out;
            if (t.path == Clip::Path::Rotation) {
                std::vector<float> q;
                for (const Quat& r : t.rotations) q.insert(q.end(), {r.x, r.y, r.z, r.w});
                out = accessor(q.data(), q.size() * 4, t.rotations.size(),
                               TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, 0);
            } else {
                std::vector<float> v;
                for (const Vec3& p : t.values) v.insert(v.end(), {p.x, p.y, p.z});
                out = accessor(v.data(), v.size() * 4, t.values.size(),
                               TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 0);
            }
            tinygltf::AnimationSampler s;
            s.input = in;
            s.output = out;
            s.interpolation = "LINEAR";
            a.samplers.push_back(s);
            tinygltf::AnimationChannel ch;
            ch.sampler = static_cast<int>(a.samplers.size() - 1);
            // Throws for a name without a node, which validated tracks cannot have once all roots
            // are built.
            ch.target_node = nodeIndex.at(t.part);
            ch.target_path = t.path == Clip::Path::Rotation      ? "rotation"
                             : t.path == Clip::Path::Translation ? "translation"
                                                                 : "scale";
            a.channels.push_back(ch);
        }
        gltf.animations.push_back(a);
    }

    // Part name to index in gltf.nodes. A repeated name would overwrite the earlier entry and send
    // its clips to the wrong node.
    std::map<std::string, int> nodeIndex;
};

}  // namespace

bool GlbWriter::write(const Model& model, const std::string& file, std::string& error) {
    if (!model.validate(error)) {
        error = file + ": " + error;
        return false;
    }
    Builder b;
    tinygltf::Scene scene;
    scene.name = model.name();
    for (const auto& r : model.roots()) scene.nodes.push_back(b.node(*r));
    b.gltf.scenes.push_back(scene);
    b.gltf.defaultScene = 0;
    for (const Clip& c : model.clips()) b.animation(c);
    tinygltf::TinyGLTF writer;
    // The flags embed images and buffers, turn pretty printing off and choose the binary
    // container.
    if (!writer.WriteGltfSceneToFile(&b.gltf, file, true, true, false, true)) {
        error = file + ": cannot write";
        return false;
    }
    return true;
}

}  // namespace modelkit
