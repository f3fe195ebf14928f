#pragma once
// The one offscreen set-up of the windowed tests: a real window and GL on SDL's offscreen
// video driver when there is no display (Mesa's software rasteriser), no shader cache
// written to the home directory. Call before the window opens.
#include <cstdlib>

namespace testsupport {

inline void useOffscreenVideo() {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

}  // namespace testsupport
