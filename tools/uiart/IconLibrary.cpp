/*
 * Reads a folder of .svg files into a map from file name to inner markup, so a drawing can place
 * an icon by name. load fills the map, and markup looks icons up in it afterwards.
 */
#include "uiart/IconLibrary.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace uiart {

bool IconLibrary::load(const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        error = "icon folder " + dir + " is missing";
        return false;
    }
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path());
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string text = ss.str();
        // Searching for '>' from npos gives npos again, so a missing opening tag is caught by the
        // test below.
        const size_t open = text.find("<svg"), start = text.find('>', open),
                     end = text.rfind("</svg>");
        if (open == std::string::npos || start == std::string::npos || end == std::string::npos ||
            end < start) {
            error = entry.path().string() + " is not an <svg> document";
            return false;
        }
        // The stem is the key: gear.svg is stored as "gear".
        icons_[entry.path().stem().string()] = text.substr(start + 1, end - start - 1);
    }
    return true;
}

const std::string& IconLibrary::markup(const std::string& name) const {
    // Static, because the returned reference must outlive the call.
    static const std::string none;
    auto it = icons_.find(name);
    return it == icons_.end() ? none : it->second;
}

}  // namespace uiart
