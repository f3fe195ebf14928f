/*
 * Collects SVG markup in two strings, definitions and body, and joins them into one document with
 * the definitions first. The free functions turn numbers, text and bytes into forms that can stand
 * inside that markup.
 */
#include "uiart/Svg.h"

#include <cmath>
#include <cstdio>

namespace uiart {

// One counter serves all stems, so ids differ even between kinds: "sun1" may be followed by "g2".
std::string Svg::newId(const char* stem) {
    return stem + std::to_string(++ids_);
}

std::string Svg::document() const {
    const std::string w = num(width_), h = num(height_);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "width=\"" +
           w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n<defs>\n" + defs_ +
           "</defs>\n" + body_ + "</svg>\n";
}

std::string num(double v) {
    char buf[32];
    // Two decimals are always printed, so the trimming below stops at the point at the latest:
    // 2.50 becomes "2.5", 100.00 becomes "100", and -0.001 ends as "-0", which is turned into "0".
    std::snprintf(buf, sizeof buf, "%.2f", std::round(v * 100) / 100);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string xml(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string base64(const std::vector<unsigned char>& bytes) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size because size() - 2 would wrap around for fewer than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        for (int k = 18; k >= 0; k -= 6) out += table[(v >> k) & 63];
    }
    // One or two bytes are left over. The single byte 'M' (0x4D) gives "TQ==", the pair "Ma" gives
    // "TWE=".
    if (i < bytes.size()) {
        unsigned v = bytes[i] << 16;
        if (i + 1 < bytes.size()) v |= bytes[i + 1] << 8;
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? table[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace uiart
