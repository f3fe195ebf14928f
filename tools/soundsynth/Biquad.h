/*
 * Filters a signal one sample at a time from the last two inputs and outputs. Either tuning method
 * works out coefficients and passes them through set to process. Tuning leaves the history alone,
 * so it may happen between samples without a restart. Before any tuning the defaults pass the
 * input through unchanged.
 */
#pragma once
// Second-order filter (the usual cookbook band-pass and low-pass); retunable per sample
// so that sweeps (whooshes, fly-bys) stay smooth.
#include <cmath>

namespace soundsynth {

class Biquad {
  public:
    void bandpass(float hz, float q, float rate) {
        const float w = 2.0f * 3.14159265f * hz / rate, alpha = std::sin(w) / (2.0f * q);
        set(alpha, 0.0f, -alpha, 1.0f + alpha, -2.0f * std::cos(w), 1.0f - alpha);
    }
    void lowpass(float hz, float q, float rate) {
        const float w = 2.0f * 3.14159265f * hz / rate, alpha = std::sin(w) / (2.0f * q);
        const float c = std::cos(w);
        set((1.0f - c) / 2.0f, 1.0f - c, (1.0f - c) / 2.0f, 1.0f + alpha, -2.0f * c, 1.0f - alpha);
    }
    float process(float x) {
        const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

  private:
    // Dividing by a0 here lets process leave that term out.
    void set(float b0, float b1, float b2, float a0, float a1, float a2) {
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = a1 / a0;
        a2_ = a2 / a0;
    }
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace soundsynth
