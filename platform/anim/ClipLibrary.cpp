/*
 * Converts the animations of a glTF file into a ClipSet and caches the result by file name.
 * clips() answers from the cache or calls load(), which parses the file, derives a path for each
 * animated node, and copies key times and values out of the binary buffers through readFloats(). A
 * single bad channel rejects the whole file, while channels that animate something other than
 * translation, rotation or scale are passed over. Errors travel back as text and are logged in
 * clips().
 */
#include "platform/anim/ClipLibrary.h"

#include <tiny_gltf.h>

#include "platform/assets/GltfFilePrivate.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

// Reads a float accessor of 1, 3 or 4 components into Vec4s (w = 0 when absent).
bool readFloats(const tinygltf::Model& m, int index, int wantComponents, std::vector<Vec4>& out,
                std::string& error) {
    if (index < 0 || index >= static_cast<int>(m.accessors.size())) {
        error = "accessor index out of range";
        return false;
    }
    const auto& a = m.accessors[static_cast<size_t>(index)];
    // Types other than these three count as 0 components, which matches no request made here and
    // so ends in the error below.
    const int comps = a.type == TINYGLTF_TYPE_SCALAR ? 1
                      : a.type == TINYGLTF_TYPE_VEC3 ? 3
                      : a.type == TINYGLTF_TYPE_VEC4 ? 4
                                                     : 0;
    if (comps != wantComponents) {
        error = "accessor \"" + a.name + "\" has " + std::to_string(comps) +
                " components, expected " + std::to_string(wantComponents);
        return false;
    }
    if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) {
        error = "accessor \"" + a.name + "\" is not float (quantised keys are not supported)";
        return false;
    }
    if (a.sparse.isSparse || a.bufferView < 0 ||
        a.bufferView >= static_cast<int>(m.bufferViews.size())) {
        error = "accessor \"" + a.name + "\" has no plain buffer view";
        return false;
    }
    const auto& view = m.bufferViews[static_cast<size_t>(a.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(m.buffers.size())) {
        error = "buffer view out of range";
        return false;
    }
    const auto& data = m.buffers[static_cast<size_t>(view.buffer)].data;
    const size_t elem = sizeof(float) * static_cast<size_t>(comps);
    // A byteStride of 0 means tightly packed elements in glTF; interleaved data has a larger step.
    const size_t stride = view.byteStride ? view.byteStride : elem;
    const size_t start = view.byteOffset + a.byteOffset;
    // The last element ends at stride * (count - 1) + elem: ten packed VEC3 keys end at 12 * 9 +
    // 12 = 120 bytes. That end must fit both the buffer and the view. The count test comes first
    // because count - 1 would wrap around for an empty accessor.
    if (a.count > 0 && (start + stride * (a.count - 1) + elem > data.size() ||
                        a.byteOffset + stride * (a.count - 1) + elem > view.byteLength)) {
        error = "accessor \"" + a.name + "\" reads past its buffer";
        return false;
    }
    out.resize(a.count);
    for (size_t i = 0; i < a.count; ++i) {
        float f[4] = {0, 0, 0, 0};
        // Copied bytewise, since the data need not be aligned for float.
        std::memcpy(f, data.data() + start + stride * i, elem);
        out[i] = Vec4(f[0], f[1], f[2], f[3]);
    }
    return true;
}

}  // namespace

