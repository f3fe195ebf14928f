// A style declared as a script's fields is set from a scene's values.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GuiTestWorld.h"
#include "platform/assets/FieldReader.h"
#include "platform/core/Log.h"
#include "platform/gui/GuiText.h"
#include "platform/gui/GuiTexture.h"

namespace guitest {
namespace {

// Fills a GuiStyle held as a script field from JSON values, and paints text and texture elements
// that live on world objects. The style tests parse JSON with dotted keys, pass it to a
// FieldReader made by reader() and apply it to a fresh script, whose describe() lists the style's
// parts under the prefix "TextGUIStyle". The element tests run whole world frames and read the GUI
// system's quads, where a later quad is painted over an earlier one.
class StyledScript final : public Script {
    CORVANE_COMPONENT(StyledScript)
  public:
    GuiStyle TextGUIStyle;
    void describe(Fields& f) override { describeStyle(f, "TextGUIStyle", TextGUIStyle); }
};

// Both callbacks answer nullptr because the values used here refer to nothing outside the script;
// fonts and textures are looked up through res.
FieldReader reader(const nlohmann::json& values, const Resources* res) {
    return FieldReader(
        values, [](const std::string&) { return nullptr; },
        [](const std::string&, std::string&) { return nullptr; }, res);
}

TEST(GuiStyleFields, SceneValuesReachEveryPart) {
    Resources res(CORVANE_ASSET_DIR);
    StyledScript s;
    const auto values = nlohmann::json::parse(R"({
        "TextGUIStyle.fontSize": 22, "TextGUIStyle.alignment": "LowerRight",
        "TextGUIStyle.font": "DejaVuSans-Bold", "TextGUIStyle.wordWrap": true,
        "TextGUIStyle.normal.textColor": [0.93, 0.77, 0.32],
        "TextGUIStyle.hover.fill": [0, 0, 0, 0.5],
        "TextGUIStyle.border": [4, 4, 2, 2], "TextGUIStyle.padding": [1, 2, 3, 4]})");
    auto r = reader(values, &res);
    ASSERT_TRUE(r.apply(s)) << r.error();
    const GuiStyle& st = s.TextGUIStyle;
    EXPECT_EQ(st.fontSize, 22);
    EXPECT_EQ(st.alignment, TextAnchor::LowerRight);
    EXPECT_EQ(st.fontPath(), "DejaVuSans-Bold");
    EXPECT_TRUE(st.wordWrap);
    // The scene gives three numbers for this colour, and alpha comes back as 1.
    EXPECT_EQ(st.normal.textColor, (Color{0.93f, 0.77f, 0.32f, 1.f}));
    EXPECT_EQ(st.hover.fill, (Color{0, 0, 0, 0.5f}));
    EXPECT_EQ(st.border, (Vec4{4, 4, 2, 2}));
    EXPECT_EQ(st.padding, (Vec4{1, 2, 3, 4}));
}

TEST(GuiStyleFields, MissingResourcesFailTheLoadAndBadAnchorsAreReported) {
    Resources res(CORVANE_ASSET_DIR);
    struct Case {
        const char* json;
        const char* field;
    };
    for (const Case c :
         {Case{R"({"TextGUIStyle.normal.background": "No/Such"})", "normal.background"},
          Case{R"({"TextGUIStyle.font": "NoSuchFont"})", "TextGUIStyle.font"},
          Case{R"({"TextGUIStyle.fontSize": "big"})", "TextGUIStyle.fontSize"}}) {
        StyledScript s;
        const auto values = nlohmann::json::parse(c.json);
        auto r = reader(values, &res);
        EXPECT_FALSE(r.apply(s)) << c.json;
        EXPECT_NE(r.error().find(c.field), std::string::npos) << r.error();
    }
    std::string logged;
    // The sink writes into a local string, so it is taken down again before that string goes out
    // of scope.
    setLogSink([&](LogLevel, std::string_view line) { logged += line; });
    StyledScript s;
    const auto values = nlohmann::json::parse(R"({"TextGUIStyle.alignment": "Middle"})");
    auto r = reader(values, &res);
    // The result is left unchecked: an unknown anchor name goes to the log, and the alignment
    // stays UpperLeft.
    r.apply(s);
    setLogSink({});
    EXPECT_EQ(s.TextGUIStyle.alignment, TextAnchor::UpperLeft);
    EXPECT_NE(logged.find("Middle"), std::string::npos);
}

TEST(GuiScreenElements, TextAndTexturesArePaintedUnderTheScriptsGui) {
    GuiTestWorld t;
    auto& text = t.world.createObject("fps").addComponent<GuiText>();
    text.text = "FPS - 30.00";
    text.setPixelRect({10, 10, 0, 0});
    GuiStyle solid;
    solid.normal.fill = {0, 1, 0, 1};
    t.probe->gui = [&] { Gui::label({0, 0, 5, 5}, "", solid); };
    t.frame();
    ASSERT_GE(t.quads().size(), 2u);
    EXPECT_TRUE(t.quads().front().atlas);                  // the element's glyphs first
    EXPECT_EQ(t.quads().back().color, solid.normal.fill);  // the script's GUI on top
    // This count is the glyphs plus the one filled quad of the script's empty label, so hiding or
    // removing the element must leave exactly 1.
    const size_t withText = t.quads().size();
    text.object().setActive(false);
    t.frame();
    EXPECT_EQ(t.quads().size(), 1u);
    text.object().setActive(true);
    t.frame();
    EXPECT_EQ(t.quads().size(), withText);
    t.world.remove(text.object());
    t.frame();
    EXPECT_EQ(t.quads().size(), 1u);
}

TEST(GuiScreenElements, ElementsLiveBeforeTheGuiSystemAreFound) {
    Resources res(CORVANE_ASSET_DIR);
    Input input;
    World world;
    world.setService<Resources>(&res);
    world.setInput(&input);
    auto& tex = world.createObject("bg").addComponent<GuiTexture>();
    tex.texturePath = {AssetKind::Texture, "No/SuchTexture"};  // reported, draws nothing
    auto& text = world.createObject("fps").addComponent<GuiText>();
    text.text = "FPS";
    world.frame(1.f / 60.f);
    // The elements have already lived through a frame, so the new system has to find them itself.
    // It is declared after the world and is therefore destroyed before it.
    GuiSystem gui(world);
    input.beginFrame();
    world.frame(1.f / 60.f);
    ASSERT_FALSE(gui.drawList().quads.empty());
    EXPECT_TRUE(gui.drawList().quads.front().atlas);
}

}  // namespace
}  // namespace guitest
