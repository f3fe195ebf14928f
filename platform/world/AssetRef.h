#pragma once
// References to content by name or path, as scene files write them.
#include <string>

namespace platform {

class Template;

/// Kinds of resource a field may name, and where each lives in the asset tree.
enum class AssetKind {
    Texture,      ///< textures/<path>.png
    Sound,        ///< sounds/<path>.wav
    Model,        ///< models/<path>.glb
    Font,         ///< fonts/<path>.ttf
    Material,     ///< a shader name (built in); checked against the renderer's list
    Heightfield,  ///< terrain/<path>.height (see platform/assets/Heightmap.h)
};

/// A resource named by its path ("GamePlay/Forward_Off"). An empty path means none.
struct AssetRef {
    AssetKind kind = AssetKind::Texture;
    std::string path;

    AssetRef() = default;
    AssetRef(AssetKind k, std::string p = {}) : kind(k), path(std::move(p)) {}
    bool empty() const { return path.empty(); }
};

/// A template object named by its name ("Bullet"); resolved when the scene loads.
struct TemplateRef {
    std::string name;
    const Template* tpl = nullptr;
    explicit operator bool() const { return tpl != nullptr; }
};

}  // namespace platform
