// soundsynth MANIFEST OUTDIR: writes OUTDIR/<path>.wav for every path of the manifest.
// A manifest path without a recipe, or a recipe the manifest does not list, fails the
// build: the manifest is what the game's scripts are checked against.
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "soundsynth/Recipe.h"
#include "soundsynth/WavWriter.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s MANIFEST OUTDIR\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "soundsynth: cannot read manifest %s\n", argv[1]);
        return 1;
    }
    std::set<std::string> listed;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        listed.insert(line);
    }
    int failures = 0;
    std::set<std::string> made;
    for (const auto& recipe : soundsynth::recipes()) {
        if (!listed.count(recipe.path)) {
            std::fprintf(stderr, "soundsynth: recipe %s is not in %s\n", recipe.path.c_str(),
                         argv[1]);
            ++failures;
            continue;
        }
        auto buffer = recipe.make();
        std::string error;
        const std::string file = std::string(argv[2]) + "/" + recipe.path + ".wav";
        if (!soundsynth::writeWav(file, buffer.toPcm(), soundsynth::kSampleRate, error)) {
            std::fprintf(stderr, "soundsynth: %s\n", error.c_str());
            ++failures;
        }
        made.insert(recipe.path);
    }
    for (const auto& path : listed) {
        if (!made.count(path)) {
            std::fprintf(stderr, "soundsynth: %s is listed in %s but has no recipe\n", path.c_str(),
                         argv[1]);
            ++failures;
        }
    }
    if (failures == 0) std::printf("soundsynth: %zu sounds\n", made.size());
    return failures ? 1 : 0;
}
