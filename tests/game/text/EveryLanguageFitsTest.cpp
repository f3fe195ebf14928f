// Every text of the screens in every language at every size of the layout table, through
// the executable: the language is set in settings.json, each screen is reached by touching
// its buttons, and in the dump's "gui" every text's letters stay inside the box it was laid
// out in (across: a word that does not fit its button runs out of it), inside its group and
// on the screen, and no two texts run into each other or over a button they are not on.
#include <gtest/gtest.h>

#include <fstream>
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

const char* const kLanguages[] = {"en", "es", "pt-BR", "de", "fr", "ru"};

// A page and the way to it. The taps are followed in order, each looked for on the page the one
// before it opened, so a route must list every step from the scene's first page.
struct Screenful {
    const char* name;
    const char* scene;
    /// Buttons touched in turn: by picture, or "#id" for the button under the text of that
    /// id in the language's table.
    std::vector<std::string> taps;
    // The test puts one frame number in front and the next script line straight after, so a value
    // that is used must be a single line ending in a newline.
    const char* keys;  ///< key lines after the taps
};
// The names go into directory and test names, so they must differ from each other and keep to
// letters, digits and underscores.
const Screenful kScreens[] = {
    {"main_menu", "MainMenu", {}, ""},
    {"exit_dialog", "MainMenu", {}, "key Escape down\n"},
    {"store", "MainMenu", {"MainMenu/store_off"}, ""},
    {"store_next", "MainMenu", {"MainMenu/store_off", "MainMenu/Next_off"}, ""},
    {"store_last",
     "MainMenu",
     {"MainMenu/store_off", "MainMenu/Next_off", "MainMenu/Next_off"},
     ""},
    {"settings", "MainMenu", {"Settings/gear_off"}, ""},
    {"controls", "MainMenu", {"Settings/gear_off", "Settings/controls_off"}, ""},
    {"controls_weapons",
     "MainMenu",
     {"Settings/gear_off", "Settings/controls_off", "#controls.tab.weapons"},
     ""},
    {"controls_menus",
     "MainMenu",
     {"Settings/gear_off", "Settings/controls_off", "#controls.tab.menus"},
     ""},
    {"display", "MainMenu", {"Settings/gear_off", "#settings.display"}, ""},
    {"level_selection", "SelectionMenu", {}, ""},
    {"custom_missions", "SelectionMenu", {"#levels.custom"}, ""},
    {"mission", "Mission1", {}, ""},
    {"briefing", "Mission1", {"GamePlay/Pause_Off", "GamePlay/briefing_off"}, ""},
    // The longest mission texts.
    {"briefing_final", "Mission8", {"GamePlay/Pause_Off", "GamePlay/briefing_off"}, ""},
    {"sandbox", "Sandbox", {}, ""},
};

// With two taps the touches go down at frames 80 and 92 and up at 81 and 93; the page is then
// dumped at 116, one spacing beyond the next free slot at 104.
constexpr int kFirstTap = 80;
constexpr int kTapEvery = 12;

std::string textOf(const std::string& code, const std::string& id) {
    const json t =
        json::parse(slurp(std::filesystem::path(CORVANE_ASSET_DIR) / "text" / (code + ".json")));
    return t["texts"].value(id, id);
}

const Piece* buttonFor(const std::vector<Piece>& pieces, const std::string& what,
                       const std::string& code) {
    if (what.empty() || what[0] != '#') {
        for (const Piece& p : pieces)
            if (p.image == what) return &p;
        return nullptr;
    }
    const std::string text = textOf(code, what.substr(1));
    // A label with the right words but no button around it is passed over, so a heading with the
    // same text does not end the search.
    for (const Piece& l : pieces) {
        if (l.kind != "label" || l.text != text) continue;
        for (const Piece& b : pieces)
            if (b.kind == "button" && inside(l, b)) return &b;
    }
    return nullptr;
}

