// corvane: the game's executable. See --help for the options.
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "game/GameScripts.h"
#include "platform/app/App.h"
#include "platform/core/LogFile.h"

namespace {

// The first line of the run's log file: which game, when, with what.
void startLogFile(const platform::AppOptions& options, const std::vector<std::string>& args) {
    if (!platform::LogFile::open(options.dataDir.empty() ? platform::LogFile::defaultDir()
                                                         : options.dataDir))
        return;
    char when[64] = "";
    const std::time_t now = std::time(nullptr);
    std::strftime(when, sizeof(when), "%Y-%m-%d %H:%M:%S %z", std::localtime(&now));
    std::string line = std::string("corvane " CORVANE_VERSION " started ") + when;
    for (const auto& a : args) line += " " + a;
    platform::LogFile::write(line);
}

}  // namespace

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
    startLogFile(options, args);
    // On the heap: a browser page runs the frames after main has given its stack back.
    auto app = std::make_unique<platform::App>(options);
    installGame(*app);
    const int status = app->run();
    if (status != 0) {
        const std::string line = "corvane: " + app->error();
        std::fprintf(stderr, "%s\n", line.c_str());
        platform::LogFile::write(line);
        // A broken install or a machine without OpenGL 3.3, met by a player who started
        // the game from the menu: say it where it can be seen.
        if (status == platform::App::kContentError && !options.headless) {
            std::string text = app->error();
            if (!platform::LogFile::path().empty())
                text += "\n\nThe log of this run is " + platform::LogFile::path() + ".";
            platform::showErrorBox("Corvane Vektorun stopped", text);
        }
    }
    return status;
}
