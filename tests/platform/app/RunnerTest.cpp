// The built executable end to end: headless runs, dumps, exit statuses and their
// messages, and repeatable runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/RunGame.h"

namespace fs = std::filesystem;
using nlohmann::json;
using testsupport::slurp;

namespace {

using Result = testsupport::RunResult;

// Runs the built game in a temporary directory of its own for each test. The tests judge it only
// from outside: exit status, stdout, stderr and the files it leaves. Status 2 stands for a bad
// command line or input script, status 3 for content that can't be loaded.
class Runner : public ::testing::Test {
  protected:
    void SetUp() override {
        tmp = fs::temp_directory_path() /
              ("corvane-runner-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(tmp);
        fs::create_directories(tmp / "data");
    }
    void TearDown() override { fs::remove_all(tmp); }

    // Runs the game with the asset tree and a private data directory, plus `args`.
    Result run(std::vector<std::string> args, bool withDefaults = true) {
        std::vector<std::string> all;
        // The defaults come before the test's own arguments. Tests that bring their own asset
        // tree, or ask only for help, pass false.
        if (withDefaults)
            all = {"--assets", CORVANE_ASSET_DIR, "--data-dir", (tmp / "data").string()};
        all.insert(all.end(), args.begin(), args.end());
        return testsupport::runGame(all, tmp);
    }
    std::string file(const std::string& name, const std::string& text = {}) {
        const fs::path p = tmp / name;
        // Without text nothing is written and only the path is returned, which is how a test names
        // a dump still to come or a script that must be missing.
        if (!text.empty()) std::ofstream(p) << text;
        return p.string();
    }
    // The lines of stderr apart from the log ("corvane info: ..."), which other parts of
    // the engine may write on the way.
    static std::vector<std::string> lines(const std::string& s) {
        std::vector<std::string> out;
        std::istringstream in(s);
        for (std::string l; std::getline(in, l);) {
            // Fatal messages start with "corvane: " and have no level word, so they pass this
            // filter, as does the usage text.
            const bool log = l.rfind("corvane debug: ", 0) == 0 ||
                             l.rfind("corvane info: ", 0) == 0 ||
                             l.rfind("corvane warning: ", 0) == 0;
            if (!log) out.push_back(l);
        }
        return out;
    }
    fs::path tmp;
};

}  // namespace

TEST_F(Runner, AHeadlessRunWritesADumpWithObjectsAndStatics) {
    const std::string dump = file("out.json");
    const Result r =
        run({"--headless", "--scene", "EngineFixture", "--frames", "120", "--dump", dump});
    ASSERT_EQ(r.status, 0) << r.err;
    const json d = json::parse(slurp(dump));
    EXPECT_EQ(d["frame"], 120);
    EXPECT_NEAR(d["time"].get<double>(), 2.0, 1e-4) << "120 frames of 1/60 s";
    EXPECT_EQ(d["scene"]["name"], "EngineFixture");
    EXPECT_EQ(d["scene"]["buildIndex"], -1);
    EXPECT_EQ(d["statics"]["AppLevelData.FIRST_START_KEY"], "first_start");
    EXPECT_TRUE(d["statics"].contains("AppLevelData.PlayerHelicopter"));
    EXPECT_TRUE(d["prefs"].is_object());
    std::map<std::string, json> byPath;
    // Indexed by full path, so the checks below don't depend on the order of the dump.
    for (const json& o : d["objects"]) byPath[o["path"].get<std::string>()] = o;
    for (const char* p : {"Root", "Root/Child", "Root/Sleeper", "TargetA", "TargetB"})
        EXPECT_TRUE(byPath.count(p)) << p;
    EXPECT_EQ(byPath["Root/Sleeper"]["active"], false) << "inactive objects are listed too";
    EXPECT_EQ(byPath["Root"]["tag"], "Player");
    EXPECT_EQ(byPath["TargetB"]["position"], json::array({20, 0, 0}));
    // Root at (1, 2, 3) turned 90 degrees right: its child one metre ahead is at x + 1.
    const json& child = byPath["Root/Child"]["position"];
    EXPECT_NEAR(child[0].get<double>(), 2.0, 1e-5);
    EXPECT_NEAR(child[2].get<double>(), 3.0, 1e-5);
    EXPECT_NEAR(byPath["Root"]["euler"][1].get<double>(), 90.0, 1e-3);
}

TEST_F(Runner, ABadCommandLineExitsTwoWithAOneLineReasonAndTheUsage) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-1"}, "--frames needs a whole number"},
        {{"--frames", "ten"}, "--frames needs a whole number"},
        {{"--fixed-dt", "0"}, "--fixed-dt needs seconds"},
        {{"--window", "10x10"}, "--window needs WxH"},
        {{"--window", "1280"}, "--window needs WxH"},
        {{"--seed", "x"}, "--seed needs a whole number"},
        {{"--scene", ""}, "--scene needs a name"},
        {{"--headless", "--screenshot", "shot.png"}, "--screenshot needs a window"},
    };
    for (const Case& c : cases) {
        const Result r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.reason;
        const auto l = lines(r.err);
        // An assertion that stops the test, because the next lines read l[0] and l[1].
        ASSERT_GE(l.size(), 2u) << c.reason;
        EXPECT_EQ(l[0].rfind("corvane: ", 0), 0u) << l[0];
        EXPECT_NE(l[0].find(c.reason), std::string::npos) << l[0];
        EXPECT_EQ(l[1].rfind("usage: corvane", 0), 0u) << "the usage follows: " << r.err;
    }
    // Help that was asked for is no error: status 0, and the text goes to stdout instead of
    // stderr.
    const Result help = run({"--help"}, false);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
}

TEST_F(Runner, ABadInputScriptLineExitsTwoNamingFileAndLine) {
    const std::string script =
        file("play.txt", "# ok\n0 touch 1 down 0.5 0.5\n0.5 touch 1 wiggle\n");
    const Result r =
        run({"--headless", "--scene", "EngineFixture", "--frames", "5", "--input", script});
    EXPECT_EQ(r.status, 2);
    const auto l = lines(r.err);
    // Exactly one line: a script error is not followed by the usage, unlike a bad option.
    ASSERT_EQ(l.size(), 1u) << r.err;
    EXPECT_NE(l[0].find(script + ":3: "), std::string::npos) << l[0];
    EXPECT_NE(l[0].find("wiggle"), std::string::npos) << l[0];

    // A scene the script switches to that does not exist is the script's error, on its line.
    const std::string nope = file("nope.txt", "0 touch 1 down 0.5 0.5\nf2 scene Nope\n");
    // Five frames are enough to get to the switch at frame 2.
    const Result n =
        run({"--headless", "--scene", "EngineFixture", "--frames", "5", "--input", nope});
    EXPECT_EQ(n.status, 2) << n.err;
    const auto nl = lines(n.err);
    ASSERT_EQ(nl.size(), 1u) << n.err;
    EXPECT_NE(nl[0].find(nope + ":2: no scene \"Nope\""), std::string::npos) << nl[0];

    const Result missing =
        run({"--headless", "--scene", "EngineFixture", "--input", file("nothere.txt")});
    // A script file that can't be found has the same status as one with a bad line.
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("nothere.txt"), std::string::npos) << missing.err;
}

TEST_F(Runner, ABrokenSceneExitsThreeWithItsOneLineMessage) {
    struct Case {
        const char* scene;
        const char* message;
    } cases[] = {
        {"CoreBrokenJson", "CoreBrokenJson.json: bad JSON"},
        {"CoreBrokenField", "object \"Holder/Puff\": TimedRemoval has no field \"secnods\""},
        {"NoSuchSceneAnywhere", "no scene \"NoSuchSceneAnywhere\""},
        {"77", "no scene with build index 77"},
    };
    for (const Case& c : cases) {
        const std::string dump = file("never.json");
        // Clears any earlier file of that name, so the check for it below speaks of this run
        // alone.
        fs::remove(dump);
        const Result r = run({"--headless", "--scene", c.scene, "--frames", "3", "--dump", dump});
        EXPECT_EQ(r.status, 3) << c.scene;
        // The log lines are filtered out first, so the one line left is the message itself.
        const auto l = lines(r.err);
        ASSERT_EQ(l.size(), 1u) << c.scene << ": " << r.err;
        EXPECT_EQ(l[0].rfind("corvane: ", 0), 0u) << l[0];
        EXPECT_NE(l[0].find(c.message), std::string::npos) << l[0];
        EXPECT_FALSE(fs::exists(dump)) << c.scene << ": no dump of a scene that never loaded";
    }
    // A build index whose scene is not made yet says so, by the scene's name and index,
    // with or without the index given: an asset tree whose only scene is a fixture.
    fs::create_directories(tmp / "tree" / "scenes");
    fs::copy_file(fs::path(CORVANE_ASSET_DIR) / "scenes" / "EngineFixture.json",
                  tmp / "tree/scenes/EngineFixture.json");
    // The number and the name mean the same scene and must lead to the same message.
    for (const char* scene : {"1", "Mission1"}) {
        const Result r = run({"--headless", "--assets", (tmp / "tree").string(), "--data-dir",
                              (tmp / "data").string(), "--scene", scene},
                             false);
        EXPECT_EQ(r.status, 3) << scene;
        EXPECT_NE(
            r.err.find(
                "no scene \"Mission1\" yet: build index 1 is in the build list, but this build has "
                "no file for it"),
            std::string::npos)
            << r.err;
    }
    // This directory is never created, so the run fails on the asset tree before any scene
    // matters.
    const Result noAssets = run({"--headless", "--assets", (tmp / "none").string()}, false);
    EXPECT_EQ(noAssets.status, 3);
    EXPECT_NE(noAssets.err.find("no asset tree"), std::string::npos) << noAssets.err;
}

