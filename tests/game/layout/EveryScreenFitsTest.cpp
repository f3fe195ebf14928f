// Every screen of the game at every size of the table, through the executable: the world
// dump's "gui" lists what the last paint pass drew (buttons, labels with the extent of
// their text, pictures), and at every size every button and label is whole and on the
// screen, no two buttons overlap, no text runs over another text or a button it is not
// on, every button is at least a finger big (at 16:9 the rectangles are the ones the
// screens have always had), and no picture is drawn in another shape than at 16:9. Each
// screen is reached by touching the top edge of the buttons that lead to it, so every one
// of those buttons answers a touch on its top edge.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/game/layout/GuiPieces.h"
#include "tests/game/layout/ScreenSizes.h"
#include "tests/support/DumpRun.h"

using nlohmann::json;
using namespace testsupport;

namespace {

using screensizes::kSizes;
using screensizes::Size;
using namespace guipieces;

struct Screenful {
    const char* name;
    const char* scene;
    std::vector<std::string> taps;  ///< buttons (by image) touched on their top edge, in turn
    std::string keys;               ///< key lines, after the taps
    const char* shows;              ///< a picture, button or text that only this screen draws
};
// Menus slide in for a second; the first tap comes after that.
const Screenful kScreens[] = {
    {"loading", "Loading", {}, "", "Loading_splash"},
    {"main_menu", "MainMenu", {}, "", "MainMenu/play_off"},
    {"exit_dialog", "MainMenu", {}, "key Escape down\n", "GamePlay/Exit_title"},
    {"store", "MainMenu", {"MainMenu/store_off"}, "", "StoreMenu/store_dialog"},
    {"settings", "MainMenu", {"Settings/gear_off"}, "", "Settings/title"},
    {"level_selection", "SelectionMenu", {}, "", "SelectionMenu/dialog"},
    {"custom_missions", "SelectionMenu", {"CUSTOM"}, "", "CAMPAIGN"},
    {"mission", "Mission1", {}, "", "GamePlay/Forward_Off"},
    {"paused", "Mission1", {"GamePlay/Pause_Off"}, "", "GamePlay/Pause_title"},
    {"mission_settings",
     "Mission1",
     {"GamePlay/Pause_Off", "Settings/settings_off"},
     "",
     "Settings/title"},
    {"briefing", "Mission1", {"GamePlay/Pause_Off", "GamePlay/briefing_off"}, "", "OBJECTIVE"},
    {"controls",
     "MainMenu",
     {"Settings/gear_off", "Settings/controls_off"},
     "",
     "RESET TO DEFAULTS"},
    {"display", "MainMenu", {"Settings/gear_off", "DISPLAY"}, "", "ANTI-ALIASING"},
    {"sandbox", "Sandbox", {}, "", nullptr},
};

constexpr int kFirstTap = 80;  // frames
constexpr int kTapEvery = 12;

const Piece* find(const std::vector<Piece>& pieces, const std::string& image) {
    for (const Piece& p : pieces)
        if (p.image == image || (p.kind == "label" && p.text == image)) return &p;
    return nullptr;
}

/// The button to touch: the one drawn with this picture, or the one under this label.
const Piece* buttonNamed(const std::vector<Piece>& pieces, const std::string& name) {
    const Piece* p = find(pieces, name);
    if (!p || p->kind != "label") return p;
    for (const Piece& b : pieces)
        if (b.kind == "button" && inside(*p, b)) return &b;
    return p;
}

/// A run of `scene` at `size` with the given input lines, dumped at `frame`.
json dumpAt(const ScratchDir& dir, const char* scene, const Size& size, const std::string& lines,
            int frame, const std::vector<std::string>& extra = {}) {
    const std::string file = (dir.path() / "at.json").string();
    const std::string script = lines + "f" + std::to_string(frame) + " dump " + file + "\n";
    std::vector<std::string> args{"--headless",
                                  "--scene",
                                  scene,
                                  "--seed",
                                  "3",
                                  "--assets",
                                  CORVANE_ASSET_DIR,
                                  "--data-dir",
                                  (dir.path() / "data").string(),
                                  "--window",
                                  std::to_string(size.w) + "x" + std::to_string(size.h),
                                  "--input",
                                  dir.file("input.txt", script),
                                  "--frames",
                                  std::to_string(frame + 1)};
    args.insert(args.end(), extra.begin(), extra.end());
    std::filesystem::remove(file);
    const RunResult r = runGame(args, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    return readDump(file);
}

/// Drives a run to `screen` by touching its buttons' top edges one after the other; the
/// last dump, on the screen itself.
json reach(const ScratchDir& dir, const Screenful& screen, const Size& size) {
    std::string lines;
    int frame = kFirstTap;
    for (const std::string& image : screen.taps) {
        const json before = dumpAt(dir, screen.scene, size, lines, frame);
        const std::vector<Piece> pieces = piecesOf(before);
        const Piece* b = buttonNamed(pieces, image);
        if (!b) {
            ADD_FAILURE() << "no button " << image << " to touch";
            return before;
        }
        EXPECT_EQ(b->kind, "button") << image;
        // One pixel below its top edge, in the middle, as fractions from the top-left.
        const double fx = (b->x + 0.5 * b->w) / size.w, fy = (b->y + 1.0) / size.h;
        lines += "f" + std::to_string(frame) + " touch 2 down " + std::to_string(fx) + " " +
                 std::to_string(fy) + "\n";
        lines += "f" + std::to_string(frame + 1) + " touch 2 up\n";
        frame += kTapEvery;
    }
    if (!screen.keys.empty()) {
        lines += "f" + std::to_string(frame) + " " + screen.keys;
        frame += kTapEvery;
    }
    return dumpAt(dir, screen.scene, size, lines, frame + kTapEvery);
}

/// What breaks a rule of the layout on one dumped screen (nothing when it fits).
std::vector<std::string> misfits(const std::vector<Piece>& pieces, double W, double H,
                                 double finger) {
    std::vector<std::string> out;
    std::vector<const Piece*> buttons, labels;
    for (const Piece& p : pieces) {
        if (p.kind == "button") buttons.push_back(&p);
        if (p.kind == "label" && !p.text.empty()) labels.push_back(&p);
    }
    for (const auto* list : {&buttons, &labels})
        for (const Piece* p : *list) {
            if (p->x < -0.5 || p->y < -0.5 || p->right() > W + 0.5 || p->bottom() > H + 0.5)
                out.push_back("off the screen: " + where(*p));
            if (p->x < p->cx - 0.5 || p->y < p->cy - 0.5 || p->right() > p->cx + p->cw + 0.5 ||
                p->bottom() > p->cy + p->ch + 0.5)
                out.push_back("cut off by its group: " + where(*p));
        }
    for (const Piece* b : buttons)
        if (std::min(b->w, b->h) < finger - 0.5)
            out.push_back("smaller than a finger: " + where(*b));
    // A button inside another (a full-screen "tap anywhere") is one press area with it.
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j)
            if (!inside(*buttons[i], *buttons[j]) && !inside(*buttons[j], *buttons[i]) &&
                overlap(*buttons[i], *buttons[j]))
                out.push_back(where(*buttons[i]) + " overlaps " + where(*buttons[j]));
    for (size_t i = 0; i < labels.size(); ++i) {
        // A shadow lies under its own text.
        for (size_t j = i + 1; j < labels.size(); ++j)
            if (labels[i]->text != labels[j]->text && overlap(*labels[i], *labels[j]))
                out.push_back(where(*labels[i]) + " overlaps " + where(*labels[j]));
        for (const Piece* b : buttons)
            if (!inside(*labels[i], *b) && !inside(*b, *labels[i]) && b->w * b->h < 0.5 * W * H &&
                overlap(*labels[i], *b))
                out.push_back(where(*labels[i]) + " runs over " + where(*b));
    }
    return out;
}

std::string listed(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += "\n  " + l;
    return all;
}

class EveryScreen : public ::testing::TestWithParam<Screenful> {};

}  // namespace

