// Fuzz target: a font file. Whatever the file holds, loading it either refuses it with a
// line or gives a font whose glyphs rasterise without reading outside the file, and whose
// tables shape Latin, Arabic (joined, right to left) and a mixed line.
#include "platform/gui/Font.h"
#include "tests/fuzz/FuzzTarget.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    const auto file = fuzz::workDir() / "font.ttf";
    fuzz::writeFile(file, data, size);
    auto font = Font::load(file.string());
    if (!font) return 0;
    for (int size : {9, 40}) {
        font->metrics(size);
        font->measure(size,
                      "Corvane Vektorun 0123456789 !?%&@ \xC3\xA9\xC3\x9F \xE2\x82\xAC "
                      "\xF0\x9F\x9A\x81\nMission");
        // Arabic with a ligature, marks and numbers, in a line that starts right to left.
        font->measure(
            size,
            "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \xD9\x84\xD8\xA7 \xD8\xA8\xD9\x8E (12) AV fi ffi");
    }
    return 0;
}
