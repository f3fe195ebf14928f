#pragma once
// Where the renderer draws the 3D view: straight into the window at full size, or (with a
// render scale below 1, or anti-aliasing) into a framebuffer of its own, scale times the
// window's size and multisampled where the driver has it, which end() then resolves and
// stretches over the window. The interface is drawn afterwards, into the window itself,
// so it stays sharp at any scale. Private to platform/render (it holds GL names).
#include "platform/render/GlApiPrivate.h"

namespace platform {

class SceneTarget {
  public:
    SceneTarget() = default;
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;
    ~SceneTarget() { destroy(); }

    /// 0.5 to 1 (clamped); the 3D view's pixels per window pixel along each side.
    void setScale(float s);
    float scale() const { return scale_; }
    /// 0 or 1 for none; more asks for that many samples, as many as the driver has.
    void setSamples(int n) { wantSamples_ = n; }
    /// Samples in use (0 without anti-aliasing).
    int samples() const { return samples_; }

    /// Binds where the 3D view of a window of W x H pixels goes, with its viewport.
    void begin(int W, int H);
    /// Puts the drawn view onto the window (nothing when it was drawn there).
    void end();
    /// The size the 3D view was drawn at by the last begin().
    int width() const { return w_; }
    int height() const { return h_; }

    void destroy();

  private:
    bool direct() const { return scale_ >= 1.f && wantSamples_ <= 1; }
    void build(int w, int h, int samples);

    float scale_ = 1.f;
    int wantSamples_ = 0, samples_ = 0;
    int w_ = 0, h_ = 0, W_ = 0, H_ = 0;
    int builtW_ = 0, builtH_ = 0, builtSamples_ = -1;
    GLuint drawFbo_ = 0, colour_ = 0, depth_ = 0;  // drawn into (multisampled or not)
    GLuint resolveFbo_ = 0, resolved_ = 0;         // a multisampled view, resolved at its size
};

}  // namespace platform
