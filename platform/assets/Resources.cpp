/*
 * Turns an asset's kind and path into a file under one root folder, tells whether that file is
 * there and can be used, and hands out shared textures. filePath() holds the folders and endings,
 * and the file lookups here go through it. exists() asks the disk on each call for kinds that have
 * files, while usable() and texture() keep their first answer, good or bad, for the life of the
 * object. The static functions need no instance, so they can supply the root that the constructor
 * takes.
 */
#include "platform/assets/Resources.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/assets/Heightmap.h"
#include "platform/assets/TrueTypeCheck.h"
#include "platform/core/Log.h"

namespace platform {

std::string Resources::filePath(AssetKind kind, const std::string& path) const {
    switch (kind) {
        case AssetKind::Texture:
            return root_ + "/textures/" + path + ".png";
        case AssetKind::Sound: {
            // The browser's sounds are compressed (Ogg Vorbis); the desktop's are WAV.
            const std::string ogg = root_ + "/sounds/" + path + ".ogg";
            // The error_code overload reports a failed lookup as "not a file" instead of throwing.
            // With neither file present the .wav path is returned, so that is the name a message
            // shows.
            std::error_code ec;
            if (std::filesystem::is_regular_file(ogg, ec)) return ogg;
            return root_ + "/sounds/" + path + ".wav";
        }
        case AssetKind::Model:
            return root_ + "/models/" + path + ".glb";
        case AssetKind::Font:
            return root_ + "/fonts/" + path + ".ttf";
        case AssetKind::Heightfield:
            return root_ + "/terrain/" + path + ".height";
        case AssetKind::Material:
            return "";
    }
    return "";
}

bool Resources::exists(AssetKind kind, const std::string& path) const {
    // A material has no file to look for, so a non-empty name is enough.
    if (kind == AssetKind::Material) return !path.empty();
    if (path.empty() || path.find("..") != std::string::npos) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(filePath(kind, path), ec);
}

bool Resources::usable(AssetKind kind, const std::string& path, std::string& why) const {
    const std::string file = filePath(kind, path);
    // Keyed by the full file path. A file that changes on disk after its first check keeps its old
    // verdict.
    auto it = checked_.find(file);
    if (it == checked_.end()) {
        std::string fault;
        switch (kind) {
            case AssetKind::Font: {
                std::ifstream in(file, std::ios::binary);
                const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                                       std::istreambuf_iterator<char>());
                int glyphs = 0;
                if (!TrueTypeCheck::check(bytes.data(), bytes.size(), glyphs, fault))
                    fault = "not a usable TrueType font: " + fault;
                break;
            }
            case AssetKind::Heightfield: {
                Heightmap grid;
                if (!grid.load(file, fault) && fault.empty()) fault = "cannot read";
                // The caller gets the reason without the file name: the prefix and the two
                // characters after it are cut, so "a.height: too big" becomes "too big".
                if (!fault.empty() && fault.rfind(file, 0) == 0)
                    fault = fault.substr(file.size() + 2);
                break;
            }
            case AssetKind::Texture: {
                int w = 0, h = 0;
                Texture::probe(file, w, h, fault);
                break;
            }
            default:
                // A kind with no registered check leaves the fault empty and counts as usable.
                // That verdict is cached too, so setCheck() has to come before the first usable()
                // call for a file of that kind.
                if (auto check = checks_.find(kind); check != checks_.end())
                    fault = check->second(file);
                break;
        }
        it = checked_.emplace(file, fault).first;
    }
    why = it->second;
    return why.empty();
}

TextureHandle Resources::texture(const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    TextureHandle tex;
    if (!exists(AssetKind::Texture, path)) {
        logError("missing texture \"" + path + "\" (" + filePath(AssetKind::Texture, path) + ")");
    } else {
        const std::string file = filePath(AssetKind::Texture, path);
        int w = 0, h = 0;
        std::string why;
        if (Texture::probe(file, w, h, why))
            tex = std::make_shared<Texture>(path, file, w, h);
        else
            logError("texture \"" + path + "\" is refused: " + file + ": " + why);
    }
    // A null handle is stored as well, which keeps a missing or refused texture from being probed
    // and logged again on every request.
    textures_[path] = tex;
    return tex;
}

std::vector<std::string> Resources::rootCandidates() {
    std::vector<std::string> places;
    std::filesystem::path exeDir;
    char buf[4096];
    // readlink() does not end the text with a zero; the one byte held back leaves room for it.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n > 0) {
        buf[n] = 0;
        exeDir = std::filesystem::path(buf).parent_path();
        // For /opt/game/bin/app, exeDir is /opt/game/bin and this gives
        // /opt/game/share/corvane-vektorun.
        places.push_back((exeDir.parent_path() / "share" / "corvane-vektorun").string());
    }
    if (const char* env = std::getenv("CORVANE_ASSETS"); env && *env) places.push_back(env);
    // Added unconditionally, so the list is not empty and defaultRoot() can take its last entry.
    // Without a known executable folder the path is relative to the working directory.
    places.push_back(n > 0 ? (exeDir / "assets").string() : std::string("assets"));
    return places;
}

std::string Resources::defaultRoot() {
    const std::vector<std::string> places = rootCandidates();
    std::error_code ec;
    for (const std::string& p : places)
        if (std::filesystem::is_directory(p, ec)) return p;
    return places.back();
}

}  // namespace platform
