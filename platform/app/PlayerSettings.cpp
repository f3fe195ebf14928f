/*
 * Moves the player's settings between a typed record and the Settings store, and from the record
 * into a running world. read and write both call declare first, so keys, defaults and ranges are
 * in place before a value is fetched or stored. Most floats pass through tidy on their way into
 * the store and are narrowed back to float when read. apply changes only the world and write only
 * the store, so a change that must take effect and also be kept needs both calls.
 */
#include "platform/app/PlayerSettings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/audio/AudioSystem.h"
#include "platform/prefs/Settings.h"
#include "platform/world/World.h"

namespace platform {

namespace {
// The shortest decimal that reads back as the same float: the file says -0.85, not
// -0.8500000238418579, and still gives back exactly the value that was set.
double tidy(float v) {
    char buf[32];
    // Nine significant digits tell any two floats apart, so a finite value returns from inside the
    // loop. For -0.85f one digit gives -0.9, another float; two digits give -0.85, which narrows
    // back to the same float and is returned.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        const double d = std::strtod(buf, nullptr);
        if (static_cast<float>(d) == v) return d;
    }
    // Reached by NaN, which never compares equal to itself.
    return v;
}
}  // namespace

bool PlayerSettings::declare(Settings& s) {
    bool added = false;
    // The declare call stands to the left of || in each of these statements: with added first, the
    // short circuit would skip every declaration after the first missing key.
    added = s.declareNumber(kTiltSensitivity, 1.0, TiltCalibration::kMinSensitivity,
                            TiltCalibration::kMaxSensitivity,
                            "how far the helicopter answers a tilt (1: as the game was tuned)") ||
            added;
    added =
        s.declareFlag(kInvertClimb, false, "tilting towards you descends instead of climbing") ||
        added;
    // The default goes through tidy as write's values do, so an untouched record stores the same
    // three numbers that were declared.
    const Vec3 rest = TiltCalibration::kRest;
    added = s.declareNumbers(
                kTiltNeutral, {tidy(rest.x), tidy(rest.y), tidy(rest.z)},
                "the accelerometer reading (x, y, z in g) of the hold that flies straight") ||
            added;
    added =
        s.declareNumber(kEffectsVolume, 1.0, 0.0, 1.0, "volume of the sound effects (0 to 1)") ||
        added;
    added = s.declareNumber(kMusicVolume, 1.0, 0.0, 1.0, "volume of the music (0 to 1)") || added;
    added = s.declareFlag(kControlHints, true,
                          "show the control hints at the start of the first mission") ||
            added;
    added =
        s.declareFlag(kTargetBrackets, true, "bracket the targets in view in a mission") || added;
    added = s.declareFlag(kConvoyClock, true, "show a driving convoy's time to its destination") ||
            added;
    added = s.declareFlag(kFullscreen, false,
                          "start in fullscreen (F11 changes it and it is remembered)") ||
            added;
    added = s.declareFlag(kVsync, true, "wait for the display's refresh before showing a frame") ||
            added;
    added = s.declareNumber(kFrameCap, 0, 0, kMaxFrameCap,
                            "frames a second at most (30, 60; 0 for no limit)") ||
            added;
    added = s.declareNumber(
                kRenderScale, 1.0, kMinRenderScale, 1.0,
                "the 3D view's size per window pixel (0.5 to 1; the interface stays sharp)") ||
            added;
    added = s.declareFlag(kAntiAliasing, false,
                          "smooth edges of the 3D view, where the graphics driver can") ||
            added;
    added =
        s.declare(
            kLanguage, "",
            "the language of the game (en, es, pt-BR, de, fr, ru...); empty for the system's") ||
        added;
    return added;
}

PlayerSettings PlayerSettings::read(Settings& s) {
    // The result is dropped here, so a caller that saves when defaults were added has to call
    // declare itself, before read.
    declare(s);
    PlayerSettings p;
    p.tiltSensitivity = static_cast<float>(s.number(kTiltSensitivity));
    p.invertClimb = s.flag(kInvertClimb);
    const auto n = s.numbers(kTiltNeutral);
    // A list of any other length leaves the record's initial kRest, and the three indexes below
    // stay in range.
    if (n.size() == 3)
        p.tiltNeutral =
            Vec3(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]));
    p.effectsVolume = static_cast<float>(s.number(kEffectsVolume));
    p.musicVolume = static_cast<float>(s.number(kMusicVolume));
    p.controlHints = s.flag(kControlHints);
    p.targetBrackets = s.flag(kTargetBrackets);
    p.convoyClock = s.flag(kConvoyClock);
    p.fullscreen = s.flag(kFullscreen);
    p.vsync = s.flag(kVsync);
    // The store hands back a double; rounding makes 59.6 a cap of 60, where a plain cast would cut
    // it to 59.
    p.frameCap = static_cast<int>(std::lround(s.number(kFrameCap)));
    p.renderScale = static_cast<float>(s.number(kRenderScale));
    p.antiAliasing = s.flag(kAntiAliasing);
    p.language = s.text(kLanguage);
    return p;
}

void PlayerSettings::write(Settings& s) const {
    declare(s);
    s.setNumber(kTiltSensitivity, tidy(tiltSensitivity));
    s.setFlag(kInvertClimb, invertClimb);
    s.setNumbers(kTiltNeutral, {tidy(tiltNeutral.x), tidy(tiltNeutral.y), tidy(tiltNeutral.z)});
    s.setNumber(kEffectsVolume, tidy(effectsVolume));
    s.setNumber(kMusicVolume, tidy(musicVolume));
    s.setFlag(kControlHints, controlHints);
    s.setFlag(kTargetBrackets, targetBrackets);
    s.setFlag(kConvoyClock, convoyClock);
    s.setFlag(kFullscreen, fullscreen);
    s.setFlag(kVsync, vsync);
    s.setNumber(kFrameCap, frameCap);
    s.setNumber(kRenderScale, tidy(renderScale));
    s.setFlag(kAntiAliasing, antiAliasing);
    s.setString(kLanguage, language);
}

DisplayOptions PlayerSettings::display() const {
    DisplayOptions d;
    d.vsync = vsync;
    d.frameCap = frameCap;
    d.renderScale = renderScale;
    // The flag becomes a sample count: 4 when on, 0 when off.
    d.antiAliasSamples = antiAliasing ? kAntiAliasSamples : 0;
    return d;
}

}  // namespace platform

namespace platform {

void PlayerSettings::apply(World& world) const {
    world.input().setTiltCalibration(calibration());
    if (auto* audio = world.service<AudioSystem>()) audio->setVolumes(effectsVolume, musicVolume);
    if (auto* host = world.service<Host>()) host->setDisplay(display());
}

}  // namespace platform
