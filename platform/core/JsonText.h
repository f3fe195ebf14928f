#pragma once
// Reading JSON that anyone may have written: scenes, templates, glTF, prefs.json. Every
// fault comes back as a reason, never as an exception or a stack overflow.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

/// Parses `text`; false with a one-line reason when it is not JSON, holds a NUL byte,
/// nests deeper than limits::kJsonDepth or has a number no double holds.
bool parseJsonText(std::string_view text, nlohmann::json& out, std::string& reason);
/// True when no array or object in `text` lies deeper than `maxDepth` levels.
bool jsonDepthWithin(std::string_view text, int maxDepth);
/// A value as JSON text for a message, cut to limits::kQuotedValue characters.
std::string quoteJson(const nlohmann::json& value);

}  // namespace platform
