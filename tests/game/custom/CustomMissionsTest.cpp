// The players' own missions, through the executable: recipes dropped into the missions
// folder of the data directory are listed on the level selection's Custom page, a sound
// one is played and won like a campaign mission, a broken or hostile one is listed with
// its fault, the built scenes are cached by content, and --mission FILE starts a recipe.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/Host.h"
#include "platform/gui/GuiNotice.h"
#include "tests/support/DumpRun.h"
#include "tests/support/GameHarness.h"

using namespace testsupport;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A carrier on the road 120 m north of the start, in the Corvane's gun line: holding V
// destroys it within a few seconds (as Mission 1's carrier in front of the pad).
const char* kAmbush = R"({"terrain": "Mission2", "seed": 7,
 "name": "Pad Ambush", "setting": "A carrier waits on the road north of the pad.",
 "objective": "Destroy the armoured carrier north of the pad", "parTime": 60,
 "start": {"at": [0, -420], "above": 22, "heading": 0},
 "objects": [{"kit": "ArmoredCarrier", "name": "Carrier", "at": [0, -300], "heading": 80}],
 "scatter": [{"kit": "Tree", "count": 40, "scale": [0.8, 1.4]}]})";
const char* kBroken = R"({"terrain": "Mission2", "objective": "Nothing", "start": {"at": [0, -420]},
 "objects": [{"kit": "Tank", "at": [0, -300]}]})";

// The data directory of a player: missions/ with the given recipes, prefs.json with the
// given progress.
fs::path playerData(const ScratchDir& scratch,
                    const std::vector<std::pair<std::string, std::string>>& recipes,
                    const json& prefs = nullptr) {
    const fs::path data = scratch.path() / "data";
    fs::create_directories(data / "missions");
    for (const auto& [file, text] : recipes) std::ofstream(data / "missions" / file) << text;
    if (!prefs.is_null()) std::ofstream(data / "prefs.json") << prefs.dump();
    return data;
}

// The tab and the first card of the level selection at 1280 x 720, as fractions of the
// screen: the tab at the top right, the first card where the campaign's first mission is.
constexpr const char* kTab = "0.92 0.0516";
constexpr const char* kFirstCard = "0.185 0.404";

std::string openCustomPage(const std::string& dumpFile) {
    return std::string("0.5 mouse down ") + kTab + "\n0.55 mouse up " + kTab + "\n1.0 dump " +
           dumpFile + "\n";
}

std::vector<std::string> cards(const json& dump) {
    const json& menu = dumpedComponent(dump, "SelectionMenu", "SelectionMenuScript");
    EXPECT_EQ(menu.value("customPage", false), true);
    return menu.value("customCards", std::vector<std::string>{});
}

}  // namespace

TEST(CustomMissions, DroppedInTheFolderListedPlayedAndWon) {
    ScratchDir scratch("custom-win");
    const json progress = {{"Level", 1}, {"mi24_locked", 1}, {"first_start", "false"}};
    const fs::path data =
        playerData(scratch, {{"Ambush.json", kAmbush}, {"Broken.json", kBroken}}, progress);
    const std::string page = (scratch.path() / "page.json").string();
    const std::string script =
        openCustomPage(page) + std::string("1.2 mouse down ") + kFirstCard + "\n1.25 mouse up " +
        kFirstCard +
        // The briefing: a tap anywhere starts play.
        "\n2.0 mouse down 0.5 0.5\n2.05 mouse up 0.5 0.5\n"
        "2.5 key V down\n8 key V up\n8.2 key Return down\n8.3 key Return up\n9 quit\n";
    const json end = runToDump("SelectionMenu", script, 100000, data, scratch);
    ASSERT_TRUE(end.is_object());

    // The page lists the sound recipe by its name and the broken one with its fault.
    const json listed = readDump(page);
    EXPECT_EQ(cards(listed),
              (std::vector<std::string>{
                  "Pad Ambush",
                  "Broken.json: objects[0]: unknown kit \"Tank\" (no recipes/kits/Tank.json)"}));

    // The card started the recipe's scene, flown by the Corvane, and the carrier's
    // destruction won it.
    EXPECT_EQ(end["scene"]["name"], "Custom-Ambush");
    EXPECT_EQ(dumpedObject(end, "Corvane")["active"], true);
    EXPECT_EQ(dumpedObject(end, "Mi24")["active"], false);
    EXPECT_EQ(dumpedObject(end, "Carrier")["tag"], "Finish");
    EXPECT_EQ(end["statics"]["GamePlayGUI.gameState"], 2) << "COMPLETED";
    // The campaign's progress is the player's own: a custom win leaves it as it was, and
    // the rating is kept under the recipe's scene.
    EXPECT_EQ(end["prefs"]["Level"], 1);
    EXPECT_EQ(end["prefs"]["mi24_locked"], 1);
    EXPECT_EQ(end["prefs"]["stars_Custom-Ambush"], 3) << "won with full health within its par time";
}

