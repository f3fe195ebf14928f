#pragma once
// The one function every fuzz target defines: libFuzzer calls it (the `fuzz` preset), and
// so does ReplayMain.cpp, the plain driver that the normal build runs as a smoke test.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

/// A private folder for this process's files, made once and removed at exit.
inline const std::filesystem::path& workDir() {
    static const std::filesystem::path* dir = [] {
        auto* d = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                            ("corvane-fuzz-" + std::to_string(::getpid())));
        std::filesystem::create_directories(*d);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(workDir(), ec);
        });
        return d;
    }();
    return *dir;
}

/// Silences the log for the rest of the run: a reader's refusals are expected here.
inline void quietLog() {
    static const bool once = [] {
        platform::setLogSink([](platform::LogLevel, std::string_view) {});
        return true;
    }();
    (void)once;
}

/// Writes a file anew. (Truncating a file that has data in it makes ext4 flush it, which
/// costs milliseconds; a new file costs nothing.)
inline void writeFile(const std::filesystem::path& file, const void* data, size_t size) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    std::ofstream(file, std::ios::binary)
        .write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz
