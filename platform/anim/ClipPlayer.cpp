/*
 * Plays named clips of a model on request and works out each clip's wrap mode from the component's
 * fields. Play and cross-fade calls check that the clip exists, then hand it to the mixer with its
 * mode. A default clip that could not start on enabling stays pending and is tried once more at
 * the next animation step, before the mixer advances.
 */
#include "platform/anim/ClipPlayer.h"

#include "platform/world/Fields.h"

namespace platform {

void ClipPlayer::describe(Fields& f) {
    f("model", model);
    f("defaultClip", defaultClip);
    f("playAutomatically", playAutomatically);
    f("loop", loop);
    f("wrapModes", wrapModes);
}

// An explicit entry wins over the loop flag, and a later entry for the same clip replaces an
// earlier one. parsedWraps_ counts the entries read, so none is parsed or reported twice. Names
// are not trimmed: write "Walk=loop", without spaces.
WrapMode ClipPlayer::wrapMode(const std::string& name) {
    // Entries are read when first needed, after the scene has set the field.
    for (; parsedWraps_ < wrapModes.size(); ++parsedWraps_) {
        const std::string& e = wrapModes[parsedWraps_];
        const size_t eq = e.find('=');
        const std::string clip = e.substr(0, eq),
                          mode = eq == std::string::npos ? "" : e.substr(eq + 1);
        if (mode == "loop")
            wraps_[clip] = WrapMode::Loop;
        else if (mode == "once")
            wraps_[clip] = WrapMode::Once;
        else if (mode == "clamp")
            wraps_[clip] = WrapMode::Clamp;
        else
            reportMissing("wrapModes entry \"" + e + "\" is not \"Clip=loop|once|clamp\"");
    }
    auto it = wraps_.find(name);
    if (it != wraps_.end()) return it->second;
    return loop ? WrapMode::Loop : WrapMode::Once;
}

void ClipPlayer::setWrapMode(const std::string& name, WrapMode mode) {
    wrapMode(name);  // reads the field first so that it does not override this later
    wraps_[name] = mode;
}

bool ClipPlayer::known(const std::string& name) {
    if (!clips()) return false;
    if (mixer_.find(name)) return true;
    reportMissing("no clip \"" + name + "\" in model \"" + model.path + "\"");
    return false;
}

bool ClipPlayer::play(const std::string& name) {
    const std::string& n = nameOr(name);
    if (!known(n)) return false;
    // Cleared after the check, so a failed request leaves a pending default start in place.
    autoPending_ = false;
    return mixer_.play(n, wrapMode(n), object());
}

bool ClipPlayer::crossFade(const std::string& name, float seconds) {
    const std::string& n = nameOr(name);
    if (!known(n)) return false;
    autoPending_ = false;
    return mixer_.crossFade(n, seconds, wrapMode(n), object());
}

void ClipPlayer::stop() {
    autoPending_ = false;
    mixer_.stop();
}

void ClipPlayer::stop(const std::string& name) {
    mixer_.stop(nameOr(name));
}

void ClipPlayer::onEnable() {
    AnimatedComponent::onEnable();
    if (playAutomatically && !defaultClip.empty()) autoPending_ = !play();
}

void ClipPlayer::animate(float dt) {
    // The system may have come after the player went live: start the default clip late.
    if (autoPending_) {
        // Cleared first, so a failing start is not repeated every step.
        autoPending_ = false;
        play();
    }
    mixer_.update(dt);
}

}  // namespace platform
