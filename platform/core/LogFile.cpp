/*
 * Keeps one log file per run in a single state shared by open, write and close. Opening shifts the
 * earlier files down and resets the byte count; writing then appends until the size limit, after
 * which the run's later lines are dropped.
 */
#include "platform/core/LogFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace platform {

namespace fs = std::filesystem;

namespace {
struct State {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::string path;
    size_t written = 0;
    bool full = false;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

std::string LogFile::defaultDir() {
    if (const char* x = std::getenv("XDG_STATE_HOME"); x && *x)
        return std::string(x) + "/corvane-vektorun";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::string(h) + "/.local/state/corvane-vektorun";
    return "corvane-vektorun";
}

bool LogFile::open(const std::string& dir) {
    // close() locks the same non-recursive mutex, so it has to run before the guard below is
    // taken.
    close();
    std::error_code ec;
    fs::create_directories(dir, ec);
    const std::string base = dir + "/corvane.log";
    // corvane.log.3 -> .4, ... corvane.log -> .1: the oldest run's file is written over.
    for (int n = kRunsKept - 1; n >= 1; --n) {
        // Counting down empties each name before it is filled: .3 moves to .4 before .2 moves to
        // .3. A missing file only sets ec and the loop goes on.
        const std::string from = n == 1 ? base : base + "." + std::to_string(n - 1);
        fs::rename(from, base + "." + std::to_string(n), ec);
    }
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    s.file = std::fopen(base.c_str(), "we");
    if (!s.file) return false;
    s.path = base;
    s.written = 0;
    s.full = false;
    return true;
}

void LogFile::write(std::string_view line) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    if (!s.file || s.full) return;
    // The extra 1 is the newline: with 262100 bytes written, a 43-character line just fits into
    // 262144 and a 44-character one ends the log.
    if (s.written + line.size() + 1 > kMaxBytes) {
        std::fputs("(the log of this run stops here: it reached its size limit)\n", s.file);
        s.full = true;
    } else {
        std::fwrite(line.data(), 1, line.size(), s.file);
        std::fputc('\n', s.file);
        s.written += line.size() + 1;
    }
    std::fflush(s.file);  // a crash must not eat the lines that lead up to it
}

const std::string& LogFile::path() {
    return state().path;
}

void LogFile::close() {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.path.clear();
}

}  // namespace platform
