// pilot: plays a mission scene headless with an autopilot and writes what it did as an
// input script (touches and tilt only) that the game replays with the same seed and frame
// time. See the README ("Scripted players") and --help.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameScripts.h"
#include "game/heli/Helicopter_Script.h"
#include "game/mission/GamePlayGUI.h"
#include "game/weapons/Helicopter_Weapon_Script.h"
#include "platform/app/App.h"
#include "platform/app/Host.h"
#include "platform/input/InputScript.h"
#include "platform/prefs/Prefs.h"
#include "tools/pilot/Autopilot.h"
#include "tools/pilot/ScriptRecorder.h"

namespace {

// Goes to stdout for --help, and to stderr after a command line that parse() rejects.
const char* kUsage =
    "usage: pilot --scene NAME|INDEX (--win | --lose) --out FILE [options]\n"
    "  --seed N            seed of the random generator (default 1)\n"
    "  --fixed-dt S        frame time in seconds, as the replay will use it (default 0.0166667)\n"
    "  --window WxH        the screen size the game sees (default 1280x720)\n"
    "  --max-seconds S     give up after this much game time (default 300)\n"
    "  --assets DIR        the asset tree (default: the build's)\n"
    "  --mouse             play with the desktop's mouse: one button on one zone at a time\n"
    "                      (its right-button lean is written as the tilt it gives)\n"
    "  --keys              play with the keyboard alone (W S V B, the arrows, Return)\n"
    "  --no-verify         do not replay the written script to check it\n"
    "  --verbose           a line a second about what the autopilot does\n"
    "Exit status: 0 when the goal was reached (and the replay agreed), 1 when not,\n"
    "2 for a bad command line.\n";

// Seed, frame time and window stay as the text that was typed. The same strings go to the game's
// option parser for both runs and into the script's header, so no number is reformatted on the
// way.
struct PilotOptions {
    std::string scene, out, seed = "1", dt = "0.0166667", window = "1280x720",
                            assets = CORVANE_ASSET_DIR;
    pilot::Goal goal = pilot::Goal::Win;
    bool goalSet = false, verify = true, verbose = false, mouse = false, keys = false;
    double maxSeconds = 300.0;
};

// Fills `o` from left to right, so a repeated option or a later --win or --lose replaces the
// earlier one. On false, `error` holds the reason; --help leaves the process from here.
bool parse(int argc, char** argv, PilotOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument whatever it looks like and moves `i` past it, so "--out --win"
        // names a file "--win" and sets no goal.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        if (a == "--scene") {
            if (!value(o.scene)) return false;
        } else if (a == "--out") {
            if (!value(o.out)) return false;
        } else if (a == "--seed") {
            if (!value(o.seed)) return false;
        } else if (a == "--fixed-dt") {
            if (!value(o.dt)) return false;
        } else if (a == "--window") {
            if (!value(o.window)) return false;
        } else if (a == "--assets") {
            if (!value(o.assets)) return false;
        } else if (a == "--max-seconds") {
            std::string s;
            if (!value(s)) return false;
            char* end = nullptr;
            o.maxSeconds = std::strtod(s.c_str(), &end);
            // The whole text has to be a number: "30s" stops at the "s" and is refused, and an
            // empty string reads as 0 and fails the range test.
            if (!end || *end || o.maxSeconds <= 0) {
                error = "bad --max-seconds \"" + s + "\"";
                return false;
            }
        } else if (a == "--win" || a == "--lose") {
            o.goal = a == "--win" ? pilot::Goal::Win : pilot::Goal::Lose;
            o.goalSet = true;
        } else if (a == "--keys") {
            o.keys = true;
        } else if (a == "--mouse") {
            o.mouse = true;
        } else if (a == "--no-verify") {
            o.verify = false;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--help") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    // The goal has a default value, so goalSet is what tells a chosen goal from an omitted one.
    if (o.scene.empty() || o.out.empty() || !o.goalSet) {
        error = "--scene, --out and one of --win or --lose are needed";
        return false;
    }
    return true;
}

/// What a run ends with, to compare the autopilot's run with the replay of its script.
struct Outcome {
    int gameState = -1;
    long frames = 0;
    int level = 0;
    float health = 0.f;
    size_t targetsLeft = 0;
    platform::Vec3 position{0.f};
    std::string text() const {
        char buf[200];
        std::snprintf(
            buf, sizeof buf,
            "state %d, frame %ld, Level %d, health %.1f, targets left %zu, at (%.2f, %.2f, %.2f)",
            gameState, frames, level, static_cast<double>(health), targetsLeft,
            static_cast<double>(position.x), static_cast<double>(position.y),
            static_cast<double>(position.z));
        return buf;
    }
    // Equality is that of the printed text, so differences below its precision don't count:
    // heights of 10.001 and 10.004 both print as 10.00. A field added to the struct takes part in
    // the comparison only once text() prints it.
    bool operator==(const Outcome& o) const { return text() == o.text(); }
};

// Reads the end state from the live app and the game's static gameState, so it has to run before
// the app is destroyed. Without an active player carrying the weapon script, health, targets and
// position keep their zeros; with several, the last one found counts.
Outcome outcomeOf(platform::App& app) {
    Outcome r;
    r.gameState = static_cast<int>(GamePlayGUI::gameState);
    r.frames = app.framesRun();
    r.level = app.prefs().getInt("Level", 1);
    for (platform::Object* o : app.world().findAllWithTag("Player"))
        if (auto* w = o->getComponent<Helicopter_Weapon_Script>(); w && o->activeInHierarchy()) {
            r.health = w->HealthValue;
            r.targetsLeft = w->TargetObjects.size();
            r.position = o->transform().position();
        }
    return r;
}

// Both the flight and the replay get their options here, differing only in the data directory, and
// main() adds the input file for the replay.
platform::AppOptions appOptions(const PilotOptions& p, const std::string& dataDir,
                                std::string& error) {
    platform::AppOptions o;
    // The same command line the replay is given, read by the game's own parser.
    const std::vector<std::string> args = {
        "--headless", "--scene", p.scene,    "--seed", p.seed,       "--fixed-dt", p.dt,
        "--window",   p.window,  "--assets", p.assets, "--data-dir", dataDir};
    // A parse failure is folded into the help flag, so the caller has one thing to test and finds
    // the reason in `error`.
    if (!platform::parseAppOptions(args, o, error)) o.help = true;
    return o;
}

// An empty directory that lives as long as this object. The tag keeps the flight's and the
// replay's data apart, and the process id keeps pilots running at the same time from sharing one.
class ScratchData {
  public:
    explicit ScratchData(const std::string& tag) {
        path_ = std::filesystem::temp_directory_path() /
                ("corvane-pilot-" + tag + "-" + std::to_string(::getpid()));
        // A directory left under the same name by an earlier process would otherwise bring its
        // saved data into this run.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchData() {
        // The error code overload keeps a failed removal from throwing out of the destructor; the
        // failure is ignored.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

}  // namespace

// Flies the mission while collecting the script lines, writes them to the file, then plays that
// file in a second app and compares the two outcomes. A missed goal returns 1 before the replay
// starts, but after the file is written, so the script of a failed attempt can still be looked at.
int main(int argc, char** argv) {
    PilotOptions p;
    std::string error;
    if (!parse(argc, argv, p, error)) {
        std::fprintf(stderr, "pilot: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    const bool win = p.goal == pilot::Goal::Win;

    // Declared before the app so that it is destroyed after it: the directory has to outlast the
    // app that uses it.
    ScratchData data("fly");
    platform::AppOptions options = appOptions(p, data.str(), error);
    if (options.help) {
        std::fprintf(stderr, "pilot: %s\n", error.c_str());
        return 2;
    }
    auto app = std::make_unique<platform::App>(options);
    installGame(*app);
    if (app->start() != 0) {
        std::fprintf(stderr, "pilot: %s\n", app->error().c_str());
        return 2;
    }
    // The size comes from the running world, not from the option text. The zone centres and the
    // reader that turns fractions back into positions must use the same W and H.
    const int W = app->world().screen().width, H = app->world().screen().height;
    pilot::ScriptRecorder recorder(W, H, p.mouse);
    if (p.keys) recorder.useKeys();
    pilot::Autopilot autopilot(p.goal, p.mouse);
    if (p.mouse && p.keys) {
        std::fprintf(stderr, "pilot: --mouse or --keys, not both\n");
        return 2;
    }

    std::vector<std::string> lines;
    platform::InputScript::Actions actions;
    // These callbacks hold `app` by reference and are valid only until app.reset() below.
    actions.quit = [&] { app->scenes().quit(); };
    // Keys go the keyboard's way, through the host, as in the executable.
    actions.key = [&](platform::Key k, bool down) {
        if (auto* host = app->world().service<platform::Host>())
            host->keyEvent(app->world(), k, down);
    };
    // The division is cut to whole frames: 300 s at 0.0166667 s gives 17999.96, so the limit is
    // frame 17999.
    const long maxFrames = static_cast<long>(p.maxSeconds / options.fixedDt);
    const auto started = std::chrono::steady_clock::now();
    bool reached = false;
    // One pass is one frame. framesRun() gives the number of the frame about to run, decide()
    // looks at the world the last frame left, the lines are applied to the input, and only then
    // does frame() run. Applying them after frame() would shift the input by a frame against the
    // numbers in the script.
    for (;;) {
        const long f = app->framesRun();
        const pilot::Controls want = autopilot.decide(app->world(), f);
        std::vector<std::string> ev;
        // The last pass lifts what is still held and adds a quit line, so the script ends the
        // replay by itself at the same frame.
        if (autopilot.done() || f >= maxFrames) {
            ev = recorder.releaseAll(f);
            ev.push_back("f" + std::to_string(f) + " quit");
            // done() alone is not success, since it is also true when the mission failed: a --win
            // run that ends in FAILED is done but has not reached its goal. Running into the frame
            // limit doesn't count either.
            reached = autopilot.done() && GamePlayGUI::gameState == (win ? COMPLETED : FAILED);
        } else {
            ev = recorder.frameEvents(f, want);
        }
        // The frame's lines go in through the input-script reader, exactly as in a replay.
        if (!ev.empty()) {
            std::string text;
            for (const auto& l : ev) text += l + "\n";
            platform::InputScript frameScript;
            // A line the reader refuses ends the tool here, before the output file is opened.
            if (!frameScript.parse(text, p.out, error)) {
                std::fprintf(stderr, "pilot: internal: %s\n", error.c_str());
                return 1;
            }
            frameScript.apply(f, 0.0, W, H, app->world().input(), actions);
            lines.insert(lines.end(), ev.begin(), ev.end());
        }
        // Counted in frames, so it is once a second only near the default frame time; at 0.0333 s
        // a frame it is every two seconds.
        if (p.verbose && f % 60 == 0)
            std::printf("%6.1f s  health %5.1f  %s\n", f * options.fixedDt,
                        static_cast<double>(outcomeOf(*app).health), autopilot.status().c_str());
        if (!app->frame()) break;
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Taken while the app still exists, and kept as the reference for the replay.
    const Outcome flown = outcomeOf(*app);
    // The game keeps process-wide values such as gameState, so the first app is gone before a
    // second one is built.
    app.reset();

    std::ofstream out(p.out);
    out << "# " << (win ? "Winning" : "Losing") << " run of " << p.scene
        << ", written by the pilot tool:\n"
        << "#   pilot --scene " << p.scene << " --seed " << p.seed << " --fixed-dt " << p.dt
        << " --window " << p.window << (win ? " --win" : " --lose") << (p.mouse ? " --mouse" : "")
        << (p.keys ? " --keys" : "") << " --out FILE\n"
        << "# Replay: corvane --headless --scene " << p.scene << " --seed " << p.seed
        << " --fixed-dt " << p.dt << " --window " << p.window << " --input FILE --dump DUMP\n";
    for (const auto& l : lines) out << l << "\n";
    // Closing flushes the buffer, so the test below also catches a write that fails only at the
    // end, as on a full disk.
    out.close();
    if (!out) {
        std::fprintf(stderr, "pilot: cannot write %s\n", p.out.c_str());
        return 1;
    }
    std::printf(
        "pilot: %s %s in %.1f s of game time (%ld frames, %.2f s of wall time), %zu events -> %s\n",
        reached ? (win ? "won" : "lost") : "did not reach the goal:", p.scene.c_str(),
        flown.frames * options.fixedDt, flown.frames, wall, lines.size(), p.out.c_str());
    std::printf("pilot: end: %s\n", flown.text().c_str());
    if (!reached) return 1;

    if (p.verify) {
        // Replay the script as the executable would, in a fresh app with the game's
        // process-wide values back at their first values.
        ScratchData data2("replay");
        platform::AppOptions ro = appOptions(p, data2.str(), error);
        // The replay reads the finished file from disk, not the lines in memory, so the check
        // covers what was really written.
        ro.inputFile = p.out;
        auto replay = std::make_unique<platform::App>(ro);
        installGame(*replay);
        // The flight left its own values in the statics; gameState, for one, still holds the end
        // of the mission. They are put back before start() so that the scene doesn't begin from
        // them.
        replay->registry().restoreStatics();
        if (replay->start() != 0) {
            std::fprintf(stderr, "pilot: replay: %s\n", replay->error().c_str());
            return 1;
        }
        // No autopilot and no frame limit here: the quit line at the end of the script is what
        // stops the loop.
        while (replay->frame()) {
        }
        const Outcome again = outcomeOf(*replay);
        // The frame count is part of the outcome, so a replay that ends in the same state but on
        // another frame is still reported as diverged.
        if (!(again == flown)) {
            std::fprintf(stderr, "pilot: the replay diverged: %s\n", again.text().c_str());
            return 1;
        }
        std::printf("pilot: the replay agrees\n");
    }
    return 0;
}
