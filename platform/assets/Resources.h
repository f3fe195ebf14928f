#pragma once
// Resources by path in the asset tree (build/assets/ by default):
//   textures/<path>.png, sounds/<path>.wav, models/<path>.glb, fonts/<path>.ttf,
//   terrain/<path>.height, scenes/<Name>.json, templates/<Name>.json.
// One instance per app, reached as the world's service Resources.
#include <functional>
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

    /// Whether an existing file can be used as what it is: a font's tables, a height grid
    /// and a texture's PNG header are read and held to their limits (sounds and models are
    /// read by their own loaders). Checked once per file; false with the reason in `why`.
    bool usable(AssetKind kind, const std::string& path, std::string& why) const;
    /// How the part that reads a kind of file checks one ("" when it is usable, else why
    /// not): the audio system reads sounds, which this layer cannot.
    using FileCheck = std::function<std::string(const std::string& file)>;
    void setCheck(AssetKind kind, FileCheck check) { checks_[kind] = std::move(check); }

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
    mutable std::map<std::string, std::string> checked_;
    std::map<AssetKind, FileCheck> checks_;  // file -> why it is not usable ("" if it is)
};

}  // namespace platform
