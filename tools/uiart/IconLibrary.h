#pragma once
// The pictograms of content/ui/icons: each a small SVG on a 100 x 100 grid drawn in
// currentColor, so one icon serves every colour and state.
#include <map>
#include <string>

namespace uiart {

class IconLibrary {
  public:
    /// Reads every *.svg of `dir`; false with `error` when the folder or a file is unusable.
    bool load(const std::string& dir, std::string& error);
    bool has(const std::string& name) const { return icons_.count(name) != 0; }
    /// The markup inside the icon's <svg> element ("" for an unknown name).
    const std::string& markup(const std::string& name) const;

  private:
    std::map<std::string, std::string> icons_;
};

}  // namespace uiart
