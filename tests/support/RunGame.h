#pragma once
// The one way tests run the built executable: posix_spawn with stdout and stderr captured
// to files, the exit status, and optionally a window on SDL's offscreen driver (for
// --screenshot). Header-only; test programs include it by path.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

struct RunResult {
    int status = -1;
    std::string out, err;
};

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// A scratch directory of its own for each test, removed when it goes.
class ScratchDir {
  public:
    explicit ScratchDir(const std::string& tag) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("corvane-" + tag + "-" + std::to_string(::getpid()) + "-" +
                 (info ? info->name() : "x"));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_ / "data");
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name, const std::string& text = {}) const {
        const auto p = path_ / name;
        if (!text.empty()) std::ofstream(p) << text;
        return p.string();
    }

  private:
    std::filesystem::path path_;
};

/// Runs `corvane args...`. With `offscreenWindow`, a window opens on SDL's offscreen video
/// driver when there is no display. The game speaks English whatever the machine's locale
/// (LANG=C.UTF-8), unless `environment` sets LANG, LC_ALL or LC_MESSAGES ("LANG=de_DE.UTF-8").
inline RunResult runGame(const std::vector<std::string>& args, const std::filesystem::path& scratch,
                         bool offscreenWindow = false,
                         const std::vector<std::string>& environment = {}) {
    std::vector<std::string> all{CORVANE_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("LANG=", 0) == 0 || v.rfind("LC_ALL=", 0) == 0 ||
            v.rfind("LC_MESSAGES=", 0) == 0)
            continue;
        env.push_back(v);
    }
    env.insert(env.end(), environment.begin(), environment.end());
    bool lang = false;
    for (const std::string& v : environment) lang = lang || v.rfind("LANG=", 0) == 0;
    if (!lang) env.emplace_back("LANG=C.UTF-8");
    env.emplace_back("MESA_SHADER_CACHE_DISABLE=true");
    // A fatal error waits for no click, and the run's log goes to the scratch directory
    // (or the --data-dir), never into the user's state directory.
    env.emplace_back("CORVANE_NO_MESSAGE_BOX=1");
    if (!std::getenv("XDG_STATE_HOME"))
        env.emplace_back("XDG_STATE_HOME=" + (scratch / "state").string());
    const char* display = std::getenv("DISPLAY");
    if (offscreenWindow && (!display || !*display)) env.emplace_back("SDL_VIDEODRIVER=offscreen");
    if (offscreenWindow) {
        // The GL driver keeps allocations of its own past exit; in the sanitizer build they
        // would turn a good windowed run into a failed one (see GlDriverLeaks.cpp).
        bool set = false;
        for (auto& e : env)
            if (e.rfind("ASAN_OPTIONS=", 0) == 0) e += ":detect_leaks=0", set = true;
        if (!set) env.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    }
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    const std::string outFile = (scratch / "stdout").string(),
                      errFile = (scratch / "stderr").string();
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    RunResult r;
    const int started = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (started != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return r;
    }
    int ws = 0;
    waitpid(pid, &ws, 0);
    r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
    r.out = slurp(outFile);
    r.err = slurp(errFile);
    return r;
}

}  // namespace testsupport
