#include "platform/core/JsonText.h"

#include "platform/core/Limits.h"

namespace platform {

using nlohmann::json;

bool jsonDepthWithin(std::string_view text, int maxDepth) {
    // Brackets inside strings do not count; the parser finds any other fault later.
    int depth = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

bool parseJsonText(std::string_view text, json& out, std::string& reason) {
    // The parser takes a NUL byte for the end of the text and would accept what stands
    // before it.
    if (text.find('\0') != std::string_view::npos) {
        reason = "bad JSON: a NUL byte at offset " + std::to_string(text.find('\0'));
        return false;
    }
    if (!jsonDepthWithin(text, limits::kJsonDepth)) {
        reason = "bad JSON: nested deeper than " + std::to_string(limits::kJsonDepth) + " levels";
        return false;
    }
    try {
        out = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // Parse errors, and numbers too large for a double (1e400).
        reason = std::string("bad JSON: ") + e.what();
        return false;
    }
    return true;
}

std::string quoteJson(const json& value) {
    std::string s = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (s.size() > limits::kQuotedValue) {
        s.resize(limits::kQuotedValue);
        s += "...";
    }
    return s;
}

}  // namespace platform
