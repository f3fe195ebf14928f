#pragma once
// A clip being synthesised, in float samples at one rate. A loop buffer is circular:
// whatever is written past its end wraps to its start, so tails of notes and pulses
// continue across the join and the loop is seamless by construction.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundsynth {

constexpr int kSampleRate = 44100;

class SoundBuffer {
  public:
    SoundBuffer(double seconds, bool loop);
    size_t size() const { return samples_.size(); }
    bool loop() const { return loop_; }
    double seconds() const { return double(size()) / kSampleRate; }
    /// Adds v at sample i: wraps on a loop, dropped past the end of a one-shot.
    void add(long long i, float v);
    /// Adds v at time t seconds.
    void addAt(double t, float v) { add(static_cast<long long>(t * kSampleRate), v); }
    float at(size_t i) const { return samples_[i]; }
    float& operator[](size_t i) { return samples_[i]; }

    /// Short linear fades at both ends of a one-shot so that it starts and stops at
    /// silence (a loop keeps its join untouched).
    void fadeEdges(double inSeconds, double outSeconds);
    /// Scales so that the largest magnitude is `peak` (of full scale).
    void normalize(float peak);
    /// 16-bit PCM, rounded and clamped.
    std::vector<int16_t> toPcm() const;

  private:
    std::vector<float> samples_;
    bool loop_;
};

}  // namespace soundsynth