TEST(CustomMissions, NoRecipesSaysWhereToPutThem) {
    ScratchDir scratch("custom-none");
    const fs::path data = playerData(scratch, {});
    const std::string page = (scratch.path() / "page.json").string();
    runToDump("SelectionMenu", openCustomPage(page) + "1.1 quit\n", 100000, data, scratch);
    const std::vector<std::string> shown = cards(readDump(page));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find((data / "missions").string()), std::string::npos) << shown[0];
}

// A recipe is anyone's text. Each of these is refused with its reason, none stops the game
// or keeps the others from being listed, and nothing is built from them.
struct Hostile {
    const char* file;
    std::string text;
    const char* fault;  ///< the start of its line on the page, after "<file>: "
};

TEST(CustomMissions, HostileRecipesAreRefusedWithTheirReason) {
    const std::string head =
        R"({"terrain": "Mission2", "objective": "x", "start": {"at": [0, -420]}, )";
    std::string manyObjects = head + R"("objects": [)";
    for (int i = 0; i < 401; ++i)
        manyObjects += std::string(i ? "," : "") + R"({"kit": "Rock", "at": [0, 0]})";
    manyObjects += "]}";
    const std::vector<Hostile> cases = {
        {"Escape.json", head + R"("objects": [{"kit": "../../../../etc/passwd", "at": [0, 0]}]})",
         "objects[0]: \"../../../../etc/passwd\" is not a kit name"},
        {"Terrain.json",
         R"({"terrain": "../terrain/Mission2", "objective": "x", "start": {"at": [0, 0]}})",
         "\"terrain\": no terrain recipe \"../terrain/Mission2\""},
        {"Forest.json", head + R"("scatter": [{"kit": "Tree", "count": 1000000}]})",
         "scatter[0] (Tree): \"count\" must be a whole number from 1 to 2000"},
        {"Forests.json",
         head +
             R"("scatter": [{"kit": "Tree", "count": 2000}, {"kit": "Bush", "count": 2000}, {"kit": "Rock", "count": 2000}]})",
         "\"scatter\": more than 5000 props in all"},
        {"Objects.json", manyObjects, "\"objects\": must be an array of at most 400 entries"},
        {"Deep.json", head + R"("comment": )" + std::string(40, '[') + std::string(40, ']') + "}",
         "nests arrays and objects deeper than 16 levels"},
        {"Huge.json", head + R"("comment": ")" + std::string(70000, 'x') + "\"}",
         "larger than 64 KB"},
        {"Name.json", head + R"("points": {"A\nB": [0, 0]}})",
         "points.A B: \"A B\" is not an object name"},
        {"bad$name.json", kAmbush,
         "the file name may hold letters, digits, spaces, '-' and '_' only"},
    };
    ScratchDir scratch("custom-hostile");
    std::vector<std::pair<std::string, std::string>> recipes;
    for (const Hostile& h : cases) recipes.emplace_back(h.file, h.text);
    const fs::path data = playerData(scratch, recipes);
    // A link out of the folder is not followed.
    std::ofstream(scratch.path() / "outside.json") << kAmbush;
    fs::create_symlink(scratch.path() / "outside.json", data / "missions" / "Link.json");

    // Eight cards to a page: the arrow at the right turns to the rest.
    const std::string page = (scratch.path() / "page.json").string(),
                      next = (scratch.path() / "next.json").string();
    runToDump("SelectionMenu",
              openCustomPage(page) +
                  "1.2 mouse down 0.9298 0.488\n1.25 mouse up 0.9298 0.488\n1.5 dump " + next +
                  "\n1.6 quit\n",
              100000, data, scratch);
    std::vector<std::string> shown = cards(readDump(page));
    ASSERT_EQ(shown.size(), 8u);
    for (const std::string& line : cards(readDump(next))) shown.push_back(line);
    std::vector<Hostile> expected = cases;
    expected.push_back({"Link.json", "", "not a plain file (a link or a folder is not read)"});
    // The page lists them in file-name order; a listed line is one line.
    std::sort(expected.begin(), expected.end(), [](const Hostile& a, const Hostile& b) {
        return std::string(a.file) < std::string(b.file);
    });
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].file);
        const std::string prefix = std::string(expected[i].file) + ": " + expected[i].fault;
        EXPECT_EQ(shown[i].substr(0, prefix.size()), prefix) << shown[i];
        EXPECT_EQ(shown[i].find('\n'), std::string::npos);
    }
    // No scene was built from any of them; what the cache keeps of those it read is their
    // fault, so that the next start does not build them again.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(data / "mission-cache", ec))
        EXPECT_EQ(e.path().extension(), ".fault") << e.path();
}

