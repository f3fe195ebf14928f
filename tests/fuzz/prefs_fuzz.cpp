// Fuzz target: the preference store. Whatever prefs.json holds, opening it never fails
// the game, and what the store then saves reads back as the same values.
#include <fstream>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "tests/fuzz/FuzzTarget.h"

using namespace platform;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        setLogSink([](LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const fs::path dir = fuzz::workDir() / "data";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    fuzz::writeFile(dir / "prefs.json", data, size);
    Prefs p(dir.string());
    p.syncHook = [](int) { return 0; };  // durability is not what is fuzzed here
    p.setInt("fuzz_marker", 7);
    if (!p.save()) __builtin_trap();
    Prefs again(dir.string());
    if (again.values() != p.values()) __builtin_trap();
    return 0;
}
