#pragma once

namespace platform {

/// The screen the game sees: its size in pixels (the window's drawable size, or --window),
/// the strips at its edges that a notch or a rounded corner may hide, and how big a pixel is
/// where the device tells. ScreenLayout turns these into places for the GUI.
struct Screen {
    int width = 1280;
    int height = 720;
    /// Pixels at each edge outside the safe area (a phone browser's env(safe-area-inset-*));
    /// 0 on the desktop.
    float safeLeft = 0.f, safeTop = 0.f, safeRight = 0.f, safeBottom = 0.f;
    /// Screen pixels in a millimetre, where the device tells; 0 when it does not.
    float pixelsPerMm = 0.f;
    /// Screen pixels in a CSS pixel in the browser (its devicePixelRatio); 0 elsewhere.
    float cssPixel = 0.f;
};

}  // namespace platform
