// The sandbox's horizontal slider turns the slider helicopter: its right end aims it ten
// degrees right of the world's forward and banks it fifteen degrees, its left end the
// mirror of that (through the executable: a finger in the input script, the world dump
// out). And the sandbox's key instructions read as they should.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/gui/Gui.h"
#include "platform/gui/GuiSystem.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RunGame.h"

using namespace platform;
using nlohmann::json;

namespace {

struct TurnCase {
    const char* what;
    const char* fingerX;  // along the slider (0.1 w to 0.9 w), a fraction of the width
    float heading;        // where the heading goes (degrees, [0, 360))
    float bank;           // where the roll goes
};

class SliderTurn : public ::testing::TestWithParam<TurnCase> {};

const TurnCase kTurnCases[] = {
    {"right end", "0.899", 10.f, 345.f},
    {"left end", "0.101", 350.f, 15.f},
};

TEST_P(SliderTurn, TheEndsOfTheHorizontalSliderTurnAndBankEachTheirWay) {
    const TurnCase& c = GetParam();
    testsupport::ScratchDir dir("slider-turn");
    const std::string dump = dir.file("last.json");
    // The horizontal slider lies at (0.1 w, 0.9 h, 0.8 w, 0.1 h); the finger is held 5 s.
    const std::string script =
        dir.file("turn.txt", std::string("f2 touch 1 down ") + c.fingerX + " 0.95\n");
    const auto r = testsupport::runGame(
        {"--headless", "--scene", "Sandbox", "--frames", "300", "--fixed-dt", "0.0166666667",
         "--data-dir", (dir.path() / "data").string(), "--input", script, "--dump", dump},
        dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(dump);
    const json d = json::parse(in, nullptr, false);
    ASSERT_FALSE(d.is_discarded());
    const json* heli = nullptr;
    for (const json& o : d["objects"])
        if (o["name"] == "Corvane") heli = &o;
    ASSERT_NE(heli, nullptr);
    const float slider = (*heli)["components"]["HelicopterControlScript"]["HSliderValue"];
    EXPECT_FLOAT_EQ(slider, c.heading < 180.f ? 1.f : -1.f) << c.what;
    // Eased towards the target at half the step's factor: most of the way after 5 s.
    const float heading = (*heli)["euler"][1], roll = (*heli)["euler"][2];
    EXPECT_NEAR(heading, c.heading, 3.f) << c.what;
    EXPECT_NEAR(roll, c.bank, 3.f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderTurn, ::testing::ValuesIn(kTurnCases));

// Draws a label in the default style where the test says, to compare glyphs with.
class ReferenceText : public Script {
    CORVANE_COMPONENT(ReferenceText)
  public:
    std::string text;
    void onGui() override { Gui::label({130, 380, 500, 100}, text); }
};

// The glyphs drawn in a band of the screen right of x = 130: (x, y in the band, atlas cell).
std::vector<Vec4> glyphsIn(const std::vector<GuiQuad>& quads, float top, float bottom) {
    std::vector<Vec4> out;
    for (const GuiQuad& q : quads)
        if (q.atlas && q.rect.x >= 130.f && q.rect.x < 630.f && q.rect.y >= top &&
            q.rect.y < bottom)
            out.push_back({q.rect.x, q.rect.y - top, q.uv.x, q.uv.y});
    return out;
}

TEST(SandboxInstructions, TheFourLinesOfKeyInstructionsUnderTheCredit) {
    GameHarness h("Sandbox");
    ASSERT_EQ(h.startStatus(), 0);
    auto& ref = h.world().createObject("Reference").addComponent<ReferenceText>();
    ref.text =
        "Use the W and S keys to adjust the throttle,\nA and D keys to move the helicopter "
        "sideways,\n"
        "UP and DOWN to move the helicopter forward and backward,\nand LEFT and RIGHT to turn the "
        "helicopter "
        "left and right.";
    h.frames(2);
    const auto& quads = h.world().service<GuiSystem>()->drawList().quads;
    const auto expected = glyphsIn(quads, 380.f, 480.f);
    const auto drawn = glyphsIn(quads, 80.f, 180.f);
    ASSERT_GT(expected.size(), 150u);
    ASSERT_EQ(drawn.size(), expected.size())
        << "the instructions at (130, 80) differ from the text";
    EXPECT_EQ(drawn, expected);
    EXPECT_FALSE(glyphsIn(quads, 5.f, 80.f).empty()) << "a credit line above them";
}

}  // namespace