// Plays the whole script again from frame 0 and dumps one frame. Frames count from 0, so dumping
// frame 80 takes a run of 81. The data directory stays the same between calls, so settings written
// once hold for each run.
json dumpAt(const ScratchDir& dir, const char* scene, const Size& size, const std::string& lines,
            int frame) {
    const std::string file = (dir.path() / "at.json").string();
    // A run that fails to write its dump must not leave the previous page's to be read in its
    // place.
    std::filesystem::remove(file);
    const RunResult r = runGame(
        {"--headless", "--scene", scene, "--seed", "3", "--assets", CORVANE_ASSET_DIR, "--data-dir",
         (dir.path() / "data").string(), "--window",
         std::to_string(size.w) + "x" + std::to_string(size.h), "--input",
         dir.file("input.txt", lines + "f" + std::to_string(frame) + " dump " + file + "\n"),
         "--frames", std::to_string(frame + 1)},
        dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    return readDump(file);
}

std::vector<std::string> misfits(const std::vector<Piece>& pieces, double W, double H) {
    std::vector<std::string> out;
    std::vector<const Piece*> labels, buttons;
    for (const Piece& p : pieces) {
        if (p.kind == "label" && !p.text.empty()) labels.push_back(&p);
        if (p.kind == "button") buttons.push_back(&p);
    }
    const double e = 1.0;
    for (const Piece* l : labels) {
        // A letter's side bearing may reach a pixel or two out of the box (a "Y", a "W").
        const double bearing = 3.0;
        // For a box from 100 to 200, letters from 97 to 203 pass and 204 fails. A label whose box
        // has no width is left to the checks below.
        if (l->bw > 0 && (l->x < l->bx - bearing || l->right() > l->bx + l->bw + bearing))
            out.push_back("wider than its box (" + std::to_string(int(l->bx)) + " to " +
                          std::to_string(int(l->bx + l->bw)) + "): " + where(*l));
        if (l->x < l->cx - e || l->y < l->cy - e || l->right() > l->cx + l->cw + e ||
            l->bottom() > l->cy + l->ch + e)
            out.push_back("cut off by its group: " + where(*l));
        if (l->x < -e || l->y < -e || l->right() > W + e || l->bottom() > H + e)
            out.push_back("off the screen: " + where(*l));
    }
    // Each pair is compared once. Labels with equal words may overlap, so a text drawn twice in
    // nearly the same place is not reported.
    for (size_t i = 0; i < labels.size(); ++i) {
        for (size_t j = i + 1; j < labels.size(); ++j)
            if (labels[i]->text != labels[j]->text && overlap(*labels[i], *labels[j]))
                out.push_back(where(*labels[i]) + " runs into " + where(*labels[j]));
        // A label within a button is on it and passes. So does one over a button that covers half
        // the window or more, 460800 square pixels at 1280 x 720.
        for (const Piece* b : buttons)
            if (!inside(*labels[i], *b) && !inside(*b, *labels[i]) && b->w * b->h < 0.5 * W * H &&
                overlap(*labels[i], *b))
                out.push_back(where(*labels[i]) + " runs over " + where(*b));
    }
    return out;
}

struct Case {
    const char* language;
    const Screenful* screen;
};

std::vector<Case> cases() {
    std::vector<Case> out;
    // Six languages by sixteen screens make 96 tests, each going through all the sizes. The screen
    // is taken by reference because the address of a loop copy would dangle.
    for (const char* l : kLanguages)
        for (const Screenful& s : kScreens) out.push_back({l, &s});
    return out;
}

class EveryLanguage : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(EveryLanguage, EveryTextFitsItsBoxAtEverySize) {
    const Case& c = GetParam();
    for (const Size& size : kSizes) {
        SCOPED_TRACE(std::string(c.language) + " " + c.screen->name + " at " + size.name);
        ScratchDir dir(std::string("words-") + c.language + "-" + c.screen->name + "-" + size.name);
        std::ofstream(dir.path() / "data" / "settings.json")
            << json{{"language", c.language}}.dump();
        std::string lines;
        int frame = kFirstTap;
        bool reached = true;
        // The page is dumped at the very frame the tap will come, so the button is measured where
        // the touch will find it, in this language and at this size. A screen with two taps
        // therefore takes three runs.
        for (const std::string& tap : c.screen->taps) {
            const std::vector<Piece> pieces =
                piecesOf(dumpAt(dir, c.screen->scene, size, lines, frame));
            const Piece* b = buttonFor(pieces, tap, c.language);
            if (!b) {
                ADD_FAILURE() << "no button " << tap << " to touch";
                reached = false;
                break;
            }
            // Touches are given as fractions of the window: a button at x 1200, 40 wide, in a 1280
            // window is touched at 1220 / 1280 = 0.953.
            const double fx = (b->x + 0.5 * b->w) / size.w, fy = (b->y + 0.5 * b->h) / size.h;
            lines += "f" + std::to_string(frame) + " touch 2 down " + std::to_string(fx) + " " +
                     std::to_string(fy) + "\n";
            lines += "f" + std::to_string(frame + 1) + " touch 2 up\n";
            frame += kTapEvery;
        }
        if (!reached) continue;
        if (*c.screen->keys) {
            lines += "f" + std::to_string(frame) + " " + c.screen->keys;
            frame += kTapEvery;
        }
        const std::vector<Piece> pieces =
            piecesOf(dumpAt(dir, c.screen->scene, size, lines, frame + kTapEvery));
        // Without pieces misfits would find nothing to report and a blank dump would pass. Unlike
        // a missing button, this also ends the test for the remaining sizes.
        ASSERT_FALSE(pieces.empty());
        const std::vector<std::string> bad = misfits(pieces, size.w, size.h);
        std::string all;
        for (const std::string& b : bad) all += "\n  " + b;
        EXPECT_TRUE(bad.empty()) << all;
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, EveryLanguage, ::testing::ValuesIn(cases()), [](const auto& info) {
    std::string name = std::string(info.param.language) + "_" + info.param.screen->name;
    // gtest accepts only letters, digits and underscores in these names, so pt-BR_store becomes
    // pt_BR_store.
    for (char& ch : name)
        if (ch == '-') ch = '_';
    return name;
});
