#pragma once
// The command line of the game, parsed (see parseAppOptions for the syntax).
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct AppOptions {
    bool headless = false;
    std::string scene;        ///< name or build index; empty = the default first scene
    std::string missionFile;  ///< a mission recipe to build and start with (the game does)
    long frames = -1;         ///< stop after this many frames (-1: no limit)
    double seconds = -1.0;    ///< stop after this much frame time (-1: no limit)
    double fixedDt = -1.0;    ///< every frame lasts this long (headless default 1/60)
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool noGui = false;   ///< draw the 3D view only
    std::string dataDir;  ///< prefs, settings and log; empty = the XDG places
    bool seedSet = false;
    uint64_t seed = 0;
    std::string inputFile;
    std::string dumpFile;
    std::string screenshotFile;
    std::string assetDir;  ///< empty = Resources::defaultRoot()
    bool verbose = false;
    bool help = false;
    bool version = false;
};

/// Parses argv; false with a one-line reason in `error` for a bad command line.
bool parseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error);
const char* appUsage();

}  // namespace platform
