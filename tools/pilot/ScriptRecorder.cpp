/*
 * Compares the controls wanted for a frame with the state left by earlier frames and emits a line
 * for each difference. frameEvents is the way in: key mode branches off first and writes no tilt
 * lines, mouse mode writes tilt and then moves one pointer, and finger mode writes tilt and then
 * the zone fingers and a tap. The held flags mirror what earlier lines did, so frames must come in
 * order, once each, with their lines all applied.
 */
#include "tools/pilot/ScriptRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pilot {

ZoneCentres ZoneCentres::forScreen(int W, int H) {
    // The zones of the touch input, (left, top, width, height) in pixels from the top-left;
    // a finger at a zone's centre is inside it whatever the screen's shape.
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    auto centre = [&](float l, float t, float sw, float sh) {
        return platform::Vec2((l + sw / 2.f) / w, (t + sh / 2.f) / h);
    };
    ZoneCentres z;
    // Sizes come from the width on both axes, so the zones are square in pixels and the y fraction
    // depends on the aspect. At 1280x720 this one is 166.4 px wide from (64, 561.6), which puts
    // its centre at about (0.115, 0.896).
    z.forward = centre(0.05f * w, 0.78f * h, 0.13f * w, 0.13f * w);
    z.backward = centre(0.2f * w, 0.82f * h, 0.1f * w, 0.1f * w);
    z.gun = centre(0.87f * w, h - 0.11f * w, 0.1f * w, 0.1f * w);
    z.rockets = centre(0.74f * w, h - 0.11f * w, 0.1f * w, 0.1f * w);
    return z;
}

ScriptRecorder::ScriptRecorder(int screenW, int screenH, bool mouse)
    : zones_(ZoneCentres::forScreen(screenW, screenH)), mouse_(mouse) {}

// Writes only the edges: a key already in the wanted state gives no line, and `held` changes
// together with the line that reports it.
void ScriptRecorder::key(std::vector<std::string>& out, const std::string& at, const char* name,
                         bool& held, bool want) {
    if (held == want) return;
    out.push_back(at + " key " + name + (want ? " down" : " up"));
    held = want;
}

std::vector<std::string> ScriptRecorder::keyEvents(const std::string& at, const Controls& want) {
    std::vector<std::string> out;
    key(out, at, "W", w_, want.forward);
    key(out, at, "S", s_, want.backward);
    key(out, at, "V", v_, want.gun);
    key(out, at, "B", b_, want.rockets);
    // An arrow leans the phone all the way (0.35 g, smoothed over about 0.12 s): a smaller
    // lean is the arrow held in that share of the frames.
    turnDebt_ += std::clamp(want.tiltX / 0.35f, -1.f, 1.f);
    // At most one step is paid per frame and the rest is carried over. A tiltX of 0.14 adds 0.4 a
    // frame: the debt runs 0.4, 0.8 (press, leaves -0.2), 0.2, 0.6 (press, leaves -0.4), 0, so the
    // arrow is held in 2 frames of 5.
    int turn = 0;
    if (turnDebt_ > 0.5f)
        turn = 1, turnDebt_ -= 1.f;
    else if (turnDebt_ < -0.5f)
        turn = -1, turnDebt_ += 1.f;
    // Level means level: a leftover share must not add to the next turn.
    if (want.tiltX == 0.f) turnDebt_ = 0.f;
    key(out, at, "Right", right_, turn > 0);
    key(out, at, "Left", left_, turn < 0);
    // Climb has no share counting; outside a band of 0.01 g around the tilt of frame 0 the arrow
    // is simply held.
    key(out, at, "Up", up_, want.tiltY > tiltRest_ + 0.01f);
    key(out, at, "Down", down_, want.tiltY < tiltRest_ - 0.01f);
    // Return goes up in the frame after it went down even if the tap is still wanted, so a lasting
    // wish gives separate presses.
    key(out, at, "Return", return_, want.tap && !return_);
    return out;
}

