// corvane: the game's executable. See --help for the options.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/GameScripts.h"
#include "platform/app/App.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    platform::AppOptions options;
    std::string error;
    if (!platform::parseAppOptions(args, options, error)) {
        std::fprintf(stderr, "corvane: %s\n%s", error.c_str(), platform::appUsage());
        return platform::App::kBadCommandLine;
    }
    if (options.help) {
        std::fputs(platform::appUsage(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("corvane " CORVANE_VERSION);
        return 0;
    }
    // On the heap: a browser page runs the frames after main has given its stack back.
    auto app = std::make_unique<platform::App>(options);
    installGame(*app);
    const int status = app->run();
    if (status != 0) std::fprintf(stderr, "corvane: %s\n", app->error().c_str());
    return status;
}
