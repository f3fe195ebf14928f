// Fuzz target: settings.json. Whatever it holds, the player's settings read as values in
// their declared ranges, and what is then saved reads back the same.
#include <cmath>

#include "platform/app/PlayerSettings.h"
#include "platform/prefs/Settings.h"
#include "tests/fuzz/FuzzTarget.h"

using namespace platform;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    const fs::path dir = fuzz::workDir() / "data";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    fuzz::writeFile(dir / Settings::kFileName, data, size);
    Settings s(dir.string());
    s.syncHook = [](int) { return 0; };  // durability is not what is fuzzed here
    PlayerSettings::declare(s);
    for (const Settings::Declared& d : s.declared()) {
        s.text(d.key);
        s.flag(d.key);
        for (double v : s.numbers(d.key))
            if (!std::isfinite(v)) __builtin_trap();
        const double n = s.number(d.key);
        if (d.high > d.low && (!(n >= d.low) || !(n <= d.high))) __builtin_trap();
    }
    PlayerSettings::read(s);
    if (!s.save()) __builtin_trap();
    Settings again(dir.string());
    if (again.values() != s.values()) __builtin_trap();
    return 0;
}