// A damaged asset is as much a content error as a missing one: one line, exit 3, and the
// scene never plays (a broken landscape would let everything fall through the ground, a
// broken sound would leave a silent game with only a log line to say why).
TEST_F(Runner, ADamagedAssetExitsThreeWithItsOneLineMessage) {
    using Damage = void (*)(std::string&);
    // One row for each kind of damage. damage edits the file's bytes in place, and message is the
    // part of the error that tells this cause from the others. Each scene is one that loads the
    // asset.
    struct Case {
        const char* what;
        const char* scene;
        const char* asset;  // in the asset tree
        Damage damage;
        const char* message;
    } cases[] = {
        {"height grid of another version", "PhysicsBoxes", "terrain/Fixtures/Hills.height",
         [](std::string& d) { d[4] = 2; }, "unsupported height grid version 2"},
        {"cells of 1e-41 m", "PhysicsBoxes", "terrain/Fixtures/Hills.height",
         [](std::string& d) {
             // Bytes 16 to 19 hold the cell size. 1e-41 is a subnormal float, still above zero, so
             // a check for a positive size alone would accept it.
             const float c = 1e-41f;
             std::memcpy(&d[16], &c, 4);
         },
         "implausible cell size"},
        {"a height of -1e13 m", "PhysicsBoxes", "terrain/Fixtures/Hills.height",
         [](std::string& d) {
             // Heights start at byte 20 with four bytes each, so this overwrites the one with
             // index 500, at byte 2020. The value is finite, and a test for infinity or NaN would
             // miss it.
             const float h = -1e13f;
             std::memcpy(&d[20 + 4 * 500], &h, 4);
         },
         "m of zero"},
        {"font whose cmap lies past its end", "Loading", "fonts/DejaVuSans-Bold.ttf",
         [](std::string& d) {
             // A TrueType file has its table count in bytes 4 and 5, high byte first, and 16-byte
             // table records from byte 12, with the tag first and the offset 8 bytes in. Setting
             // the offset's top byte to 0x7f puts cmap beyond 2,130,000,000 bytes, far past the
             // end of the file.
             const size_t n = size_t(uint8_t(d[4])) << 8 | uint8_t(d[5]);
             for (size_t i = 0; i < n; ++i)
                 if (d.compare(12 + 16 * i, 4, "cmap") == 0) d[12 + 16 * i + 8] = 0x7f;
         },
         "not a usable TrueType font"},
        {"PNG claiming 16000x16000", "SceneEffects", "textures/Scenery/Clouds.png",
         [](std::string& d) {
             // A PNG keeps its width in bytes 16 to 19 and its height in bytes 20 to 23, high byte
             // first. 0x3e80 is 16000. The pixel data stays as it was, so only the claimed size is
             // wrong.
             d[16] = 0, d[17] = 0, d[18] = 0x3e, d[19] = char(0x80), d[20] = 0, d[21] = 0,
             d[22] = 0x3e, d[23] = char(0x80);
         },
         "16000x16000 pixels"},
        {"sound that is no WAV", "Loading", "sounds/Sounds/TypingBlip.wav",
         [](std::string& d) { d[8] = 'X'; }, "not a RIFF/WAVE file"},
        {"JPEG named .png", "SceneEffects", "textures/Scenery/Clouds.png",
         [](std::string& d) {
             // The bytes open like a JPEG. The length 14 is given because the text contains zero
             // bytes, and without it the string would end at the first one.
             d = std::string("\xff\xd8\xff\xdb\x00\x43\x00\x01\x02\x03\xff\xc4\x00\x02", 14);
         },
         "not a PNG image"},
    };
    const fs::path assets(CORVANE_ASSET_DIR);
    for (const Case& c : cases) {
        // The asset tree, linked piece by piece, with the one file damaged.
        const fs::path tree = tmp / "tree";
        // Deleting the tree of the case before removes the links themselves, not the assets they
        // point to.
        fs::remove_all(tree);
        fs::create_directories(tree);
        const fs::path rel(c.asset);
        // Links every top-level entry except the one that leads to the damaged file; that one is
        // built as a real directory below.
        for (const auto& e : fs::directory_iterator(assets))
            if (e.path().filename() != *rel.begin())
                fs::create_directory_symlink(e.path(), tree / e.path().filename());
        fs::path src = assets, dst = tree;
        // Walks down the asset's path. For terrain/Fixtures/Hills.height, terrain and Fixtures
        // become real directories with their other entries linked, and the loop stops at the file.
        // src then names the original and dst the place for the damaged copy. Were one of those
        // directories a link, the write would land in the real asset tree.
        for (auto it = rel.begin(); it != rel.end(); ++it) {
            src /= *it;
            dst /= *it;
            if (std::next(it) == rel.end()) break;
            fs::create_directories(dst);
            for (const auto& e : fs::directory_iterator(src))
                if (e.path().filename() != *std::next(it))
                    fs::create_symlink(e.path(), dst / e.path().filename());
        }
        std::string bytes = slurp(src);
        // The edits work at fixed offsets, up to byte 23 in the PNG, so a file that is too short
        // must stop the test here.
        ASSERT_GT(bytes.size(), 24u) << c.what;
        c.damage(bytes);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the game starts.
        std::ofstream(dst, std::ios::binary) << bytes;
        const Result r = run({"--headless", "--assets", tree.string(), "--data-dir",
                              (tmp / "data").string(), "--scene", c.scene, "--frames", "5"},
                             false);
        EXPECT_EQ(r.status, 3) << c.what << ": " << r.err;
        const auto l = lines(r.err);
        ASSERT_EQ(l.size(), 1u) << c.what << ": " << r.err;
        EXPECT_NE(l[0].find(c.message), std::string::npos) << c.what << ": " << l[0];
        // The message has to name the file as well as the cause, or nobody could tell which asset
        // to mend.
        EXPECT_NE(l[0].find(c.asset), std::string::npos) << c.what << ": " << l[0];
    }
}

