#pragma once
// The clip player: plays the clips of a model by name on the objects the model expanded
// into (the descendants named after its nodes), with cross-fades.
//
// Scene fields:
//   "model": "Soldier", "defaultClip": "Walk", "playAutomatically": true,
//   "loop": true,                         // wrap of clips not listed below: loop, else once
//   "wrapModes": ["Die_knocked_backward=clamp", "Fire_standing=loop", "Wave=once"]
#include <map>
#include <string>
#include <vector>

#include "platform/anim/AnimatedComponent.h"

namespace platform {

class ClipPlayer final : public AnimatedComponent {
    CORVANE_COMPONENT(ClipPlayer)
  public:
    std::string defaultClip;
    bool playAutomatically = true;  ///< the default clip starts when the player goes live
    bool loop = true;
    std::vector<std::string> wrapModes;

    void describe(Fields& f) override;

    /// Plays the clip at full weight and stops the others; a clip that plays already goes
    /// on where it is. Without a name: the default clip. False when there is no such clip.
    bool play(const std::string& name = {});
    /// Fades the clip in and every other one out over `seconds`.
    bool crossFade(const std::string& name, float seconds = 0.3f);
    void stop();
    void stop(const std::string& name);
    bool isPlaying(const std::string& name) const { return mixer_.isPlaying(name); }
    bool isPlaying() const { return mixer_.isPlaying(); }
    float weight(const std::string& name) const { return mixer_.weight(name); }
    float time(const std::string& name) const { return mixer_.time(name); }

    void setWrapMode(const std::string& name, WrapMode mode);
    WrapMode wrapMode(const std::string& name);

    void animate(float dt) override;
    void onEnable() override;

  private:
    const std::string& nameOr(const std::string& name) const {
        return name.empty() ? defaultClip : name;
    }
    bool known(const std::string& name);
    std::map<std::string, WrapMode> wraps_;
    size_t parsedWraps_ = 0;  // entries of wrapModes read into wraps_
    bool autoPending_ = false;
};

}  // namespace platform