TEST_P(EveryScreen, FitsEverySizeOfTheTable) {
    const Screenful& screen = GetParam();
    std::map<std::string, double> shapeAt169;  // each picture's shape at 1280 x 720
    for (const Size& size : kSizes) {
        SCOPED_TRACE(std::string(screen.name) + " at " + size.name);
        ScratchDir dir(std::string("fit-") + screen.name + "-" + size.name);
        const json dump = reach(dir, screen, size);
        ASSERT_TRUE(dump.is_object());
        const std::vector<Piece> pieces = piecesOf(dump);
        ASSERT_FALSE(pieces.empty()) << "the dump lists what was drawn";
        if (screen.shows) {
            EXPECT_NE(find(pieces, screen.shows), nullptr)
                << "the screen is shown: " << screen.shows;
        }
        const bool sixteenByNine = size.w * 9 == size.h * 16;
        // At 16:9 the screens' own rectangles stand, even where one is under a finger.
        const double finger = sixteenByNine ? 0.0 : dump["screen"]["minTouch"].get<double>();
        std::vector<std::string> bad = misfits(pieces, size.w, size.h, finger);
        for (const Piece& p : pieces) {
            if (p.kind != "picture" || p.image.empty()) continue;
            if (p.w >= size.w - 0.5 && p.h >= size.h - 0.5 && std::abs(p.shape - 1.0) > 0.02)
                bad.push_back("a picture that covers the screen is stretched: " + where(p));
            if (size.w == 1280) {
                shapeAt169.emplace(p.image, p.w / p.h);
            } else if (auto it = shapeAt169.find(p.image);
                       it != shapeAt169.end() && p.w < size.w - 0.5 &&
                       std::abs(p.w / p.h - it->second) > 0.03 * it->second) {
                bad.push_back("drawn in another shape than at 16:9: " + where(p));
            }
        }
        EXPECT_TRUE(bad.empty()) << listed(bad);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreen, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

/// One run of `scene` from 1280 x 720 with `script`, read back from the dumps it names
/// (files in `dir`, by name).
std::map<std::string, json> runDumps(const ScratchDir& dir, const char* scene,
                                     const std::string& script, int frames,
                                     const std::vector<std::string>& names) {
    std::string lines = script;
    const std::string d = dir.path().string() + "/";
    for (std::string::size_type at; (at = lines.find("@")) != std::string::npos;)
        lines.replace(at, 1, d);
    const RunResult r =
        runGame({"--headless", "--scene", scene, "--seed", "3", "--assets", CORVANE_ASSET_DIR,
                 "--data-dir", (dir.path() / "data").string(), "--window", "1280x720", "--input",
                 dir.file("input.txt", lines), "--frames", std::to_string(frames)},
                dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    std::map<std::string, json> out;
    for (const std::string& n : names) out[n] = readDump(d + n + ".json");
    return out;
}

}  // namespace

TEST(EveryScreenResized, TheMenusAndTheMissionFitEachSizeOfOneRunInTheNextFrame) {
    struct Step {
        const char* name;
        int w, h;
    };
    const Step steps[] = {{"wide", 1280, 720}, {"square", 900, 900}, {"phone", 2400, 1080}};
    const std::string script =
        "f100 dump @wide.json\n"
        "f101 resize 900x900\n"
        "f103 dump @square.json\n"
        "f104 resize 2400x1080\n"
        "f106 dump @phone.json\n";
    struct Case {
        const char* scene;
        const char* shows;
    };
    for (const Case c :
         {Case{"MainMenu", "MainMenu/play_off"}, Case{"SelectionMenu", "SelectionMenu/dialog"},
          Case{"Mission1", "GamePlay/Pause_Off"}}) {
        SCOPED_TRACE(c.scene);
        ScratchDir dir(std::string("resize-") + c.scene);
        auto dumps = runDumps(dir, c.scene, script, 107, {"wide", "square", "phone"});
        for (const Step& s : steps) {
            const json& d = dumps[s.name];
            ASSERT_TRUE(d.is_object()) << s.name;
            EXPECT_EQ(d["screen"]["width"], s.w);
            EXPECT_EQ(d["screen"]["height"], s.h);
            const std::vector<Piece> pieces = piecesOf(d);
            EXPECT_NE(find(pieces, c.shows), nullptr)
                << s.name << ": " << c.shows << " is still there";
            const bool sixteenByNine = s.w * 9 == s.h * 16;
            const std::vector<std::string> bad = misfits(
                pieces, s.w, s.h, sixteenByNine ? 0.0 : d["screen"]["minTouch"].get<double>());
            EXPECT_TRUE(bad.empty()) << s.name << listed(bad);
        }
        if (std::string(c.scene) == "Mission1") {
            EXPECT_EQ(dumps["phone"]["statics"]["GamePlayGUI.gameState"], 0) << "still in play";
        }
    }
}

TEST(EveryScreenUpright, ShowsTheTurnCardAndAMissionWaitsPausedUnderIt) {
    struct Case {
        const char* scene;
        const char* afterwards;  ///< what the screen shows when the phone is turned back
        bool mission;
    };
    const Case cases[] = {{"MainMenu", "MainMenu/play_off", false},
                          {"SelectionMenu", "SelectionMenu/dialog", false},
                          {"Mission1", "GamePlay/Pause_title", true}};
    const std::string script =
        "f60 resize 1080x2400\n"
        "f63 dump @upright.json\n"
        "f64 resize 2400x1080\n"
        "f67 dump @turned.json\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ScratchDir dir(std::string("upright-") + c.scene);
        auto dumps = runDumps(dir, c.scene, script, 68, {"upright", "turned"});
        const std::vector<Piece> upright = piecesOf(dumps["upright"]);
        EXPECT_NE(find(upright, "TURN YOUR PHONE"), nullptr) << "the card is shown";
        for (const Piece& p : upright)
            EXPECT_NE(p.kind, "button") << "nothing to press under the card: " << where(p);
        const std::vector<std::string> bad =
            misfits(upright, 1080, 2400, dumps["upright"]["screen"]["minTouch"]);
        EXPECT_TRUE(bad.empty()) << listed(bad);
        if (c.mission) {
            EXPECT_EQ(dumps["upright"]["statics"]["GamePlayGUI.gameState"], 1)
                << "paused under the card";
            EXPECT_EQ(dumps["upright"]["timeScale"], 0.0);
        }
        const std::vector<Piece> turned = piecesOf(dumps["turned"]);
        EXPECT_EQ(find(turned, "TURN YOUR PHONE"), nullptr);
        EXPECT_NE(find(turned, c.afterwards), nullptr) << c.afterwards;
    }
}

namespace {

struct MissionEnd {
    const char* name;
    const char* script;  ///< a scripted run of Mission 1 at 1280 x 720 that ends on the dialog
    const char* shows;
};
const MissionEnd kEnds[] = {{"failed", "Mission1-lose.txt", "GamePlay/Failed_title"},
                            {"accomplished", "Mission1-win.txt", "GamePlay/Accomplished_title"}};

class EndDialog : public ::testing::TestWithParam<MissionEnd> {};

}  // namespace

// The campaign's scripted runs end on their dialog at 1280 x 720; the screen then takes
// each size of the table in turn, and the dialog is laid out again at each.
TEST_P(EndDialog, FitsEverySizeOfTheTableAfterAScriptedEnd) {
    const MissionEnd& end = GetParam();
    std::string lines =
        slurp(std::filesystem::path(CORVANE_TEST_DIR) / ".." / "mission1" / end.script);
    ASSERT_FALSE(lines.empty());
    // The run's own last line quits: the sizes come instead, from that frame on.
    const std::string::size_type quit = lines.rfind(" quit");
    ASSERT_NE(quit, std::string::npos);
    const std::string::size_type lineStart = lines.rfind('\n', quit) + 1;
    const int last = std::stoi(lines.substr(lineStart + 1, quit - lineStart - 1));
    lines.erase(lineStart);
    std::vector<std::string> names;
    int frame = last;
    for (const Size& s : kSizes) {
        lines += "f" + std::to_string(frame) + " resize " + std::to_string(s.w) + "x" +
                 std::to_string(s.h) + "\n";
        lines += "f" + std::to_string(frame + 2) + " dump @" + s.name + ".json\n";
        names.push_back(s.name);
        frame += 3;
    }
    ScratchDir dir(std::string("end-") + end.name);
    // As the campaign's tests replay it: fixed frame time, seed 3.
    std::string script = lines;
    const std::string d = dir.path().string() + "/";
    for (std::string::size_type at; (at = script.find("@")) != std::string::npos;)
        script.replace(at, 1, d);
    const RunResult r = runGame(
        {"--headless", "--scene", "Mission1", "--seed", "3", "--fixed-dt", "0.0166667", "--assets",
         CORVANE_ASSET_DIR, "--data-dir", (dir.path() / "data").string(), "--window", "1280x720",
         "--input", dir.file("input.txt", script), "--frames", std::to_string(frame + 1)},
        dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    for (const Size& s : kSizes) {
        SCOPED_TRACE(s.name);
        const json dump = readDump(d + s.name + ".json");
        ASSERT_TRUE(dump.is_object());
        EXPECT_EQ(dump["screen"]["width"], s.w);
        const std::vector<Piece> pieces = piecesOf(dump);
        EXPECT_NE(find(pieces, end.shows), nullptr) << end.shows;
        const bool sixteenByNine = s.w * 9 == s.h * 16;
        const std::vector<std::string> bad = misfits(
            pieces, s.w, s.h, sixteenByNine ? 0.0 : dump["screen"]["minTouch"].get<double>());
        EXPECT_TRUE(bad.empty()) << listed(bad);
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, EndDialog, ::testing::ValuesIn(kEnds),
                         [](const auto& info) { return std::string(info.param.name); });
