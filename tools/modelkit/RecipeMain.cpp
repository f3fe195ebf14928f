/*
 * Runs a single recipe from the command line: it creates an empty model, lets buildModel() fill it
 * and hands it to the writer, returning 2 for bad usage and 1 when writing fails.
 */
#include "modelkit/RecipeMain.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "modelkit/GlbWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.glb\n", argv[0]);
        return 2;
    }
    // One recipe, one model, named like its output file.
    const std::string name = std::filesystem::path(argv[1]).stem().string();
    modelkit::Model model(name);
    buildModel(model);
    std::string error;
    if (!modelkit::GlbWriter::write(model, argv[1], error)) {
        std::fprintf(stderr, "model recipe failed: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %zu triangles\n", name.c_str(), model.triangleCount());
    return 0;
}
