/*
 * Flattens a glTF file into a node list, root indices and animation names; the parsed model is
 * dropped afterwards. readGltfFile() has to succeed first, and it refuses files whose nodes do not
 * form a forest. Nodes are stored in the file's order, so child and root indices from the file are
 * valid positions in `nodes`.
 */
#include "platform/assets/ModelNodes.h"

#include <tiny_gltf.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/assets/GltfFilePrivate.h"

namespace platform {

bool ModelNodes::load(const std::string& file, std::string& error) {
    tinygltf::Model model;
    if (!readGltfFile(file, model, error)) return false;
    // Cleared only after a successful read, so a file that cannot be read leaves the earlier
    // contents in place.
    nodes.clear();
    roots.clear();
    clips.clear();
    for (const auto& n : model.nodes) {
        ModelNode m;
        m.name = n.name;
        m.hasMesh = n.mesh >= 0;
        if (n.matrix.size() == 16) {
            glm::mat4 mat;
            // glTF stores matrices column by column, as glm does: element 12 goes to mat[3][0],
            // the x of the translation.
            for (int i = 0; i < 16; ++i) mat[i / 4][i % 4] = static_cast<float>(n.matrix[i]);
            glm::vec3 skew;
            glm::vec4 persp;
            glm::decompose(mat, m.scale, m.rotation, m.position, skew, persp);
        } else {
            // Each part is optional in the file; one left out keeps the ModelNode's initial value.
            if (n.translation.size() == 3)
                m.position = Vec3(n.translation[0], n.translation[1], n.translation[2]);
            if (n.rotation.size() == 4)
                m.rotation =
                    makeQuat(static_cast<float>(n.rotation[0]), static_cast<float>(n.rotation[1]),
                             static_cast<float>(n.rotation[2]), static_cast<float>(n.rotation[3]));
            if (n.scale.size() == 3) m.scale = Vec3(n.scale[0], n.scale[1], n.scale[2]);
        }
        for (int c : n.children) {
            if (c < 0 || c >= static_cast<int>(model.nodes.size())) {
                error = file + ": node \"" + n.name + "\" has a child index out of range";
                return false;
            }
            m.children.push_back(c);
        }
        nodes.push_back(std::move(m));
    }
    // defaultScene is negative when the file names none; the first scene is then used.
    const int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (sceneIndex < static_cast<int>(model.scenes.size())) {
        for (int r : model.scenes[static_cast<size_t>(sceneIndex)].nodes)
            if (r >= 0 && r < static_cast<int>(nodes.size())) roots.push_back(r);
    } else {
        // No scene: every node that is nobody's child is a root.
        std::vector<bool> isChild(nodes.size(), false);
        for (auto& n : nodes)
            for (int c : n.children) isChild[static_cast<size_t>(c)] = true;
        for (size_t i = 0; i < nodes.size(); ++i)
            if (!isChild[i]) roots.push_back(static_cast<int>(i));
    }
    for (const auto& a : model.animations) clips.push_back(a.name);
    return true;
}

}  // namespace platform
