#pragma once
// The players' own missions. Recipes (*.json, the campaign's recipe format) in the folder
// missions/ of the data directory are built into scenes when the game starts, with the
// generator and the kits and terrain recipes of the asset tree (recipes/), and kept in
// mission-cache/ under the hash of what they were built from, so a later start with the
// same recipe and the same kits builds nothing (a recipe that did not build keeps its fault
// there the same way). Each built scene is added to the scene
// loader as "Custom-<file name>"; a broken recipe is kept as an entry with its one-line
// fault and breaks nothing else. The Custom page of the level selection lists the entries.
//
// A recipe is anyone's text: it is read only from that folder (no links, no other kind of
// file), held to a size and a nesting depth before it is parsed, and the generator's own
// limits hold for the rest; what is written goes into mission-cache/ only, under names of
// the game's own making.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/Prelude.h"

namespace platform {
class App;
class SceneLoader;
}  // namespace platform

class CustomMissions {
  public:
    struct Entry {
        std::string file;     ///< the recipe's file name ("Raid.json")
        std::string scene;    ///< the scene it plays as ("Custom-Raid"); "" when broken
        std::string name;     ///< the briefing's name, else the file name's stem
        std::string picture;  ///< texture resource path of its card
        std::string error;    ///< its one-line fault; "" when it built
        bool cached =
            false;  ///< found in the cache (its scene or its fault), not built by this start
        std::string cacheName;  ///< its file in the cache ("<hash>.json" or "<hash>.fault")
        double buildMs = 0;     ///< time spent on it by this start
    };

    static constexpr size_t kMaxRecipeBytes = 64 * 1024;  ///< a recipe is one small file
    static constexpr int kMaxRecipeDepth = 16;            ///< levels of arrays and objects in it
    static constexpr size_t kMaxRecipes = 64;             ///< recipes read from the folder
    static constexpr size_t kMaxStem = 48;                ///< characters of a recipe's file name
    static constexpr size_t kMaxError = 160;              ///< characters of a fault as listed

    /// The folder's recipes as this start found them, in file-name order (process-wide:
    /// the level selection lists them).
    inline static std::vector<Entry> Entries;
    /// The folder they were read from, for the page's note on where to put them.
    inline static std::string Folder;

    /// At start: reads and builds the folder's recipes and adds their scenes to the app's
    /// scene loader; with --mission FILE also that recipe, which becomes the first scene.
    /// False (and `error`, one line) only when FILE is broken.
    static bool Install(platform::App& app, std::string& error);

    /// Every recipe of `folder`: Entries, and their scenes added to `loader`. Built scenes
    /// go to `cacheDir`; `assetRoot` holds the kits and terrain recipes (recipes/).
    static void Scan(const std::string& folder, const std::string& cacheDir,
                     const std::string& assetRoot, platform::SceneLoader& loader);
    /// One recipe file, built (or found in `cacheDir`) and added to `loader` when it is sound.
    static Entry Build(const std::string& file, const std::string& cacheDir,
                       const std::string& assetRoot, platform::SceneLoader& loader);
    /// A recipe the player handed to the game (the page's file picker or a drop) goes into
    /// the missions folder under its own name, and the folder is read again so the Custom
    /// page lists it at once. A name the folder would not read (letters, digits, blank,
    /// '-' and '_', ending in .json) or a file over the size limit is refused and nothing
    /// is written. Returns the line to show the player.
    static std::string Receive(platform::App& app, const std::string& name,
                               const std::string& bytes);
    /// The scene of a recipe's text, or false with its one-line fault. Touches no file but
    /// the kits and terrain recipes under `assetRoot`.
    static bool BuildText(const std::string& text, const std::string& assetRoot,
                          nlohmann::json& scene, std::string& error);
};