std::vector<std::string> ScriptRecorder::mouseEvents(const std::string& at, const Controls& want) {
    std::vector<std::string> out;
    // One button: a tap first, then fire, then fly.
    bool down = true;
    platform::Vec2 where;
    if (want.tap)
        where = want.tapAt;
    else if (want.gun)
        where = zones_.gun;
    else if (want.rockets)
        where = zones_.rockets;
    else if (want.forward)
        where = zones_.forward;
    else if (want.backward)
        where = zones_.backward;
    else
        down = false;
    auto text = [&](const char* what, platform::Vec2 p) {
        return at + " mouse " + what + " " + fraction(p.x) + " " + fraction(p.y);
    };
    // Moving to another zone takes two frames, up at the old point and then down at the new one. A
    // tap also lifts a pointer already at its own point, so each tap begins with a fresh press.
    if (mouseDown_ && (!down || where != mouseAt_ || want.tap)) {
        out.push_back(text("up", mouseAt_));
        mouseDown_ = false;
        return out;  // a new press waits for the next frame
    }
    if (down && !mouseDown_) {
        out.push_back(text("down", where));
        mouseDown_ = true;
        mouseAt_ = where;
    }
    return out;
}

float ScriptRecorder::quantiseTilt(float g) {
    return std::round(g * 50.f) / 50.f;
}

std::string ScriptRecorder::fraction(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(f));
    return buf;
}

namespace {

std::string tiltText(float g) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(g));
    std::string s = buf;
    // Rounding a small negative tilt such as -0.005 gives negative zero, which would otherwise be
    // written as "-0".
    if (s == "-0.00") s = "0.00";
    // "0.50" -> "0.5", "1.00" -> "1": the shortest text of the same value.
    while (s.back() == '0') s.pop_back();
    // With two decimals printed, the zero stripping stops at the point at the latest, so "10.00"
    // becomes "10." and then "10", not "1".
    if (s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

void ScriptRecorder::finger(std::vector<std::string>& out, const std::string& at, Finger& f,
                            bool want, platform::Vec2 where) {
    if (want == f.down) return;
    if (want)
        out.push_back(at + " touch " + std::to_string(f.id) + " down " + fraction(where.x) + " " +
                      fraction(where.y));
    else
        out.push_back(at + " touch " + std::to_string(f.id) + " up");
    f.down = want;
}

std::vector<std::string> ScriptRecorder::frameEvents(long frame, const Controls& want) {
    std::vector<std::string> out;
    const std::string at = "f" + std::to_string(frame);
    if (keys_) {
        // The first frame's climb tilt becomes the neutral reading that Up and Down are measured
        // from.
        if (frame == 0) tiltRest_ = want.tiltY;
        return keyEvents(at, want);
    }
    const float x = quantiseTilt(want.tiltX), y = quantiseTilt(want.tiltY);
    // The rounded values are compared, so jitter inside one 0.02 g step writes nothing. The flag
    // forces a first line even when the tilt equals the initial zeros.
    if (!tiltWritten_ || x != tiltX_ || y != tiltY_) {
        out.push_back(at + " accel " + tiltText(x) + " " + tiltText(y) + " 0");
        tiltX_ = x, tiltY_ = y, tiltWritten_ = true;
    }
    if (mouse_) {
        for (auto& l : mouseEvents(at, want)) out.push_back(l);
        return out;
    }
    finger(out, at, forward_, want.forward, zones_.forward);
    finger(out, at, backward_, want.backward, zones_.backward);
    finger(out, at, gun_, want.gun, zones_.gun);
    finger(out, at, rockets_, want.rockets, zones_.rockets);
    // A tap: down in one frame, up in the next.
    if (tapDown_) {
        out.push_back(at + " touch " + std::to_string(tapId_) + " up");
        tapDown_ = false;
    } else if (want.tap) {
        out.push_back(at + " touch " + std::to_string(tapId_) + " down " + fraction(want.tapAt.x) +
                      " " + fraction(want.tapAt.y));
        tapDown_ = true;
    }
    return out;
}

// With fingers or the mouse, repeating the last written tilt keeps the release from adding a tilt
// line; a default Controls would ask for -0.5 g.
std::vector<std::string> ScriptRecorder::releaseAll(long frame) {
    Controls none;
    none.tiltX = tiltX_, none.tiltY = tiltY_;
    return frameEvents(frame, none);
}

}  // namespace pilot