ClipSetHandle ClipLibrary::load(const std::string& file, std::string& error) {
    tinygltf::Model model;
    if (!readGltfFile(file, model, error)) return nullptr;
    // Paths of nodes from the scene's root nodes down, as the scene expands them.
    std::vector<int> parent(model.nodes.size(), -1);
    // glTF nodes list their children, so the links are turned round here; -1 stays for root nodes,
    // and child indices out of range are ignored.
    for (size_t i = 0; i < model.nodes.size(); ++i)
        for (int c : model.nodes[i].children)
            if (c >= 0 && c < static_cast<int>(parent.size()))
                parent[static_cast<size_t>(c)] = static_cast<int>(i);
    // Climbs to the root and prepends names: Turret under Hull under Tank gives
    // "Tank/Hull/Turret". The guard ends the climb after 1000 steps if the parent links form a
    // loop.
    auto pathOf = [&](int n) {
        std::string path = model.nodes[static_cast<size_t>(n)].name;
        for (int p = parent[static_cast<size_t>(n)], guard = 0; p >= 0 && guard < 1000;
             p = parent[static_cast<size_t>(p)], ++guard)
            path = model.nodes[static_cast<size_t>(p)].name + "/" + path;
        return path;
    };

    auto set = std::make_shared<ClipSet>();
    set->file = file;
    for (const auto& anim : model.animations) {
        AnimationClip clip;
        clip.name = anim.name;
        const std::string where = file + ": clip \"" + anim.name + "\": ";
        for (const auto& ch : anim.channels) {
            ClipChannel out;
            if (ch.target_path == "translation")
                out.property = ClipProperty::Position;
            else if (ch.target_path == "rotation")
                out.property = ClipProperty::Rotation;
            else if (ch.target_path == "scale")
                out.property = ClipProperty::Scale;
            else
                continue;  // morph weights: our models have none
            if (ch.target_node < 0 || ch.target_node >= static_cast<int>(model.nodes.size()) ||
                ch.sampler < 0 || ch.sampler >= static_cast<int>(anim.samplers.size())) {
                error = where + "a channel names a node or sampler that does not exist";
                return nullptr;
            }
            out.nodeName = model.nodes[static_cast<size_t>(ch.target_node)].name;
            out.nodePath = pathOf(ch.target_node);
            const auto& sampler = anim.samplers[static_cast<size_t>(ch.sampler)];
            // Any other interpolation string leaves the default of ClipChannel.
            if (sampler.interpolation == "STEP")
                out.interpolation = ClipInterpolation::Step;
            else if (sampler.interpolation == "CUBICSPLINE")
                out.interpolation = ClipInterpolation::CubicSpline;
            std::vector<Vec4> times;
            std::string why;
            if (!readFloats(model, sampler.input, 1, times, why) ||
                !readFloats(model, sampler.output, out.property == ClipProperty::Rotation ? 4 : 3,
                            out.values, why)) {
                error = where + "node \"" + out.nodeName + "\": " + why;
                return nullptr;
            }
            for (size_t i = 0; i < times.size(); ++i) {
                out.times.push_back(times[i].x);
                // Equal neighbouring times pass; a decrease is refused.
                if (i && times[i].x < times[i - 1].x) {
                    error = where + "node \"" + out.nodeName + "\": key times go backwards";
                    return nullptr;
                }
            }
            // A cubic spline stores in-tangent, value and out-tangent per key, so 4 keys need 12
            // values; the other modes need 4.
            const size_t stride = out.interpolation == ClipInterpolation::CubicSpline ? 3 : 1;
            if (out.times.empty() || out.values.size() != out.times.size() * stride) {
                error = where + "node \"" + out.nodeName +
                        "\": " + std::to_string(out.times.size()) + " key times but " +
                        std::to_string(out.values.size()) + " values";
                return nullptr;
            }
            // The clip lasts until the latest final key among its channels: channels ending at 0.8
            // and 1.2 give 1.2.
            clip.length = std::max(clip.length, out.times.back());
            clip.channels.push_back(std::move(out));
        }
        set->clips.push_back(std::move(clip));
    }
    return set;
}

ClipSetHandle ClipLibrary::clips(const std::string& file) {
    if (auto it = cache_.find(file); it != cache_.end()) return it->second;
    std::string error;
    ClipSetHandle set = load(file, error);
    if (!set) logError("animation: " + error);
    // A failed load is cached as null too, so a broken file is neither read again nor logged
    // again.
    cache_[file] = set;
    return set;
}

}  // namespace platform
