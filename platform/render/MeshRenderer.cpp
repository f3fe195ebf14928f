/*
 * Holds one object's material values and finds the mesh to draw with them. A mesh given from code
 * wins; otherwise the model path and node name are looked up in the shared ModelLibrary. The
 * answer, null included, is kept until either field changes.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/render/ModelLibrary.h"
#include "platform/world/Object.h"
#include "platform/world/World.h"

namespace platform {

void MeshRenderer::describe(Fields& f) {
    f("model", model);
    f("node", node);
    f("shader", shader);
    f("color", color);
    f("specColor", specColor);
    f("texture", texture);
    f("textureOffset", textureOffset);
    f("textureScale", textureScale);
    f("castShadows", castShadows);
    f("receiveShadows", receiveShadows);
}

// The two built-in names write the described fields; other names go to extraColors_, which
// describe() does not list.
void MeshRenderer::setColor(const std::string& name, const Color& c) {
    if (name == "_Color")
        color = c;
    else if (name == "_SpecColor")
        specColor = c;
    else
        extraColors_[name] = c;
}

Color MeshRenderer::getColor(const std::string& name) const {
    if (name == "_Color") return color;
    if (name == "_SpecColor") return specColor;
    auto it = extraColors_.find(name);
    return it == extraColors_.end() ? Color(1.f) : it->second;
}

bool MeshRenderer::hasColor(const std::string& name) const {
    return name == "_Color" || name == "_SpecColor" || extraColors_.count(name) != 0;
}

void MeshRenderer::setMesh(MeshHandle mesh) {
    mesh_ = std::move(mesh);
    // Set even for a null handle: from then on mesh() ignores the model fields and logs nothing.
    fromCode_ = true;
}

const MeshHandle& MeshRenderer::mesh() {
    static const MeshHandle none;
    if (fromCode_) return mesh_;
    if (model.empty()) return none;
    if (model.path == resolvedModel_ && node == resolvedNode_) return mesh_;
    // The fields may change after loading (tests, tools): resolve again on a change.
    resolvedModel_ = model.path;
    // Both keys are stored before the lookup, so a failure is logged once and not retried until a
    // field changes.
    resolvedNode_ = node;
    mesh_.reset();
    Resources* res = world().service<Resources>();
    // Without a Resources service in the world, a temporary one on the default root resolves the
    // path.
    const std::string file =
        res ? res->filePath(AssetKind::Model, model.path)
            : Resources(Resources::defaultRoot()).filePath(AssetKind::Model, model.path);
    std::string error;
    mesh_ = ModelLibrary::shared().nodeMesh(file, node, error);
    if (!mesh_) logError(object().path() + ": MeshRenderer draws nothing: " + error);
    return mesh_;
}

}  // namespace platform