TEST(CustomMissions, BuiltScenesAreCachedByContent) {
    ScratchDir scratch("custom-cache");
    const fs::path data = playerData(scratch, {{"Ambush.json", kAmbush}, {"Broken.json", kBroken}});
    const auto cached = [&](const char* kind) {
        std::vector<std::string> files;
        for (const auto& e : fs::directory_iterator(data / "mission-cache"))
            if (e.path().extension() == kind) files.push_back(e.path().filename());
        return files;
    };
    runToDump("Custom-Ambush", "", 1, data, scratch);
    const std::vector<std::string> first = cached(".json"), fault = cached(".fault");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(fault.size(), 1u);
    const auto built = fs::last_write_time(data / "mission-cache" / first[0]);
    const auto refused = fs::last_write_time(data / "mission-cache" / fault[0]);

    // The same recipes again: the scene is the cached one, not built anew, and the broken
    // recipe's fault is the one found before.
    runToDump("Custom-Ambush", "", 1, data, scratch);
    EXPECT_EQ(cached(".json"), first);
    EXPECT_EQ(fs::last_write_time(data / "mission-cache" / first[0]), built);
    EXPECT_EQ(fs::last_write_time(data / "mission-cache" / fault[0]), refused);
    EXPECT_NE(slurp(data / "corvane.log").find("0 built, 1 from the cache, 1 broken"),
              std::string::npos);

    // A changed recipe is built again, and the scene of the old one goes.
    std::string moved = kAmbush;
    moved.replace(moved.find("[0, -300]"), 9, "[20, -300]");
    std::ofstream(data / "missions" / "Ambush.json") << moved;
    const json dump = runToDump("Custom-Ambush", "", 1, data, scratch);
    const std::vector<std::string> second = cached(".json");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0], first[0]);
    EXPECT_FLOAT_EQ(dumpedObject(dump, "Carrier")["position"][0].get<float>(), 20.f);
}

struct MissionOption {
    const char* name;
    const char* recipe;
    std::vector<std::string> extra;  ///< further options
    int status;
    const char* stderrHas;  ///< "" for a sound start
};

class MissionOptionTest : public ::testing::TestWithParam<MissionOption> {};

TEST_P(MissionOptionTest, StartsTheRecipeOrSaysWhy) {
    const MissionOption& m = GetParam();
    ScratchDir scratch("custom-option");
    const std::string recipe = scratch.file(std::string(m.name) + ".json", m.recipe);
    std::vector<std::string> args{"--headless",
                                  "--assets",
                                  CORVANE_ASSET_DIR,
                                  "--data-dir",
                                  (scratch.path() / "data").string(),
                                  "--mission",
                                  recipe,
                                  "--frames",
                                  "3",
                                  "--dump",
                                  scratch.file("dump.json")};
    args.insert(args.end(), m.extra.begin(), m.extra.end());
    const RunResult r = runGame(args, scratch.path());
    EXPECT_EQ(r.status, m.status) << r.err;
    if (*m.stderrHas) {
        EXPECT_NE(r.err.find(m.stderrHas), std::string::npos) << r.err;
        return;
    }
    const json dump = readDump((scratch.path() / "dump.json").string());
    EXPECT_EQ(dump["scene"]["name"], "Custom-" + std::string(m.name));
    EXPECT_EQ(dumpedObject(dump, "Corvane")["active"], true);
}

INSTANTIATE_TEST_SUITE_P(
    CustomMissions, MissionOptionTest,
    ::testing::Values(
        MissionOption{"Shared", kAmbush, {}, 0, ""},
        MissionOption{
            "Broken",
            kBroken,
            {},
            3,
            "Broken.json: objects[0]: unknown kit \"Tank\" (no recipes/kits/Tank.json)\n"},
        MissionOption{"Both", kAmbush, {"--scene", "Mission1"}, 2, "--scene and --mission"}),
    [](const ::testing::TestParamInfo<MissionOption>& info) {
        return std::string(info.param.name);
    });

