/*
 * Keeps an offscreen framebuffer matched to the window size, render scale and sample count, and
 * copies its colour to the window. A frame runs begin(), the 3D drawing, then end(), which reuses
 * the sizes begin() stored. Both test direct(), so scale and samples must not change between them.
 * The GL context must be current for these calls and for the destructor.
 */
#include <algorithm>
#include <cmath>

#include "platform/render/SceneTargetPrivate.h"

namespace platform {

void SceneTarget::setScale(float s) {
    // A NaN would pass through clamp, so any non-finite scale becomes 1.
    scale_ = std::isfinite(s) ? std::clamp(s, 0.5f, 1.f) : 1.f;
}

void SceneTarget::destroy() {
    if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    GLuint rbs[] = {colour_, depth_, resolved_};
    for (GLuint& r : rbs)
        if (r) glDeleteRenderbuffers(1, &r);
    drawFbo_ = resolveFbo_ = colour_ = depth_ = resolved_ = 0;
    builtW_ = builtH_ = 0;
    builtSamples_ = -1;
}

void SceneTarget::build(int w, int h, int samples) {
    destroy();
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    // Zero samples gives ordinary single-sample storage; colour and depth must share one count for
    // the framebuffer to be complete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &drawFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // A multisampled view is resolved at its own size before it is stretched: a resolve
    // cannot scale.
    if (samples > 0 && (w != W_ || h != H_)) {
        glGenRenderbuffers(1, &resolved_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolved_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolved_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    builtW_ = w;
    builtH_ = h;
    builtSamples_ = samples;
}

void SceneTarget::begin(int W, int H) {
    W_ = W;
    H_ = H;
    if (direct()) {
        w_ = W;
        h_ = H;
        samples_ = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, W, H);
        return;
    }
    // 1281 pixels at 0.75 round to 961; a window side of 0 still gets a 1-pixel buffer.
    w_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(W) * scale_)));
    h_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(H) * scale_)));
    int samples = 0;
    if (wantSamples_ > 1) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        samples = most > 1 ? std::min(wantSamples_, static_cast<int>(most)) : 0;
    }
    // Checked apart from size and samples: an 800-wide 4-sample view at scale 1, then a 1600-wide
    // window at 0.5, stays 800 wide but now needs the resolve buffer.
    const bool resolve = samples > 0 && (w_ != W || h_ != H);
    if (w_ != builtW_ || h_ != builtH_ || samples != builtSamples_ || resolve != (resolveFbo_ != 0))
        build(w_, h_, samples);
    samples_ = samples;
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glViewport(0, 0, w_, h_);
}

void SceneTarget::end() {
    if (direct() || !drawFbo_) return;
    GLuint from = drawFbo_;
    if (resolveFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, w_, h_, 0, 0, w_, h_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        from = resolveFbo_;
    }
    // A multisampled view at window size has no resolve buffer, so this blit resolves it directly,
    // between rectangles of equal size.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Stretched smoothly: the view is softer, never blocky.
    glBlitFramebuffer(0, 0, w_, h_, 0, 0, W_, H_, GL_COLOR_BUFFER_BIT,
                      w_ == W_ ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, W_, H_);
}

}  // namespace platform
