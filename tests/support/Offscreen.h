#pragma once
// The one offscreen set-up of the windowed tests: a real window and GL on SDL's offscreen
// video driver when there is no display (Mesa's software rasteriser), no shader cache
// written to the home directory. Call before the window opens.
#include <cstdlib>
#include <string>

#include "platform/app/DesktopHost.h"

namespace testsupport {

inline void useOffscreenVideo() {
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

/// A window of w x h pixels for a test that draws, on that set-up, without vsync.
inline bool openTestWindow(platform::DesktopHost& host, int w, int h, std::string& error) {
    useOffscreenVideo();
    platform::HostOptions o;
    o.width = w;
    o.height = h;
    o.vsync = false;
    return host.open(o, error);
}

}  // namespace testsupport
