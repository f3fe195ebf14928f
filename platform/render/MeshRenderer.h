#pragma once
// Draws a mesh at its object's world transform with a material of its own. The mesh is a
// node of a glTF model (fields model and node, set by the scene loader when it expands a
// model) or one given from code. Each renderer owns its material: changing one object's
// "_Color" leaves every other object alone.
#include <map>
#include <memory>
#include <string>

#include "platform/render/Mesh.h"
#include "platform/world/Component.h"

namespace platform {

class MeshRenderer : public Component {
    CORVANE_COMPONENT(MeshRenderer)

  public:
    AssetRef model{AssetKind::Model};
    std::string node;
    /// "Lit" (sun, ambient, point lights, shadows, fog), "Unlit", "Transparent" (lit, alpha
    /// blended), "Additive"; other names draw like the closest of these (a name containing
    /// "Additive" or "Particles" adds, "Transparent"/"Blended"/"Alpha" blends, "Unlit"
    /// skips lighting) and read back as they were set. "Mobile/Particles/VertexLit Blended"
    /// draws like "Transparent" and "Mobile/Particles/Additive" like "Additive".
    std::string shader = "Lit";
    Color color{1.f};                      ///< "_Color"
    Color specColor{0.f, 0.f, 0.f, 1.f};   ///< "_SpecColor"
    AssetRef texture{AssetKind::Texture};  ///< main texture (optional)
    Vec2 textureOffset{0.f};
    Vec2 textureScale{1.f};
    bool castShadows = true;
    bool receiveShadows = true;

    void describe(Fields& f) override;

    /// Named colour properties of the material: "_Color", "_SpecColor" or any other name.
    void setColor(const std::string& name, const Color& c);
    /// The property's value; white for a name never set.
    Color getColor(const std::string& name) const;
    Color colorOf(const std::string& name) const { return getColor(name); }
    bool hasColor(const std::string& name) const;
    void setShader(const std::string& name) { shader = name; }
    const std::string& shaderName() const { return shader; }
    void setTextureOffset(const Vec2& o) { textureOffset = o; }
    void setShadowCasting(bool on) { castShadows = on; }

    /// A mesh made by code instead of the model's node.
    void setMesh(MeshHandle mesh);
    /// The mesh to draw: the code-made one, else the model's node (read on first call;
    /// null with one log line when the model or node cannot be read).
    virtual const MeshHandle& mesh();
    /// True when the mesh is a node of the model file (not one given from code).
    bool meshFromModel() const { return !fromCode_ && !model.empty(); }

    /// The renderer's own notes on this component: what the shader name, the texture and
    /// the mesh resolved to, so that a frame compares them instead of looking them up.
    /// Nothing else reads or writes it.
    struct DrawCache {
        const void* renderer = nullptr;  // which renderer made these notes
        unsigned epoch = 0;
        const void* mesh = nullptr;
        void* batch = nullptr;         // the model's combined mesh (or the mesh's own)
        void* single = nullptr;        // the mesh on its own
        int node = 0;                  // its place in the combined mesh
        void* coarseBatch = nullptr;   // the same three for the mesh's coarse copy
        void* coarseSingle = nullptr;  // (null: it has none)
        int coarseNode = 0;
        int group = -1;  // its batch and material, as last seen
        std::string shader;
        int shade = 0;
        std::string texture;
        std::shared_ptr<void> textureKeep;
        unsigned textureId = 0;
    };
    DrawCache drawCache;

  protected:
    MeshHandle mesh_;
    std::string resolvedModel_, resolvedNode_;
    bool resolveFailed_ = false;
    bool fromCode_ = false;
    std::map<std::string, Color> extraColors_;
};

}  // namespace platform
