/*
 * Builds a two-node animated glTF model in memory and saves it as one binary file. write sets up
 * the buffer, nodes and scene, then calls addClip for each animation; that stores key times and
 * key values through addFloats, which appends to the shared buffer and returns an accessor index.
 * Buffer 0 must exist before the first clip is added.
 */
#include "TinyModel.h"

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace tiny_model {

namespace {

int addFloats(tinygltf::Model& m, const std::vector<float>& data, int type) {
    auto& buf = m.buffers[0].data;
    const size_t offset = buf.size();
    buf.resize(offset + data.size() * sizeof(float));
    std::memcpy(buf.data() + offset, data.data(), data.size() * sizeof(float));
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = offset;
    view.byteLength = data.size() * sizeof(float);
    m.bufferViews.push_back(view);
    tinygltf::Accessor a;
    a.bufferView = static_cast<int>(m.bufferViews.size()) - 1;
    a.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
    a.type = type;
    // The count is in elements, not floats: six floats of VEC3 are two keys.
    const size_t comps = type == TINYGLTF_TYPE_SCALAR ? 1 : type == TINYGLTF_TYPE_VEC3 ? 3 : 4;
    a.count = data.size() / comps;
    // glTF requires bounds on key times. Times are passed in rising order and never empty, so the
    // first and last are the bounds.
    if (type == TINYGLTF_TYPE_SCALAR) {
        a.minValues = {data.front()};
        a.maxValues = {data.back()};
    }
    m.accessors.push_back(a);
    return static_cast<int>(m.accessors.size()) - 1;
}

void addClip(tinygltf::Model& m, const char* name, const char* path,
             const std::vector<float>& times, const std::vector<float>& values,
             const char* interpolation) {
    tinygltf::Animation anim;
    anim.name = name;
    tinygltf::AnimationSampler s;
    s.input = addFloats(m, times, TINYGLTF_TYPE_SCALAR);
    s.output = addFloats(m, values,
                         std::string(path) == "rotation" ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3);
    s.interpolation = interpolation;
    anim.samplers.push_back(s);
    tinygltf::AnimationChannel ch;
    ch.sampler = 0;
    // Node 1 is Turret, by its place in m.nodes.
    ch.target_node = 1;
    ch.target_path = path;
    anim.channels.push_back(ch);
    m.animations.push_back(anim);
}

}  // namespace

bool write(const std::string& file) {
    tinygltf::Model m;
    m.asset.version = "2.0";
    m.buffers.resize(1);
    tinygltf::Node body, turret;
    body.name = "Body";
    body.children = {1};
    turret.name = "Turret";
    m.nodes = {body, turret};
    tinygltf::Scene scene;
    scene.nodes = {0};
    m.scenes.push_back(scene);
    m.defaultScene = 0;
    // Quaternions are stored x, y, z, w. The sine and cosine of 45 degrees are both √0.5, so (0,
    // h, 0, h) turns 90 degrees about +y.
    const float h = std::sqrt(0.5f);
    addClip(m, "Move", "translation", {0, 1}, {0, 0, 0, 2, 0, 0}, "LINEAR");
    addClip(m, "Lift", "translation", {0, 2}, {0, 0, 0, 0, 4, 0}, "LINEAR");
    addClip(m, "Turn", "rotation", {0, 1}, {0, 0, 0, 1, 0, h, 0, h}, "LINEAR");
    addClip(m, "Click", "translation", {0, 1, 2}, {0, 0, 0, 0, 0, 1, 0, 0, 3}, "STEP");
    tinygltf::TinyGLTF writer;
    // The flags embed images and buffers, turn pretty printing off and choose the binary
    // container.
    return writer.WriteGltfSceneToFile(&m, file, true, true, false, true);
}

}  // namespace tiny_model
