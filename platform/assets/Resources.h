#pragma once
// Resources by path in the asset tree (build/assets/ by default):
//   textures/<path>.png, sounds/<path>.wav, models/<path>.glb, fonts/<path>.ttf,
//   terrain/<path>.height, scenes/<Name>.json, templates/<Name>.json.
// One instance per app, reached as the world's service Resources.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Texture.h"
#include "platform/world/AssetRef.h"

namespace platform {

class Resources {
public:
    explicit Resources(std::string root) : root_(std::move(root)) {}
    const std::string& root() const { return root_; }

    /// The file an asset reference names ("" for a material, which is built in).
    std::string filePath(AssetKind kind, const std::string& path) const;
    bool exists(AssetKind kind, const std::string& path) const;
    bool exists(const AssetRef& r) const { return exists(r.kind, r.path); }

    /// The texture at a resource path, loaded once and shared; null (and one log line)
    /// when the file is missing or is not an image.
    TextureHandle texture(const std::string& path);

    /// Where the game's asset tree is, tried in this order: an installed game's
    /// (<exe dir>/../share/corvane-vektorun), $CORVANE_ASSETS, the build tree's
    /// (<exe dir>/assets). The last when none is there (the start then says so).
    static std::string defaultRoot();
    /// The places defaultRoot() tries, in its order (for the message when none is there).
    static std::vector<std::string> rootCandidates();

private:
    std::string root_;
    std::map<std::string, TextureHandle> textures_;
};

}  // namespace platform
