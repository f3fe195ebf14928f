/*
 * Turns the command-line words into an AppOptions and holds the help text that describes them.
 * parseAppOptions walks the words once from left to right, writes each option straight into the
 * caller's struct and stops at the first error with a message. Numbers go through two strict
 * converters that refuse trailing text, and each option then checks its own range. Rules that
 * involve two options wait until the loop is done, so the order of the words does not matter to
 * them.
 */
#include "platform/app/AppOptions.h"

#include <cmath>
#include <cstdlib>

namespace platform {

// The text is a string literal, so the pointer stays valid for the whole run and must not be
// freed. It is not generated from the parser: an option added to parseAppOptions needs its own
// line here.
const char* appUsage() {
    return "usage: corvane [options]\n"
           "  --headless          no window and no audio device; frames run as fast as possible\n"
           "  --scene NAME|INDEX  start with this scene (a name, or a build index 0-11)\n"
           "  --mission FILE      build the mission recipe FILE and start it\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of frame time\n"
           "  --fixed-dt S        every frame lasts S seconds (default 1/60 when headless)\n"
           "  --window WxH        the screen size the game sees (default 1280x720)\n"
           "  --fullscreen        start in fullscreen\n"
           "  --no-gui            draw the 3D view only, without the interface (pictures of\n"
           "                      a scene)\n"
           "  --data-dir DIR      where prefs.json, settings.json and the log live (default:\n"
           "                      progress in $XDG_DATA_HOME/corvane-vektorun, settings in\n"
           "                      $XDG_CONFIG_HOME/corvane-vektorun, the log in\n"
           "                      $XDG_STATE_HOME/corvane-vektorun)\n"
           "  --seed N            seed of the random generator (default: from the clock)\n"
           "  --input FILE        play an input script\n"
           "  --dump FILE         write the world state as JSON when the run ends\n"
           "  --screenshot FILE   write the last frame as PNG when the run ends (needs a window)\n"
           "  --assets DIR        the asset tree (default: ../share/corvane-vektorun from the\n"
           "                      executable, else $CORVANE_ASSETS, else assets/ beside it)\n"
           "  --verbose           debug lines in the log\n"
           "  --help, --version\n";
}

namespace {
bool toLong(const std::string& s, long& out) {
    // On an empty string strtol converts nothing and leaves end on the terminator, which the last
    // test would take for a valid 0.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    // The whole word must be used up: "12" passes, while "12x" stops at the x and is refused.
    return *end == 0;
}
bool toDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // strtod also reads "inf" and "nan". A nan would slip through the callers' range tests, since
    // every comparison with it is false.
    return *end == 0 && std::isfinite(out);
}
}  // namespace

// On false, o keeps whatever was written before the error, so the caller should not run with it.
// An option given twice keeps its last value.
bool parseAppOptions(const std::vector<std::string>& args, AppOptions& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word whatever it looks like, even one that starts with dashes, and moves
        // i on so that the loop does not read it as an option. The reference a still names the
        // option, as it was bound before the step.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--no-gui") {
            o.noGui = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
            // An empty scene means "not given" to App::start and to the check after the loop, so
            // an explicit empty one is refused here.
            if (o.scene.empty()) {
                error = "--scene needs a name or a build index";
                return false;
            }
        } else if (a == "--mission") {
            if (!value(o.missionFile)) return false;
            if (o.missionFile.empty()) {
                error = "--mission needs a recipe file";
                return false;
            }
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v)) return false;
            // Zero is allowed and ends the run before its first frame; App::frame treats a
            // negative count as no limit.
            if (!toLong(v, n) || n < 0) {
                error = "--frames needs a whole number >= 0, got \"" + v + "\"";
                return false;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            if (!toDouble(v, o.seconds) || o.seconds < 0) {
                error = "--seconds needs a number >= 0, got \"" + v + "\"";
                return false;
            }
        } else if (a == "--fixed-dt") {
            if (!value(v)) return false;
            // Zero is refused because App reads a fixedDt of 0 or less as "not fixed" and takes
            // the frame time from the clock, or 1/60 when headless.
            if (!toDouble(v, o.fixedDt) || o.fixedDt <= 0 || o.fixedDt > 1) {
                error = "--fixed-dt needs seconds in (0, 1], got \"" + v + "\"";
                return false;
            }
        } else if (a == "--window") {
            if (!value(v)) return false;
            const size_t x = v.find('x');
            long w = 0, h = 0;
            // "1280x720" splits at index 4 into "1280" and "720". A missing side gives an empty
            // string and a second x stays in the height, and toLong refuses both. The bounds are
            // tested on the longs, so the casts to int below cannot lose anything.
            if (x == std::string::npos || !toLong(v.substr(0, x), w) ||
                !toLong(v.substr(x + 1), h) || w < 16 || h < 16 || w > 16384 || h > 16384) {
                error = "--window needs WxH (16..16384 each), got \"" + v + "\"";
                return false;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--seed") {
            long n = 0;
            if (!value(v)) return false;
            if (!toLong(v, n) || n < 0) {
                error = "--seed needs a whole number >= 0, got \"" + v + "\"";
                return false;
            }
            // The flag is what tells a chosen seed of 0 from no seed at all, for which App takes
            // one from the clock.
            o.seedSet = true;
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--input") {
            if (!value(o.inputFile)) return false;
        } else if (a == "--dump") {
            if (!value(o.dumpFile)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return false;
        } else if (a == "--assets") {
            if (!value(o.assetDir)) return false;
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    if (!o.scene.empty() && !o.missionFile.empty()) {
        error = "--scene and --mission both name the first scene: give one of them";
        return false;
    }
    if (o.headless && !o.screenshotFile.empty()) {
        error =
            "--screenshot needs a window: leave out --headless (use xvfb-run without a display)";
        return false;
    }
    return true;
}

}  // namespace platform
