#pragma once
// An SVG document being written: definitions (gradients, filters) and the drawing.
#include <string>
#include <vector>

namespace uiart {

class Svg {
  public:
    Svg(double width, double height) : width_(width), height_(height) {}
    double width() const { return width_; }
    double height() const { return height_; }

    /// A fresh id for a definition ("g3").
    std::string newId(const char* stem);
    void def(const std::string& markup) { defs_ += markup + "\n"; }
    void add(const std::string& markup) { body_ += markup + "\n"; }
    void open(const std::string& attributes) { body_ += "<g " + attributes + ">\n"; }
    void close() { body_ += "</g>\n"; }

    std::string document() const;

  private:
    double width_, height_;
    std::string defs_, body_;
    int ids_ = 0;
};

/// A number for an attribute, with at most two decimals.
std::string num(double v);
/// Text escaped for XML.
std::string xml(const std::string& s);
/// Bytes as base64, for images embedded as data: links.
std::string base64(const std::vector<unsigned char>& bytes);

}  // namespace uiart
