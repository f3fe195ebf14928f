#pragma once
// Clips by model file, read once and shared by every player of the model.
#include <map>
#include <string>

#include "platform/anim/AnimationClip.h"

namespace platform {

class ClipLibrary {
  public:
    /// Reads every animation of a .glb or .gltf file; null with `error` (naming the file
    /// and the fault) when the file or one of its animations is broken.
    static ClipSetHandle load(const std::string& file, std::string& error);

    /// The clips of a model file, cached; null (one log line per file) when broken.
    ClipSetHandle clips(const std::string& file);

  private:
    std::map<std::string, ClipSetHandle> cache_;
};

}  // namespace platform
