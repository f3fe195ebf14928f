// The interface textures in the asset tree: every path of the texture manifest resolves to a
// PNG that decodes at the size its SVG source was drawn at, every button's "on" picture is
// visibly different from its "off" one, and the contact sheet was made.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/assets/Resources.h"

namespace {

const std::string kAssets = CORVANE_ASSET_DIR;
const std::string kBuild = kAssets + "/..";
const std::string kManifest = std::string(CORVANE_TEST_DIR) + "/../../../content/ui/manifest.txt";

std::vector<std::string> manifestPaths() {
    std::ifstream in(kManifest);
    std::vector<std::string> paths;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') paths.push_back(line);
    return paths;
}

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
};

bool decode(const std::string& file, Image& image) {
    int n = 0;
    unsigned char* data = stbi_load(file.c_str(), &image.w, &image.h, &n, 4);
    if (!data) return false;
    image.rgba.assign(data, data + size_t(image.w) * image.h * 4);
    stbi_image_free(data);
    return true;
}

std::string pngOf(const std::string& path) {
    return kAssets + "/textures/" + path + ".png";
}

TEST(UiArt, ManifestNamesEveryTextureTheScriptsLoad) {
    const auto paths = manifestPaths();
    ASSERT_FALSE(paths.empty()) << "cannot read " << kManifest;
    const std::set<std::string> listed(paths.begin(), paths.end());
    EXPECT_EQ(listed.size(), paths.size()) << "a path is listed twice";
    // A sample from each screen, spelled exactly as the scripts spell them.
    for (const char* needed :
         {"GamePlay/Forward_Off", "GamePlay/Pause_On", "TargetPoint", "TargetLockedPoint",
          "GamePlay/HealthDot", "GamePlay/Accomplished_title", "GamePlay/cross_on",
          "GamePlay/Transparent", "Loading_splash", "MainMenu/sound_off", "MainMenu/googleplus",
          "StoreMenu/Missils_icon", "StoreMenu/store_dialog", "SelectionMenu/TitleFrame",
          "SelectionMenu/back_on", "SelectionMenu/Loading", "SelectionMenu/Mission8",
          "Gauges/Altimeter", "Gauges/Throttle10"})
        EXPECT_TRUE(listed.count(needed)) << needed;
}

TEST(UiArt, EveryPathResolvesToAPngOfItsDrawnSize) {
    platform::Resources resources(kAssets);
    const std::regex size(R"re(<svg[^>]*width="([0-9.]+)" height="([0-9.]+)")re");
    for (const auto& path : manifestPaths()) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(resources.exists(platform::AssetKind::Texture, path));
        auto texture = resources.texture(path);
        ASSERT_TRUE(texture);
        std::ifstream in(kBuild + "/uiart/" + path + ".svg");
        std::stringstream svg;
        svg << in.rdbuf();
        std::smatch m;
        const std::string text = svg.str();
        ASSERT_TRUE(std::regex_search(text, m, size)) << "no SVG source with a size";
        Image image;
        ASSERT_TRUE(decode(pngOf(path), image)) << stbi_failure_reason();
        EXPECT_EQ(image.w, int(std::ceil(std::stod(m[1]) - 1e-6)));
        EXPECT_EQ(image.h, int(std::ceil(std::stod(m[2]) - 1e-6)));
        EXPECT_EQ(texture->width(), image.w);
        EXPECT_EQ(texture->height(), image.h);

        size_t opaque = 0;
        for (size_t i = 3; i < image.rgba.size(); i += 4) opaque += image.rgba[i] > 0;
        if (path == "GamePlay/Transparent")
            EXPECT_EQ(opaque, 0u) << "the tap area must stay invisible";
        else
            EXPECT_GT(opaque, image.rgba.size() / 4 / 50) << "next to nothing is drawn";
    }
}

// A pressed button has to look pressed: same size as its released picture, and clearly
// different from it.
TEST(UiArt, OnStatesAreVisiblyPressed) {
    const auto paths = manifestPaths();
    const std::set<std::string> listed(paths.begin(), paths.end());
    int pairs = 0;
    for (const auto& path : paths) {
        for (auto [off, on] : {std::pair{"_Off", "_On"}, std::pair{"_off", "_on"}}) {
            const size_t at = path.rfind(off);
            if (at == std::string::npos || at + std::string(off).size() != path.size()) continue;
            const std::string pressed = path.substr(0, at) + on;
            if (path == "MainMenu/sound_off") continue;  // a switch's two states, not a press
            SCOPED_TRACE(path);
            ASSERT_TRUE(listed.count(pressed)) << pressed << " is missing";
            Image a, b;
            ASSERT_TRUE(decode(pngOf(path), a));
            ASSERT_TRUE(decode(pngOf(pressed), b));
            ASSERT_EQ(a.w, b.w);
            ASSERT_EQ(a.h, b.h);
            double diff = 0;
            for (size_t i = 0; i < a.rgba.size(); ++i)
                diff += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
            EXPECT_GT(diff / double(a.rgba.size()), 20.0) << "on and off look alike";
            ++pairs;
        }
    }
    EXPECT_GE(pairs, 19) << "every pressable button comes in two states";
}

// The sheet is for people to look at; the test only knows it is there, large, and not
// blank.
TEST(UiArt, ContactSheetIsBuiltLargeAndNotBlank) {
    Image sheet;
    ASSERT_TRUE(decode(kBuild + "/contact/ui.png", sheet)) << "build/contact/ui.png";
    EXPECT_GT(sheet.w, 1000);
    EXPECT_GT(sheet.h, 1000);
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < sheet.rgba.size() && colours.size() < 1000; i += 4 * 97)
        colours.insert(uint32_t(sheet.rgba[i]) << 16 | uint32_t(sheet.rgba[i + 1]) << 8 |
                       sheet.rgba[i + 2]);
    EXPECT_GE(colours.size(), 100u) << "a sheet of art has many colours";
}

}  // namespace
