#pragma once
// The settings a player changes on the settings screen, declared once here with their
// keys, defaults and ranges, read and written as one record. Every default leaves the
// game exactly as it plays without a settings file.
#include <string>

#include "platform/core/Math.h"
#include "platform/input/TiltCalibration.h"

namespace platform {

class Settings;
class World;

struct PlayerSettings {
    static constexpr const char* kTiltSensitivity = "tiltSensitivity";
    static constexpr const char* kInvertClimb = "invertClimb";
    static constexpr const char* kTiltNeutral = "tiltNeutral";
    static constexpr const char* kEffectsVolume = "effectsVolume";
    static constexpr const char* kMusicVolume = "musicVolume";
    static constexpr const char* kControlHints = "controlHints";
    static constexpr const char* kTargetBrackets = "targetBrackets";
    static constexpr const char* kConvoyClock = "convoyClock";

    float tiltSensitivity = 1.f;  ///< [TiltCalibration::kMinSensitivity, kMaxSensitivity]
    bool invertClimb = false;
    Vec3 tiltNeutral = TiltCalibration::kRest;  ///< g
    float effectsVolume = 1.f;  ///< [0, 1]
    float musicVolume = 1.f;    ///< [0, 1]
    bool controlHints = true;
    bool targetBrackets = true;  ///< brackets round the targets in view
    bool convoyClock = true;     ///< a driving convoy's time to its destination

    /// Declares the keys (true when one was missing and got its default; save then).
    static bool declare(Settings& s);
    /// Declares, then reads; a missing or odd value reads as its default.
    static PlayerSettings read(Settings& s);
    /// Into the store, in memory (save() writes).
    void write(Settings& s) const;

    /// Into the game: the tilt calibration of the world's input and the volumes of its
    /// audio (when it has audio).
    void apply(World& world) const;

    TiltCalibration calibration() const { return {tiltNeutral, tiltSensitivity, invertClimb}; }
};

}  // namespace platform
