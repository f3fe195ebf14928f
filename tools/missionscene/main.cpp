// missionscene RECIPE.json KIT_DIR TERRAIN_DIR OUT.json: writes the scene of a mission
// recipe. A fault of the recipe (or of a kit) stops the build with one line naming the
// file and what is wrong.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "missionscene/MissionSceneBuilder.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: missionscene RECIPE.json KIT_DIR TERRAIN_DIR OUT.json\n");
        return 2;
    }
    const std::string file = argv[1];
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "missionscene: %s: cannot open\n", file.c_str());
        return 1;
    }
    const nlohmann::json recipe = nlohmann::json::parse(in, nullptr, false);
    if (recipe.is_discarded()) {
        std::fprintf(stderr, "missionscene: %s: not valid JSON\n", file.c_str());
        return 1;
    }
    missionscene::KitLibrary kits(argv[2]);
    missionscene::MissionSceneBuilder builder(argv[3], kits);
    nlohmann::json scene;
    try {
        scene = builder.build(recipe);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "missionscene: %s: %s\n", file.c_str(), e.what());
        return 1;
    }
    const std::filesystem::path out(argv[4]);
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
    // Written beside and renamed, so a failed run never leaves half a scene for the game.
    const std::filesystem::path tmp = out.string() + ".tmp";
    std::ofstream o(tmp);
    o << scene.dump(1) << "\n";
    o.close();
    std::error_code ec;
    if (!o) {
        std::fprintf(stderr, "missionscene: cannot write %s\n", tmp.string().c_str());
        std::filesystem::remove(tmp, ec);
        return 1;
    }
    std::filesystem::rename(tmp, out, ec);
    if (ec) {
        std::fprintf(stderr, "missionscene: cannot write %s: %s\n", out.string().c_str(),
                     ec.message().c_str());
        std::filesystem::remove(tmp, ec);
        return 1;
    }
    std::printf("mission scene %s: %zu objects\n", out.filename().string().c_str(),
                scene["objects"].size());
    return 0;
}
