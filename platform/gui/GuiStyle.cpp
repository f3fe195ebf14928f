/*
 * Lists a style's parts as named fields and settles the values that have defaults, the font and
 * its size. describeStyle composes each name from the prefix and passes it through internName, so
 * that the pointer given to Fields outlives the call. The alignment alone travels as text and is
 * parsed back afterwards.
 */
#include "platform/gui/GuiStyle.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "platform/core/Log.h"
#include "platform/world/Fields.h"

namespace platform {

namespace {
// The order must match TextAnchor, because the index is cast to and from the enum.
const char* const kAnchorNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                    "MiddleLeft", "MiddleCenter", "MiddleRight",
                                    "LowerLeft",  "LowerCenter",  "LowerRight"};

// Fields keeps names as C strings; composed names live here for the life of the process
// (a few dozen per style declaration, shared by every instance of the script).
const char* internName(std::string name) {
    static std::mutex mutex;
    static std::set<std::string> names;
    std::lock_guard<std::mutex> lock(mutex);
    // Set nodes stay where they are when more names are inserted, so earlier pointers remain
    // valid; a repeated name yields the pointer it got before.
    return names.insert(std::move(name)).first->c_str();
}

void describeState(Fields& f, const std::string& prefix, GuiStyleState& s) {
    f(internName(prefix + ".background"), s.backgroundPath);
    s.backgroundPath.kind = AssetKind::Texture;
    f(internName(prefix + ".textColor"), s.textColor);
    f(internName(prefix + ".fill"), s.fill);
}
}  // namespace

const char* anchorName(TextAnchor a) {
    const auto i = static_cast<size_t>(a);
    // A value outside the enum's range falls back to UpperLeft instead of reading past the array.
    return i < std::size(kAnchorNames) ? kAnchorNames[i] : "UpperLeft";
}

bool anchorFromName(std::string_view name, TextAnchor& out) {
    for (size_t i = 0; i < std::size(kAnchorNames); ++i) {
        if (name == kAnchorNames[i]) {
            out = static_cast<TextAnchor>(i);
            return true;
        }
    }
    return false;
}

int GuiStyle::effectiveFontSize() const {
    if (fontSize == 0) return kDefaultFontSize;
    // Zero was handled above, so a negative size becomes 1 and 600 becomes 512.
    return std::clamp(fontSize, 1, kMaxFontSize);
}

const std::string& GuiStyle::fontPath() const {
    static const std::string kDefault = "DejaVuSans";
    return font.empty() ? kDefault : font.path;
}

void describeStyle(Fields& f, std::string_view prefix, GuiStyle& style) {
    const std::string p(prefix);
    describeState(f, p + ".normal", style.normal);
    describeState(f, p + ".hover", style.hover);
    describeState(f, p + ".active", style.active);
    style.font.kind = AssetKind::Font;
    f(internName(p + ".font"), style.font);
    f(internName(p + ".fontSize"), style.fontSize);
    // The current name goes in as the starting value, so a call that leaves the string alone
    // parses back to the same anchor. An unknown name is logged and the old alignment stays.
    std::string anchor = anchorName(style.alignment);
    f(internName(p + ".alignment"), anchor);
    if (!anchorFromName(anchor, style.alignment))
        logError("GUI style " + p + ": unknown alignment \"" + anchor +
                 "\" (use UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, "
                 "MiddleRight, LowerLeft, LowerCenter or LowerRight)");
    f(internName(p + ".wordWrap"), style.wordWrap);
    f(internName(p + ".clipText"), style.clipText);
    f(internName(p + ".border"), style.border);
    f(internName(p + ".padding"), style.padding);
}

}  // namespace platform
