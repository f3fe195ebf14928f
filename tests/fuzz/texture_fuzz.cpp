// Fuzz target: a texture file. Its header is read for the size, then its pixels decoded
// (only as a PNG, only within the size limit); a bad file gives no pixels, never a crash.
#include "platform/assets/Texture.h"
#include "platform/core/Limits.h"
#include "tests/fuzz/FuzzTarget.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    const auto file = fuzz::workDir() / "texture.png";
    fuzz::writeFile(file, data, size);
    int w = 0, h = 0;
    std::string why;
    if (!Texture::probe(file.string(), w, h, why)) return 0;
    if (w < 1 || h < 1 || w > static_cast<int>(limits::kTextureSide) ||
        h > static_cast<int>(limits::kTextureSide))
        __builtin_trap();
    Texture t("Fuzz/Texture", file.string(), w, h);
    const auto& px = t.pixels();
    if (!px.empty() && px.size() != static_cast<size_t>(t.width()) * t.height() * 4)
        __builtin_trap();
    return 0;
}
