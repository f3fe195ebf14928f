#pragma once
// One-pole low-pass (and its complement as high-pass): cheap smoothing for noise beds.
#include <cmath>

namespace soundsynth {

class OnePole {
  public:
    OnePole(float cutoffHz, float rate) { setCutoff(cutoffHz, rate); }
    void setCutoff(float cutoffHz, float rate) {
        a_ = 1.0f - std::exp(-2.0f * 3.14159265f * cutoffHz / rate);
    }
    float lowpass(float x) { return y_ += a_ * (x - y_); }
    float highpass(float x) { return x - lowpass(x); }

  private:
    float a_ = 1.0f, y_ = 0.0f;
};

}  // namespace soundsynth
