#include "game/custom/CustomMissions.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "missionscene/MissionSceneBuilder.h"
#include "platform/app/App.h"
#include "platform/assets/SceneLoader.h"
#include "platform/core/JsonText.h"
#include "platform/prefs/Prefs.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Raised whenever the generator's code changes what a recipe gives: the cache then builds
// every recipe again (changed kits and terrain recipes are noticed by their contents).
constexpr const char* kGeneratorRevision = "missiongen-1";

uint64_t fnv1a(const std::string& bytes, uint64_t h = 1469598103934665603ull) {
    for (const unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string hex(uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// The cache holds <hash>.json (a built scene) and <hash>.fault (why a recipe did not build),
// and only those are ever removed from it.
bool isCacheName(const std::string& name) {
    return name.size() >= 17 && (name.substr(16) == ".json" || name.substr(16) == ".fault") &&
           std::all_of(name.begin(), name.begin() + 16,
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// Written beside and renamed, so a start that stops half-way leaves no half file.
bool writeWhole(const fs::path& file, const std::string& text) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const fs::path tmp = file.string() + "." + std::to_string(::getpid()) + ".tmp";
    bool ok;
    {
        std::ofstream out(tmp, std::ios::binary);
        out << text;
        ok = static_cast<bool>(out);
    }
    if (ok) fs::rename(tmp, file, ec);
    if (!ok || ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

// One line, of a length a card can show: a fault may quote whatever the recipe held.
std::string oneLine(std::string s) {
    for (char& c : s)
        if (static_cast<unsigned char>(c) < ' ' || c == 127) c = ' ';
    if (s.size() > CustomMissions::kMaxError)
        s = s.substr(0, CustomMissions::kMaxError - 3) + "...";
    return s;
}

// Reads a regular file of at most `limit` bytes; "" in `why` when it could.
bool readSmall(const fs::path& file, size_t limit, std::string& text, std::string& why) {
    std::error_code ec;
    // Only a file of the folder itself: a link could lead anywhere.
    const fs::file_status st = fs::symlink_status(file, ec);
    if (ec || !fs::is_regular_file(st)) {
        why = "not a plain file (a link or a folder is not read)";
        return false;
    }
    const auto size = fs::file_size(file, ec);
    if (ec || size > limit) {
        why = "larger than " + std::to_string(limit / 1024) + " KB: a recipe is one small file";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    if (!in) {
        why = "cannot be read";
        return false;
    }
    text = ss.str();
    return true;
}

// What every recipe is built with besides its own text: the generator's revision, the
// kits and the terrain recipes. Read once per start.
const std::string& libraryPrint(const std::string& assetRoot) {
    static std::map<std::string, std::string> prints;
    auto& print = prints[assetRoot];
    if (!print.empty()) return print;
    uint64_t h = fnv1a(kGeneratorRevision);
    for (const char* dir : {"recipes/kits", "recipes/terrain"}) {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(fs::path(assetRoot) / dir, ec))
            files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) {
            std::ifstream in(f, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            h = fnv1a(f.filename().string() + '\n' + ss.str(), h);
        }
    }
    print = hex(h);
    return print;
}

bool validStem(const std::string& stem) {
    return !stem.empty() && stem.size() <= CustomMissions::kMaxStem &&
           std::all_of(stem.begin(), stem.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' ||
                      c == '_';
           });
}

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

bool CustomMissions::BuildText(const std::string& text, const std::string& assetRoot, json& scene,
                               std::string& error) {
    if (text.size() > kMaxRecipeBytes) {
        error = "larger than " + std::to_string(kMaxRecipeBytes / 1024) +
                " KB: a recipe is one small file";
        return false;
    }
    // Checked before parsing, so a deep file costs one pass over its text.
    if (!platform::jsonDepthWithin(text, kMaxRecipeDepth)) {
        error =
            "nests arrays and objects deeper than " + std::to_string(kMaxRecipeDepth) + " levels";
        return false;
    }
    json recipe;
    std::string reason;
    if (!platform::parseJsonText(text, recipe, reason)) {
        error = "not valid JSON: " + reason;
        return false;
    }
    // The kits are read once and shared by every recipe of the run.
    static std::map<std::string, missionscene::KitLibrary> kits;
    auto it = kits.find(assetRoot);
    if (it == kits.end())
        it = kits.emplace(assetRoot, missionscene::KitLibrary(assetRoot + "/recipes/kits")).first;
    try {
        missionscene::MissionSceneBuilder builder(assetRoot + "/recipes/terrain", it->second);
        scene = builder.build(recipe);
    } catch (const std::exception& e) {
        // The generator names the asset tree's files in its faults; the player needs the kit.
        error = e.what();
        const std::string root = assetRoot + "/";
        for (size_t at; (at = error.find(root)) != std::string::npos;) error.erase(at, root.size());
        return false;
    }
    return true;
}

CustomMissions::Entry CustomMissions::Build(const std::string& file, const std::string& cacheDir,
                                            const std::string& assetRoot,
                                            platform::SceneLoader& loader) {
    const auto t0 = std::chrono::steady_clock::now();
    Entry e;
    const fs::path path(file);
    e.file = path.filename().string();
    const std::string stem = path.stem().string();
    e.name = stem;
    e.picture = "SelectionMenu/Background";
    auto fault = [&](const std::string& why) {
        e.error = oneLine(why);
        e.buildMs = msSince(t0);
        logWarning("custom mission " + e.file + ": " + e.error);
        return e;
    };
    if (!validStem(stem))
        return fault("the file name may hold letters, digits, spaces, '-' and '_' only (at most " +
                     std::to_string(kMaxStem) + ")");
    std::string text, why;
    if (!readSmall(path, kMaxRecipeBytes, text, why)) return fault(why);

    const std::string key = hex(fnv1a(text, fnv1a(libraryPrint(assetRoot))));
    const fs::path cached = fs::path(cacheDir) / (key + ".json"),
                   faultFile = fs::path(cacheDir) / (key + ".fault");
    std::error_code ec;
    json scene;
    // A recipe that did not build is not built again either until it (or the kits) change:
    // a folder of hostile recipes costs each start nothing.
    std::string known, unread;
    if (fs::is_regular_file(faultFile, ec) && readSmall(faultFile, 4 * kMaxError, known, unread)) {
        e.cached = true;
        e.cacheName = faultFile.filename().string();
        return fault(known);
    }
    if (fs::is_regular_file(cached, ec)) {
        e.cached = true;
    } else {
        // The scene must also load as it is, or the player would meet its fault in the
        // middle of the menus.
        if (!BuildText(text, assetRoot, scene, why) || !loader.check(scene, e.file, why)) {
            if (writeWhole(faultFile, oneLine(why))) e.cacheName = faultFile.filename().string();
            return fault(why);
        }
        if (!writeWhole(cached, scene.dump() + "\n"))
            return fault("cannot write the built scene into " + cacheDir);
    }
    e.cacheName = cached.filename().string();
    // The card's words and picture come from the recipe itself (sound JSON by now).
    json recipe;
    platform::parseJsonText(text, recipe, why);
    if (recipe.is_object()) {
        if (recipe.contains("name") && recipe["name"].is_string() &&
            !recipe["name"].get<std::string>().empty())
            e.name = recipe["name"].get<std::string>();
        // A campaign terrain has the picture of its mission (the generator took the name:
        // a plain name, no path).
        if (recipe.contains("terrain") && recipe["terrain"].is_string()) {
            const std::string picture = "SelectionMenu/" + recipe["terrain"].get<std::string>();
            if (fs::is_regular_file(fs::path(assetRoot) / "textures" / (picture + ".png"), ec))
                e.picture = picture;
        }
    }
    e.scene = "Custom-" + stem;
    loader.addScene(e.scene, cached.string());
    e.buildMs = msSince(t0);
    return e;
}

void CustomMissions::Scan(const std::string& folder, const std::string& cacheDir,
                          const std::string& assetRoot, platform::SceneLoader& loader) {
    const auto t0 = std::chrono::steady_clock::now();
    Entries.clear();
    Folder = folder;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& d : fs::directory_iterator(folder, ec))
        if (d.path().extension() == ".json") files.push_back(d.path());
    std::sort(files.begin(), files.end());
    std::set<std::string> used;
    for (size_t i = 0; i < files.size(); ++i) {
        if (i >= kMaxRecipes) {
            Entry e;
            e.file = files[i].filename().string();
            e.name = files[i].stem().string();
            e.error = "more than " + std::to_string(kMaxRecipes) +
                      " recipes in the folder: this one is not read";
            Entries.push_back(e);
            continue;
        }
        Entries.push_back(Build(files[i].string(), cacheDir, assetRoot, loader));
        if (!Entries.back().cacheName.empty()) used.insert(Entries.back().cacheName);
    }
    // Scenes of recipes that are gone or changed go too; only the cache's own files.
    for (const auto& d : fs::directory_iterator(cacheDir, ec)) {
        const std::string name = d.path().filename().string();
        if (isCacheName(name) && !used.count(name) && fs::is_regular_file(d.symlink_status()))
            fs::remove(d.path(), ec);
    }
    int built = 0, fromCache = 0, broken = 0;
    for (const Entry& e : Entries) (e.scene.empty() ? broken : e.cached ? fromCache : built) += 1;
    // (A fault read from the cache counts as broken.)
    if (!Entries.empty())
        logInfo("custom missions in " + folder + ": " + std::to_string(built) + " built, " +
                std::to_string(fromCache) + " from the cache, " + std::to_string(broken) +
                " broken, in " + std::to_string(static_cast<int>(msSince(t0))) + " ms");
}

std::string CustomMissions::Receive(platform::App& app, const std::string& name,
                                    const std::string& bytes) {
    const std::string shown =
        oneLine(name.size() > kMaxStem + 5 ? name.substr(0, kMaxStem + 5) : name);
    auto refuse = [&](const std::string& why) {
        logWarning("custom mission " + shown + " not added: " + why);
        return shown + " is not added: " + why;
    };
    const std::string ext = ".json";
    if (name.size() <= ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
        return refuse("a recipe is a .json file");
    if (!validStem(name.substr(0, name.size() - ext.size())))
        return refuse("the file name may hold letters, digits, spaces, '-' and '_' only (at most " +
                      std::to_string(kMaxStem) + ")");
    if (bytes.size() > kMaxRecipeBytes)
        return refuse("larger than " + std::to_string(kMaxRecipeBytes / 1024) +
                      " KB: a recipe is one small file");
    if (app.prefs().readOnly()) return refuse("another game is using the saved data");
    const fs::path folder = fs::path(app.dataDir()) / "missions";
    std::error_code ec;
    // A recipe of that name is replaced; a folder or link of that name is left alone.
    if (fs::exists(fs::symlink_status(folder / name, ec)) &&
        !fs::is_regular_file(fs::symlink_status(folder / name, ec)))
        return refuse("something that is not a recipe has that name in " + folder.string());
    size_t held = 0;
    for (const auto& d : fs::directory_iterator(folder, ec))
        held += d.path().extension() == ".json" ? 1 : 0;
    if (held >= kMaxRecipes && !fs::exists(folder / name, ec))
        return refuse("the folder holds " + std::to_string(kMaxRecipes) + " recipes already");
    if (!writeWhole(folder / name, bytes)) return refuse("cannot write into " + folder.string());
    Scan(folder.string(), app.dataDir() + "/mission-cache", app.resources().root(), app.loader());
    for (const Entry& e : Entries)
        if (e.file == name)
            return e.error.empty() ? "Mission added: " + e.name : name + ": " + e.error;
    return "Mission added: " + name;
}

bool CustomMissions::Install(platform::App& app, std::string& error) {
    const std::string assetRoot = app.resources().root();
    const std::string cacheDir = app.dataDir() + "/mission-cache";
    Scan(app.dataDir() + "/missions", cacheDir, assetRoot, app.loader());
    const std::string& file = app.options().missionFile;
    if (file.empty()) return true;
    // A recipe named on the command line is read from where it is: the player chose it.
    const Entry e = Build(file, cacheDir, assetRoot, app.loader());
    if (!e.error.empty()) {
        error = file + ": " + e.error;
        return false;
    }
    app.defaultScene = e.scene;
    return true;
}
