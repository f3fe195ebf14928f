// What matters now, as a player meets it, through the executable: input scripts in, world
// dumps and screenshots out. The brackets on the targets in view (and none behind a ridge
// or off the screen), the convoy's clock against the convoy's real arrival, the air
// strike's countdown against its first bomb, the no-lock notice, and the settings that
// switch the brackets and the clock off. The ranges are reached from Mission 1, which
// picks the helicopter, by the script's scene command.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/DumpRun.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RunGame.h"

using json = nlohmann::json;
using namespace testsupport;

namespace {

const json* objectNamed(const json& dump, const std::string& name) {
    for (const json& o : dump["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

const json& component(const json& dump, const std::string& object, const std::string& type) {
    return dumpedComponent(dump, object, type);
}

int indexOf(const json& list, const std::string& name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

struct Run {
    int status = -1;
    std::string err;
};

/// The game from Mission 1 (or `scene`), with a settings file when `settings` is not empty.
Run play(const ScratchDir& dir, const std::string& script, const std::string& seconds,
         const std::string& settings, const std::string& png = "",
         const std::string& scene = "Mission1") {
    if (!settings.empty()) std::ofstream(dir.path() / "data" / "settings.json") << settings;
    std::vector<std::string> args{"--scene",    scene,
                                  "--seed",     "1",
                                  "--fixed-dt", "0.0166667",
                                  "--window",   "1280x720",
                                  "--assets",   CORVANE_ASSET_DIR,
                                  "--data-dir", (dir.path() / "data").string(),
                                  "--seconds",  seconds,
                                  "--input",    dir.file("input.txt", script)};
    if (png.empty()) {
        args.insert(args.begin(), "--headless");
    } else {
        args.push_back("--screenshot");
        args.push_back(png);
    }
    const RunResult r = runGame(args, dir.path(), !png.empty());
    return {r.status, r.err};
}

/// Pixels of a bracket's colour (red: the enemy's; yellow: a convoy's) at its corners.
int cornerPixels(const Shot& s, float cx, float cyTop, float side, bool yellow) {
    int n = 0;
    const float half = 0.5f * side, arm = 0.28f * side;
    for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f}) {
            const int x0 = static_cast<int>(cx + sx * half - (sx > 0 ? arm : 0.f)) - 2;
            const int y0 = static_cast<int>(cyTop + sy * half - (sy > 0 ? arm : 0.f)) - 2;
            for (int y = y0; y < y0 + static_cast<int>(arm) + 4; ++y)
                for (int x = x0; x < x0 + static_cast<int>(arm) + 4; ++x) {
                    const auto c = s.at(x, s.h - 1 - y);
                    const bool red = c.x > 180 && c.y < 110 && c.z < 100;
                    const bool yel = c.x > 220 && c.y > 180 && c.z < 90;
                    if (yellow ? yel : red) ++n;
                }
        }
    return n;
}

}  // namespace

TEST(MarksThroughTheGame, BracketsOnTheTargetsInViewNoneBehindTheRidgeOrOffTheScreen) {
    ScratchDir dir("brackets");
    const std::string at = dir.file("at.json"), png = dir.file("on.png");
    ASSERT_EQ(play(dir, "f1 scene MarksRange\n0.5 dump " + at + "\n", "0.6", "", png).status, 0);
    const json d = readDump(at);
    ASSERT_EQ(d["scene"]["name"], "MarksRange");
    const json& b = component(d, "MissionAids", "TargetBrackets");
    const int near = indexOf(b["bracketTargets"], "TargetNear"),
              far = indexOf(b["bracketTargets"], "TargetFar"),
              convoy = indexOf(b["bracketTargets"], "ConvoyInView");
    ASSERT_GE(near, 0) << b.dump();
    ASSERT_GE(far, 0) << b.dump();
    ASSERT_GE(convoy, 0) << b.dump();
    EXPECT_EQ(b["bracketTargets"].size(), 3u)
        << "none on the target behind the ridge or behind the helicopter";
    EXPECT_EQ(indexOf(b["hiddenTargets"], "TargetHidden"), 0) << "on the screen, behind the ridge";
    EXPECT_EQ(b["bracketKinds"][near], "target");
    EXPECT_EQ(b["bracketKinds"][convoy], "mustStop");
    // The same box nearer is bracketed larger; the far one keeps the readable least side
    // of 3 % of the width.
    const float nearSide = b["bracketSides"][near], farSide = b["bracketSides"][far];
    EXPECT_GT(nearSide, 1.5f * farSide);
    EXPECT_NEAR(farSide, 0.03f * 1280.f, 0.5f);

    // The target behind the helicopter has its arrow instead, the arrows their kinds.
    const json& arrows = component(d, "MissionAids", "TargetArrows");
    const int behind = indexOf(arrows["arrowTargets"], "TargetBehind");
    ASSERT_GE(behind, 0) << arrows.dump();
    EXPECT_EQ(arrows["arrowKinds"][behind], "target");
    EXPECT_EQ(indexOf(arrows["arrowTargets"], "TargetHidden"), -1) << "in view, so no arrow either";

    // By their pixels: switched off in the settings, the corners lose their colours.
    ScratchDir offDir("brackets-off");
    const std::string offAt = offDir.file("at.json"), offPng = offDir.file("off.png");
    ASSERT_EQ(play(offDir, "f1 scene MarksRange\n0.5 dump " + offAt + "\n", "0.6",
                   R"({"targetBrackets": false})", offPng)
                  .status,
              0);
    EXPECT_TRUE(
        component(readDump(offAt), "MissionAids", "TargetBrackets")["bracketTargets"].empty());
    const Shot on = loadPng(png), off = loadPng(offPng);
    ASSERT_FALSE(on.empty());
    ASSERT_FALSE(off.empty());
    for (int i : {near, far, convoy}) {
        const bool yellow = i == convoy;
        const float x = b["bracketCentres"][i][0], y = b["bracketCentres"][i][1],
                    side = b["bracketSides"][i];
        EXPECT_GT(cornerPixels(on, x, y, side, yellow), 20) << b["bracketTargets"][i];
        EXPECT_LT(cornerPixels(off, x, y, side, yellow), 5) << b["bracketTargets"][i];
    }
}

TEST(MarksThroughTheGame, TheConvoyClockCountsDownToTheConvoysRealArrival) {
    // Mission 1 left alone: its convoy drives to the north camp and fails the mission,
    // which stops the game's clock at the moment of arrival.
    ScratchDir dir("clock");
    std::string script;
    const float times[] = {2.f, 15.f, 30.f, 45.f};
    for (float t : times)
        script +=
            std::to_string(t) + " dump " + dir.file("t" + std::to_string(int(t)) + ".json") + "\n";
    const std::string end = dir.file("end.json");
    script += "90 dump " + end + "\n";
    ASSERT_EQ(play(dir, script, "90.1", "").status, 0);
    const json last = readDump(end);
    ASSERT_EQ(last["statics"]["ConvoyTank.StopMovement"], true) << "the convoy got there";
    const float arrival = last["time"];
    EXPECT_EQ(component(last, "MissionAids", "ConvoyClock")["shown"], "")
        << "no clock over the failed dialog";
    for (float t : times) {
        const json d = readDump(dir.file("t" + std::to_string(int(t)) + ".json"));
        const json& clock = component(d, "MissionAids", "ConvoyClock");
        const float left = clock["secondsLeft"], now = d["time"];
        EXPECT_NEAR(now + left, arrival, 1.0) << "at " << now;
        EXPECT_EQ(clock["convoy"], "ConvoyTank1");
        EXPECT_EQ(clock["shown"].get<std::string>().rfind("Convoy arrives in ", 0), 0u)
            << clock["shown"];
    }

    // Switched off in the settings: no clock, the same arrival.
    ScratchDir offDir("clock-off");
    const std::string offAt = offDir.file("at.json");
    ASSERT_EQ(play(offDir, "15 dump " + offAt + "\n", "15.1", R"({"convoyClock": false})").status,
              0);
    EXPECT_EQ(component(readDump(offAt), "MissionAids", "ConvoyClock")["shown"], "");
}

namespace {

// The main menu by keys: the focus on play, four steps left to the store, into it (the
// focus on next), next: the Mi-24 is shown and selected; then Mission 1 by the script.
const char* const kMi24IntoMissionOne =
    "2.00 key Return down\n2.05 key Return up\n"
    "2.25 key Left down\n2.30 key Left up\n2.50 key Left down\n2.55 key Left up\n"
    "2.75 key Left down\n2.80 key Left up\n3.00 key Left down\n3.05 key Left up\n"
    "3.25 key Return down\n3.30 key Return up\n"
    "3.50 key Return down\n3.55 key Return up\n"
    "4.00 scene Mission1\n"
    // Mission 1 opens on its briefing: Return starts play.
    "4.05 key Return down\n4.10 key Return up\n";

/// The Mi-24 unlocked in the run's stored progress: a fresh game keeps it locked, and a
/// locked Mi-24 does not fly.
void unlockMi24(const ScratchDir& dir) {
    std::ofstream(dir.path() / "data" / "prefs.json")
        << R"({"first_start": "false", "mi24_locked": 0, "F16_locked": 1})";
}

}  // namespace

TEST(MarksThroughTheGame, AirStrikeInboundFromTheCallToTheFirstBomb) {
    ScratchDir dir("strike");
    // The scene switch at 4 s starts the mission's clock from 0; G calls the strike at
    // 1.5 s of the mission's time (the run's 5.5 s), and a dump follows every half second.
    std::string script = kMi24IntoMissionOne;
    script += "5.5 key G down\n5.6 key G up\n";
    std::vector<std::string> dumps;
    for (int i = 0; i < 36; ++i) {
        dumps.push_back(dir.file("s" + std::to_string(i) + ".json"));
        script += std::to_string(5.55 + 0.5 * i) + " dump " + dumps.back() + "\n";
    }
    unlockMi24(dir);
    ASSERT_EQ(play(dir, script, "24", "", "", "MainMenu").status, 0);

    // The first bomb: the first dump whose jet has dropped one.
    int firstBomb = -1;
    float called = -1.f;
    std::vector<float> predicted;
    for (size_t i = 0; i < dumps.size(); ++i) {
        const json d = readDump(dumps[i]);
        ASSERT_EQ(d["scene"]["name"], "Mission1");
        ASSERT_EQ(d["statics"]["AppLevelData.PlayerHelicopter"], "Mi24");
        const json& notice = component(d, "MissionAids", "AirStrikeNotice");
        const json* jet = objectNamed(d, "AlliedJet(Clone)");
        const int bombs =
            jet ? jet->at("components").at("Allied_Fighters_AI")["Bomb_Count"].get<int>() : 0;
        if (i == 0) {
            ASSERT_NE(jet, nullptr) << "the jet is called";
            called = d["time"];
        }
        if (bombs > 0 || !jet) {
            firstBomb = static_cast<int>(i);
            EXPECT_EQ(notice["shown"], "") << "gone with the first bomb";
            break;
        }
        const std::string shown = notice["shown"];
        EXPECT_EQ(shown.rfind("Air strike inbound ", 0), 0u) << "at dump " << i << ": " << shown;
        predicted.push_back(d["time"].get<float>() + notice["secondsLeft"].get<float>());
        // The jet is to be seen on its way in: bracketed on the screen, an arrow off it.
        const json& arrows = component(d, "MissionAids", "TargetArrows");
        const bool arrow = indexOf(arrows["arrowTargets"], "AlliedJet(Clone)") >= 0;
        EXPECT_TRUE(notice["jetSide"].get<float>() > 0.f || arrow) << "at dump " << i;
        if (arrow) {
            EXPECT_EQ(arrows["arrowKinds"][indexOf(arrows["arrowTargets"], "AlliedJet(Clone)")],
                      "ally");
        }
    }
    ASSERT_GT(firstBomb, 1) << "some seconds pass from the call to the bombs";
    const float before = readDump(dumps[firstBomb - 1])["time"],
                after = readDump(dumps[firstBomb])["time"];
    for (float p : predicted) {
        EXPECT_GE(p, before - 0.1f);
        EXPECT_LE(p, after + 0.1f);
    }
    EXPECT_GT(before - called, 3.f) << "a countdown worth showing";
}

TEST(MarksThroughTheGame, AMissileFiredWithNothingLockedSaysNoLock) {
    struct Case {
        const char* range;
        const char* shown;
        int noLockShots;
    };
    // Straight ahead of the range's helicopter: a target in the open (locked), or one
    // behind a ridge (locked by the crosshair, but the ridge hides it: no lock marker).
    const Case cases[] = {{"AidsRange", "", 0}, {"MarksRange", "No lock", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        ScratchDir dir(std::string("nolock-") + c.range);
        const std::string at = dir.file("at.json");
        const std::string script = std::string("f1 scene ") + c.range +
                                   "\nf30 key F down\nf31 key F up\n0.9 dump " + at + "\n";
        ASSERT_EQ(play(dir, script, "1", "").status, 0);
        const json d = readDump(at);
        EXPECT_EQ(component(d, "Corvane", "Helicopter_Weapon_Script")["GuidedMissileCount"], 1)
            << "one fired";
        const json& n = component(d, "MissionAids", "NoLockNotice");
        EXPECT_EQ(n["shown"], c.shown);
        EXPECT_EQ(n["noLockShots"], c.noLockShots);
    }
}

TEST(MarksThroughTheGame, TheStoreSaysHowALockedAircraftIsUnlocked) {
    struct Case {
        const char* prefs;
        const char* mi24;
    };
    const Case cases[] = {{"", "Win Mission 3 to unlock"},
                          {R"({"first_start": "false", "mi24_locked": 0, "F16_locked": 1})", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefs);
        ScratchDir dir("store");
        if (*c.prefs) std::ofstream(dir.path() / "data" / "prefs.json") << c.prefs;
        const std::string mi24 = dir.file("mi24.json"), f16 = dir.file("f16.json"),
                          png = dir.file("mi24.png"), corvane = dir.file("corvane.json");
        // Into the store: the Apache, then next (the Mi-24), next (the F-16).
        std::string script = kMi24IntoMissionOne;
        script = script.substr(0, script.find("3.50"));
        script += "3.40 dump " + corvane + "\n3.50 key Return down\n3.55 key Return up\n3.8 dump " +
                  mi24 + "\n4.00 key Return down\n4.05 key Return up\n4.3 dump " + f16 + "\n";
        ASSERT_EQ(play(dir, script, "4.4", "", "", "MainMenu").status, 0);
        const auto unlock = [](const std::string& file) {
            return component(readDump(file), "MainMenu", "MainMenu")["UnlockStr"]
                .get<std::string>();
        };
        EXPECT_EQ(unlock(corvane), "");
        EXPECT_EQ(unlock(mi24), c.mi24);
        EXPECT_EQ(unlock(f16), "Not in this version");

        // On the screen: white words on the title's line of the details panel, right of
        // "Locked" (the panel is 0.65 W wide at 0.175 W, 0.19 W above the bottom; the
        // title's line a tenth of its height down; "Locked" at 0.63 of its width).
        ScratchDir shotDir("store-shot");
        if (*c.prefs) std::ofstream(shotDir.path() / "data" / "prefs.json") << c.prefs;
        ASSERT_EQ(play(shotDir, script, "3.8", "", png, "MainMenu").status, 0);
        const Shot shot = loadPng(png);
        ASSERT_FALSE(shot.empty());
        const float W = 1280.f, H = 720.f, PW = 0.65f * W, PH = 0.18f * W;
        const float top = H - 0.19f * W + 0.1f * PH, x0 = 0.175f * W + 0.63f * PW + 0.06f * W;
        int white = 0;
        for (int y = static_cast<int>(top); y < static_cast<int>(top + 0.025f * W); ++y)
            for (int x = static_cast<int>(x0); x < static_cast<int>(0.175f * W + PW); ++x) {
                const auto px = shot.at(x, shot.h - 1 - y);
                if (px.x > 200 && px.y > 200 && px.z > 200) ++white;
            }
        if (*c.mi24)
            EXPECT_GT(white, 100) << "the line is drawn";
        else
            EXPECT_LT(white, 10) << "nothing there";
    }
}

TEST(MarksThroughTheGame, TheClockTheStrikeAndNoLockAreDrawnWhereTheySay) {
    // Each line by its pixels, with the thing it tells of and without: the pixels of its
    // colour in its place on a 1280 x 720 screen (from the top-left).
    struct Case {
        const char* name;
        const char* scene;
        std::string with, without;  // scripts
        const char* settingsWithout;
        const char* seconds;
        int x0, y0, x1, y1;
        bool (*colour)(const platform::Vec3&);
    };
    auto yellow = [](const platform::Vec3& c) { return c.x > 220 && c.y > 180 && c.z < 90; };
    auto blue = [](const platform::Vec3& c) { return c.z > 170 && c.x < 90; };
    auto red = [](const platform::Vec3& c) { return c.x > 180 && c.y < 110 && c.z < 100; };
    const std::string strike = std::string(kMi24IntoMissionOne);
    const Case cases[] = {
        {"convoy clock, on and switched off", "Mission1", "# hands off\n", "# hands off\n",
         R"({"convoyClock": false})", "2", 0, 0, 400, 45, yellow},
        {"air strike inbound", "MainMenu", strike + "5.5 key G down\n5.6 key G up\n", strike, "",
         "7", 0, 45, 400, 90, blue},
        {"no lock", "Mission1", "f1 scene MarksRange\nf30 key F down\nf31 key F up\n",
         "f1 scene MarksRange\n", "", "0.9", 540, 270, 740, 330, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int pixels[2] = {0, 0};
        for (int on = 0; on < 2; ++on) {
            ScratchDir dir(std::string("drawn-") + std::to_string(on));
            if (std::string(c.scene) == "MainMenu")
                unlockMi24(dir);  // the strike's runs fly the Mi-24
            const std::string png = dir.file("shot.png");
            ASSERT_EQ(play(dir, on ? c.with : c.without, c.seconds, on ? "" : c.settingsWithout,
                           png, c.scene)
                          .status,
                      0);
            const Shot s = loadPng(png);
            ASSERT_FALSE(s.empty());
            for (int y = c.y0; y < c.y1; ++y)
                for (int x = c.x0; x < c.x1; ++x) pixels[on] += c.colour(s.at(x, s.h - 1 - y));
        }
        EXPECT_GT(pixels[1], 150) << "drawn";
        EXPECT_LT(pixels[0], 20) << "not drawn";
    }
}
