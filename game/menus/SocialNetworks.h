#pragma once
// Hands the share text to the system's share function. On a phone that is the share
// sheet behind the platform bridge; on the desktop the platform copies the text to the
// clipboard and says so in a short note.
#include <string>

#include "platform/world/FieldList.h"

namespace platform {
class SceneManager;
}  // namespace platform

class SocialNetworks {
  public:
    /// The share interface this share went through (found anew on every share).
    inline static platform::SceneManager* pluginClass = nullptr;
    /// The text handed to it on the last share (replaced on every share).
    inline static std::string jObject;

    /// Shares "title\nurl". Does nothing (one log line) when no share interface is there.
    static void ShareURL(const std::string& title, const std::string& url);

    /// The share interface of the running app; the game sets it for every scene.
    static void Install(platform::SceneManager* shareInterface) { bridge_ = shareInterface; }
    CORVANE_STATICS(SocialNetworks, jObject)

  private:
    inline static platform::SceneManager* bridge_ = nullptr;
};
