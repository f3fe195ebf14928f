// A plain driver for the fuzz targets, built with the normal compiler: it runs every seed
// file given, then a fixed number of inputs mutated from them (bytes flipped, inserted,
// dropped, repeated, spliced, and tokens that have broken readers before). The same seed
// gives the same inputs, so a smoke run in ./test is repeatable; a crash or a sanitizer
// report fails it, and the input is written to the file named by --crash, to be replayed
// alone (fuzz_<target>_replay FILE) or handed to the libFuzzer build.
//
//   fuzz_<target>_replay [--runs N] [--seed S] [--crash FILE] FILE|DIR...
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzTarget.h"

// Present in sanitizer builds only.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace fs = std::filesystem;

namespace {

// The input being run, written out by a fatal signal or a sanitizer's report.
const std::string* gCurrent = nullptr;
std::string gCrashFile;

void writeCurrent() {
    if (!gCurrent || gCrashFile.empty()) return;
    const int fd = ::open(gCrashFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    ssize_t ignored = ::write(fd, gCurrent->data(), gCurrent->size());
    (void)ignored;
    ::close(fd);
}

void onFatalSignal(int sig) {
    writeCurrent();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const char* const kTokens[] = {"[",
                               "]",
                               "{",
                               "}",
                               "\"",
                               ",",
                               ":",
                               "1e400",
                               "1e39",
                               "-1",
                               "0",
                               "null",
                               "4294967296",
                               "1099511627776",
                               "\n",
                               "\0",
                               "\"children\": [",
                               "f0 ",
                               "[[[[[[[[[[[[[[[[",
                               "\"comment\": ",
                               "NaN",
                               "\\u0000"};

std::string mutate(const std::string& base, const std::vector<std::string>& seeds,
                   std::mt19937_64& rng) {
    std::string s = base;
    auto pick = [&](size_t n) { return n ? static_cast<size_t>(rng() % n) : 0; };
    const int steps = 1 + static_cast<int>(rng() % 8);
    for (int i = 0; i < steps; ++i) {
        const size_t at = pick(s.size() + 1);
        switch (rng() % 7) {
            case 0:
                if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1u << (rng() % 8));
                break;
            case 1:
                s.insert(at, 1, static_cast<char>(rng()));
                break;
            case 2:
                if (!s.empty()) s.erase(pick(s.size()), 1 + pick(16));
                break;
            case 3: {
                const std::string t = kTokens[pick(std::size(kTokens))];
                s.insert(at, t.empty() ? std::string(1, '\0') : t);
                break;
            }
            case 4:
                if (!s.empty()) {
                    const size_t from = pick(s.size()),
                                 len = 1 + pick(std::min<size_t>(64, s.size() - from));
                    const std::string piece = s.substr(from, len);
                    for (size_t r = 1 + pick(8); r > 0; --r) s.insert(at, piece);
                }
                break;
            case 5: {
                const std::string& other = seeds[pick(seeds.size())];
                if (!other.empty()) {
                    const size_t from = pick(other.size());
                    s = s.substr(0, at) + other.substr(from, 1 + pick(256));
                }
                break;
            }
            case 6:
                // A number in the text replaced by a large one.
                for (size_t k = at; k < s.size(); ++k)
                    if (s[k] >= '0' && s[k] <= '9') {
                        s.replace(k, 1, rng() % 2 ? "99999999999" : "1e308");
                        break;
                    }
                break;
        }
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    long runs = 0;
    unsigned long long seed = 1;
    std::string crashFile;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            runs = std::atol(argv[++i]);
        else if (a == "--seed" && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--crash" && i + 1 < argc)
            crashFile = argv[++i];
        else if (fs::is_directory(a)) {
            for (const auto& e : fs::recursive_directory_iterator(a))
                if (e.is_regular_file()) files.push_back(e.path());
        } else {
            files.push_back(a);
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> seeds;
    for (const auto& f : files) seeds.push_back(slurp(f));
    if (seeds.empty()) seeds.emplace_back();
    gCrashFile = crashFile;
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(sig, onFatalSignal);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(writeCurrent);
    auto runOne = [&](const std::string& input) {
        gCurrent = &input;
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
        gCurrent = nullptr;
    };
    for (const std::string& s : seeds) runOne(s);
    std::mt19937_64 rng(seed);
    for (long r = 0; r < runs; ++r)
        runOne(mutate(seeds[static_cast<size_t>(rng() % seeds.size())], seeds, rng));
    std::printf("%zu seeds, %ld mutated inputs: no crash\n", seeds.size(), runs);
    return 0;
}
