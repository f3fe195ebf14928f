// The window sizes every screen is checked at: a 16:9 desktop at two sizes, a 20:9 and a
// 21:9 phone in landscape, and a 4:3 tablet. The size table and the languages' fit check
// read the same list.
#pragma once

namespace screensizes {

struct Size {
    const char* name;
    int w, h;
};
inline const Size kSizes[] = {{"1280x720", 1280, 720},
                              {"1920x1080", 1920, 1080},
                              {"2400x1080", 2400, 1080},
                              {"2560x1080", 2560, 1080},
                              {"1024x768", 1024, 768}};

}  // namespace screensizes