TEST_F(Runner, TheSameSceneSeedInputAndStepGiveTheSameDumpBitForBit) {
    // The run lasts 150 steps of 0.0125 s, or 1.875 s, so every line of the script is reached. The
    // dump at frame 40 falls at about 0.5 s, between the touch move and the key press.
    const std::string script = file("play.txt",
                                    "0 touch 1 down 0.2 0.8\n"
                                    "0.3 touch 1 move 0.4 0.7\n"
                                    "0.6 key F down\n"
                                    "f40 dump " +
                                        (tmp / "mid.json").string() +
                                        "\n"
                                        "0.9 touch 1 up\n");
    std::string dumps[2], mids[2];
    for (int i = 0; i < 2; ++i) {
        const std::string dump = file("run" + std::to_string(i) + ".json");
        // Each run starts with no saved data, otherwise the second could begin from what the first
        // one stored.
        fs::remove_all(tmp / "data");
        const Result r =
            run({"--headless", "--scene", "CoreDeterminism", "--frames", "150", "--seed", "1234",
                 "--fixed-dt", "0.0125", "--input", script, "--dump", dump});
        ASSERT_EQ(r.status, 0) << r.err;
        dumps[i] = slurp(dump);
        // Both runs write the same mid.json, since they share the script, so it is read before the
        // next run replaces it.
        mids[i] = slurp(tmp / "mid.json");
    }
    // Two empty dumps would also be equal.
    ASSERT_FALSE(dumps[0].empty());
    EXPECT_EQ(dumps[0], dumps[1]);
    EXPECT_EQ(mids[0], mids[1]);
    const json d = json::parse(dumps[0]);
    // Gives the position of BoxA, or a null value when the dump has no such object.
    auto boxA = [](const json& dump) {
        for (const json& o : dump["objects"])
            if (o["name"] == "BoxA") return o["position"];
        return json();
    };
    EXPECT_NE(boxA(json::parse(mids[0])), boxA(d))
        << "the boxes move, so the check means something";
    EXPECT_EQ(d["frame"], 150);
    bool puff = false;
    // True if even one object has that name.
    for (const json& o : d["objects"]) puff |= o["name"] == "Puff";
    EXPECT_FALSE(puff) << "the puff removed itself";
    // Accepts either count, so the test doesn't fix whether the dump is taken before or after the
    // frame counter moves on.
    EXPECT_TRUE(json::parse(mids[0])["frame"] == 41 || json::parse(mids[0])["frame"] == 40);
}
