#pragma once
// The GL entry points the renderer calls: libepoxy's loader on the desktop, the
// browser's WebGL 2 (OpenGL ES 3.0) directly in the wasm build, where no loader exists
// and none is needed. The renderer keeps to the ES 3.0 subset, so both compile the same
// calls; only the shader header differs (glIsDesktop).
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
namespace platform::gl {
inline bool glIsDesktop() {
    return false;
}
}  // namespace platform::gl
#else
#include <epoxy/gl.h>
namespace platform::gl {
inline bool glIsDesktop() {
    return epoxy_is_desktop_gl();
}
}  // namespace platform::gl
#endif
