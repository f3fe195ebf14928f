#pragma once

namespace platform {

/// The screen size the game sees, in pixels (the window's drawable size, or --window).
struct Screen {
    int width = 1280;
    int height = 720;
};

}  // namespace platform
