/*
 * Turns script text into a checked list of timed events and plays them into the game's input as
 * frames reach them. The text is read in one pass that stops at the first bad line; accepted
 * events stay in file order, and two queues of indices into that list are sorted by due frame and
 * due time. Each call of apply takes what has fallen due from the front of both queues and turns
 * it into input calls or app callbacks. The two cursors only move forward, so a script plays once
 * per parse and apply expects frame numbers and times that do not go back.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/core/Limits.h"

namespace platform {

namespace {

// The whole word has to be the number: strtod stops at the first character it cannot use, so
// "1.5s" leaves end on the 's' and fails. "nan" and "inf" do parse and are turned down by the
// finite test. `out` may be written even when the result is false.
bool parseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == 0 && std::isfinite(out);
}

// Same whole-word rule in base 10, so "12x" and "1.5" fail. The empty test matters for a bare "f",
// whose frame number is an empty string.
bool parseInt(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return end && *end == 0;
}

}  // namespace

// A file that cannot be opened leaves the script loaded before as it was, since parse is what
// clears it. An empty file counts as a valid script with no events.
bool InputScript::load(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot open the input script";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), file, error);
}

bool InputScript::parse(const std::string& text, const std::string& fileName, std::string& error) {
    // Everything is emptied before the first line is read, and the queues are filled only after
    // the last one. After a bad line events_ may hold the lines before it, but both queues are
    // empty, so apply does nothing and finished() is true.
    events_.clear();
    byFrame_.clear();
    byTime_.clear();
    nextByFrame_ = nextByTime_ = 0;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    // Always returns false, so a caller can report and leave in one statement. It sees lineNo by
    // reference and so names the line being read.
    auto bad = [&](const std::string& why) {
        error = fileName + ":" + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(lines, line)) {
        ++lineNo;
        // The cut comes before the split into words, so a '#' ends the line even inside a file or
        // scene name. Names cannot hold spaces either.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        ScriptEvent e;
        e.line = lineNo;
        // The first character decides the clock: "f90" is frame 90, "90" is 90 seconds. w[0] is
        // never empty, because >> yields only non-empty words.
        if (w[0][0] == 'f') {
            long f = 0;
            if (!parseInt(w[0].substr(1), f) || f < 0)
                return bad("bad frame number \"" + w[0] + "\"");
            e.byFrame = true;
            e.frame = f;
        } else {
            double t = 0;
            if (!parseDouble(w[0], t) || t < 0)
                return bad("bad time \"" + w[0] + "\" (seconds or f<frame>)");
            e.time = t;
        }
        if (w.size() < 2) return bad("missing command after the time");
        e.command = w[1];
        // Arguments start at w[2], so n arguments end at w[n + 1]. The commands below test n first
        // and rely on || stopping there, which keeps num and w[i] inside the vector.
        const size_t n = w.size() - 2;  // arguments
        auto num = [&](size_t i, float& out) {
            double d = 0;
            // 1e39 is a finite double but no float: it would arrive as infinity.
            if (!parseDouble(w[i], d) || std::abs(d) > std::numeric_limits<float>::max())
                return false;
            out = static_cast<float>(d);
            return true;
        };
        if (e.command == "touch") {
            long id = 0;
            if (n < 2) return bad("touch needs an id and down|move|up|cancel");
            if (!parseInt(w[2], id) || id < 0 || id > 1000000)
                return bad("bad touch id \"" + w[2] + "\"");
            e.id = static_cast<int>(id);
            e.action = w[3];
            // Four arguments are id, action, X and Y; with n at 4 the position sits in w[4] and
            // w[5].
            if (e.action == "down" || e.action == "move") {
                if (n != 4 || !num(4, e.values.x) || !num(5, e.values.y))
                    return bad("touch " + e.action + " needs X Y as fractions of the screen");
                if (e.values.x < 0 || e.values.x > 1 || e.values.y < 0 || e.values.y > 1)
                    return bad("touch position must lie within 0..1");
            } else if (e.action == "up" || e.action == "cancel") {
                if (n != 2) return bad("touch " + e.action + " takes no position");
            } else {
                return bad("unknown touch action \"" + e.action + "\" (down, move, up, cancel)");
            }
        } else if (e.command == "accel") {
            if (n != 3 || !num(2, e.values.x) || !num(3, e.values.y) || !num(4, e.values.z))
                return bad("accel needs X Y Z in g");
        } else if (e.command == "key") {
            if (n != 2) return bad("key needs NAME down|up");
            if (!keyFromName(w[2], e.key)) return bad("unknown key \"" + w[2] + "\"");
            e.action = w[3];
            if (e.action != "down" && e.action != "up") return bad("key action must be down or up");
        } else if (e.command == "mouse") {
            if (n != 3) return bad("mouse needs down|up X Y");
            e.action = w[2];
            if (e.action != "down" && e.action != "up")
                return bad("mouse action must be down or up");
            if (!num(3, e.values.x) || !num(4, e.values.y))
                return bad("mouse needs X Y as fractions");
            if (e.values.x < 0 || e.values.x > 1 || e.values.y < 0 || e.values.y > 1)
                return bad("mouse position must lie within 0..1");
        } else if (e.command == "axis") {
            if (n != 2 || !num(3, e.values.x)) return bad("axis needs NAME VALUE");
            if (e.values.x < -1 || e.values.x > 1) return bad("axis value must lie within -1..1");
            e.text = w[2];
        } else if (e.command == "dump" || e.command == "scene") {
            // The argument stays text here; whether a scene is a name or an index is left to the
            // callback.
            if (n != 1) return bad(e.command + " needs one argument");
            e.text = w[2];
        } else if (e.command == "quit") {
            if (n != 0) return bad("quit takes no arguments");
        } else if (e.command == "focus") {
            if (n != 1 || (w[2] != "lost" && w[2] != "gained"))
                return bad("focus needs lost or gained");
            e.action = w[2];
        } else if (e.command == "resize") {
            int rw = 0, rh = 0;
            char x = 0, rest = 0;
            // Exactly three conversions must succeed. "800x600" gives 3, "800x" gives 2, and
            // "800x600a" gives 4 because the last %c catches the extra character.
            if (n != 1 || std::sscanf(w[2].c_str(), "%d%c%d%c", &rw, &x, &rh, &rest) != 3 ||
                x != 'x')
                return bad("resize needs WxH in pixels");
            if (rw < 64 || rh < 64 || rw > 16384 || rh > 16384)
                return bad("resize size must lie within 64..16384");
            // The size travels in the float vector; whole numbers up to 16384 are exact in a
            // float, so apply gets the same integers back.
            e.values = Vec3(static_cast<float>(rw), static_cast<float>(rh), 0.f);
        } else {
            return bad("unknown command \"" + e.command + "\"");
        }
        // Tested before the event is stored, so the list holds at most kScriptEvents. Blank and
        // comment lines do not count.
        if (events_.size() >= limits::kScriptEvents)
            return bad("more than " + std::to_string(limits::kScriptEvents) + " events");
        events_.push_back(std::move(e));
    }
    // The events in the order they fall due (file order among equals), one queue for
    // frame numbers and one for times, so that a frame looks only at the events it runs.
    byFrame_.clear();
    byTime_.clear();
    // Indices go in ascending, which is what lets the stable sorts keep file order among equal
    // times.
    for (size_t i = 0; i < events_.size(); ++i)
        (events_[i].byFrame ? byFrame_ : byTime_).push_back(i);
    std::stable_sort(byFrame_.begin(), byFrame_.end(),
                     [&](size_t a, size_t b) { return events_[a].frame < events_[b].frame; });
    std::stable_sort(byTime_.begin(), byTime_.end(),
                     [&](size_t a, size_t b) { return events_[a].time < events_[b].time; });
    nextByFrame_ = nextByTime_ = 0;
    return true;
}

void InputScript::apply(long frame, double frameStart, int W, int H, Input& input,
                        const Actions& actions) {
    // Positions: fractions from the top-left -> pixels from the bottom-left.
    auto px = [&](const Vec3& v) { return Vec2(v.x * W, (1.f - v.y) * H); };
    // Due events run in file order, as they stand in the script.
    std::vector<size_t> due;
    // Takes everything up to this frame, not just an exact match: if frames 89 and 92 follow each
    // other, an event at f90 runs in 92.
    while (nextByFrame_ < byFrame_.size() && events_[byFrame_[nextByFrame_]].frame <= frame)
        due.push_back(byFrame_[nextByFrame_++]);
    // The small margin lets an event at 1.5 run in a frame whose start was summed up to
    // 1.4999999999.
    while (nextByTime_ < byTime_.size() && events_[byTime_[nextByTime_]].time <= frameStart + 1e-9)
        due.push_back(byTime_[nextByTime_++]);
    // Indices follow file order, so sorting them merges the two queues. Among events due in the
    // same frame the earlier line wins, even if its time is later.
    std::sort(due.begin(), due.end());
    for (size_t i : due) {
        // This refers into events_, so a callback must not parse this script again while the loop
        // runs.
        const ScriptEvent& e = events_[i];
        if (e.command == "touch") {
            // A scripted finger is a player's on a touch screen, a scripted key one on a
            // keyboard: the hints follow them as they follow the real ones.
            if (e.action == "down") {
                input.fingerDown(e.id, px(e.values));
                input.setInputKind(InputKind::Touch);
            } else if (e.action == "move")
                input.fingerMove(e.id, px(e.values));
            else if (e.action == "up")
                input.fingerUp(e.id);
            else
                input.fingerCancel(e.id);
        } else if (e.command == "accel") {
            input.setAcceleration(e.values);
        } else if (e.command == "key") {
            if (e.action == "down") input.setInputKind(InputKind::Keys);
            // With a key callback the event goes there alone; sending it to `input` here as well
            // would count it twice if the callback feeds the same input.
            if (actions.key)
                actions.key(e.key, e.action == "down");
            else
                input.keyEvent(e.key, e.action == "down");
        } else if (e.command == "mouse") {
            // The mouse is the pointer and finger 0, as on the desktop.
            const bool down = e.action == "down";
            input.pointerEvent(down, px(e.values));
            if (down)
                input.fingerDown(0, px(e.values));
            else {
                // The finger moves first, so that it lifts at the scripted position and not where
                // it went down.
                input.fingerMove(0, px(e.values));
                input.fingerUp(0);
            }
        } else if (e.command == "axis") {
            input.setAxis(e.text, e.values.x);
        } else if (e.command == "dump") {
            // An empty std::function throws when called, so the app may leave out callbacks it
            // does not need and those commands do nothing.
            if (actions.dump) actions.dump(e.text);
        } else if (e.command == "scene") {
            if (actions.scene) actions.scene(e.text);
        } else if (e.command == "quit") {
            // The loop does not stop here: events due in the same frame but further down the
            // script still follow.
            if (actions.quit) actions.quit();
        } else if (e.command == "focus") {
            if (actions.focus) actions.focus(e.action == "gained");
        } else if (e.command == "resize") {
            if (actions.resize)
                actions.resize(static_cast<int>(e.values.x), static_cast<int>(e.values.y));
        }
    }
}

}  // namespace platform
