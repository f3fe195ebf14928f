#pragma once
// The settings a player changes on the settings screen, declared once here with their
// keys, defaults and ranges, read and written as one record. Every default leaves the
// game exactly as it plays without a settings file.
#include <string>

#include "platform/app/Host.h"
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
    static constexpr const char* kFullscreen = "fullscreen";
    static constexpr const char* kVsync = "vsync";
    static constexpr const char* kFrameCap = "frameCap";
    static constexpr const char* kRenderScale = "renderScale";
    static constexpr const char* kAntiAliasing = "antiAliasing";
    static constexpr const char* kLanguage = "language";
    static constexpr float kMinRenderScale = 0.5f;
    static constexpr int kMaxFrameCap = 240;
    /// Samples of the anti-aliasing when it is on (fewer where the driver has fewer).
    static constexpr int kAntiAliasSamples = 4;

    float tiltSensitivity = 1.f;  ///< [TiltCalibration::kMinSensitivity, kMaxSensitivity]
    bool invertClimb = false;
    Vec3 tiltNeutral = TiltCalibration::kRest;  ///< g
    float effectsVolume = 1.f;                  ///< [0, 1]
    float musicVolume = 1.f;                    ///< [0, 1]
    bool controlHints = true;
    bool targetBrackets = true;  ///< brackets round the targets in view
    bool convoyClock = true;     ///< a driving convoy's time to its destination
    bool fullscreen = false;     ///< the window at the last end of play (F11 remembers it)
    bool vsync = true;
    int frameCap = 0;         ///< frames a second at most, 0 for no limit
    float renderScale = 1.f;  ///< [kMinRenderScale, 1]: the 3D view's size
    bool antiAliasing = false;
    /// The code of a string table ("de", "pt-BR"), or "" for the language the system asks for.
    std::string language;

    /// Declares the keys (true when one was missing and got its default; save then).
    static bool declare(Settings& s);
    /// Declares, then reads; a missing or odd value reads as its default.
    static PlayerSettings read(Settings& s);
    /// Into the store, in memory (save() writes).
    void write(Settings& s) const;

    /// Into the game: the tilt calibration of the world's input, the volumes of its audio
    /// (when it has audio) and the display settings of its host (fullscreen apart: the app
    /// opens the window with it, and the window remembers its changes).
    void apply(World& world) const;

    TiltCalibration calibration() const { return {tiltNeutral, tiltSensitivity, invertClimb}; }
    DisplayOptions display() const;
};

}  // namespace platform