// The README's worked example, as a player copies it: it builds and starts, its three
// targets stand, and the mistake the README shows gives the README's line.
TEST(CustomMissions, TheReadmesWorkedExampleFlies) {
    std::istringstream readme(slurp(fs::path(CORVANE_TEST_DIR) / "../../../README.md"));
    std::string line, recipe;
    bool in = false;
    while (std::getline(readme, line)) {
        if (line.find("Write this into `Ridge Raid.json` there:") != std::string::npos)
            in = true;
        else if (in && line.rfind("       ", 0) == 0)
            recipe += line.substr(7) + "\n";
        else if (in && !recipe.empty())
            break;
    }
    ASSERT_FALSE(recipe.empty()) << "no worked example in the README";
    ScratchDir scratch("custom-readme");
    const std::string file = scratch.file("Ridge Raid.json", recipe);
    const std::string dump = scratch.file("dump.json");
    const std::vector<std::string> common{"--headless",
                                          "--assets",
                                          CORVANE_ASSET_DIR,
                                          "--data-dir",
                                          (scratch.path() / "data").string(),
                                          "--frames",
                                          "3"};
    std::vector<std::string> args = common;
    for (const std::string& a : {std::string("--mission"), file, std::string("--dump"), dump})
        args.push_back(a);
    const RunResult r = runGame(args, scratch.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const json d = readDump(dump);
    EXPECT_EQ(d["scene"]["name"], "Custom-Ridge Raid");
    std::vector<std::string> targets;
    for (const json& o : d["objects"])
        if (o["tag"] == "target") targets.push_back(o["name"]);
    EXPECT_EQ(targets, (std::vector<std::string>{"Column", "LauncherTank1", "Wooden_Tower"}));

    std::string wrong = recipe;
    wrong.replace(wrong.find("[140, 180]"), 10, "[900, 180]");
    args = common;
    for (const std::string& a : {std::string("--mission"), scratch.file("Ridge Raid.json", wrong)})
        args.push_back(a);
    const RunResult bad = runGame(args, scratch.path());
    EXPECT_EQ(bad.status, 3);
    EXPECT_NE(bad.err.find(
                  "objects[1] (LauncherTank1): at (900, 180) lies outside the 600 m flight area"),
              std::string::npos)
        << bad.err;
}

// A recipe handed to the game (the page's file picker or a drop, through the host) goes
// into the missions folder and is listed at once; a name the folder would not read or a
// file over the size limit is refused with its reason and nothing is written anywhere.
TEST(CustomMissions, AHandedInRecipeIsListedAtOnceOrRefused) {
    GameHarness g("SelectionMenu");
    ASSERT_EQ(g.startStatus(), 0);
    const fs::path folder = fs::path(g.app().dataDir()) / "missions";
    auto* note = g.world().service<platform::GuiNotice>();
    ASSERT_NE(note, nullptr);
    auto hand = [&](const std::string& name, const std::string& bytes) {
        g.world().service<platform::Host>()->fileReceived(name, bytes);
        return note->last();
    };
    const struct {
        const char* name;
        std::string bytes;
        const char* said;  ///< the start of the player's note
        bool written;
    } cases[] = {
        {"Ambush.json", kAmbush, "Mission added: Pad Ambush", true},
        {"Broken.json", kBroken, "Broken.json: objects[0]: unknown kit \"Tank\"", true},
        {"../Escape.json", kAmbush, "../Escape.json is not added: the file name may hold letters",
         false},
        {"a/b.json", kAmbush, "a/b.json is not added: the file name may hold letters", false},
        {"Notes.txt", kAmbush, "Notes.txt is not added: a recipe is a .json file", false},
        {".json", kAmbush, ".json is not added: a recipe is a .json file", false},
        {"Huge.json", std::string(64 * 1024 + 1, ' '), "Huge.json is not added: larger than 64 KB",
         false},
    };
    for (const auto& c : cases) {
        const std::string said = hand(c.name, c.bytes);
        EXPECT_EQ(said.rfind(c.said, 0), 0u) << c.name << ": " << said;
        EXPECT_EQ(fs::exists(folder / fs::path(c.name).filename()), c.written) << c.name;
    }
    EXPECT_FALSE(fs::exists(folder.parent_path() / "Escape.json"))
        << "nothing is written out of the folder";
    // Both are listed on the Custom page without a new start, the sound one by its name.
    g.frames(2);
    g.click({0.92f * 1280.f, 0.0516f * 720.f});
    g.frames(2);
    ScratchDir scratch("custom-handed");
    const std::string page = (scratch.path() / "page.json").string();
    ASSERT_TRUE(g.app().dump(page));
    EXPECT_EQ(cards(readDump(page)),
              (std::vector<std::string>{
                  "Pad Ambush",
                  "Broken.json: objects[0]: unknown kit \"Tank\" (no recipes/kits/Tank.json)"}));
}
