/*
 * Holds the clip as a row of samples that starts silent and is mixed by addition. The loop flag
 * decides whether writes past the ends wrap or are dropped, and whether fades apply. Conversion to
 * PCM leaves the float samples unchanged.
 */
#include "soundsynth/SoundBuffer.h"

#include <algorithm>
#include <cmath>

namespace soundsynth {

SoundBuffer::SoundBuffer(double seconds, bool loop)
    : samples_(static_cast<size_t>(std::max(1.0, std::round(seconds * kSampleRate))), 0.0f),
      loop_(loop) {}

void SoundBuffer::add(long long i, float v) {
    const long long n = static_cast<long long>(samples_.size());
    if (loop_) {
        // In C++ the remainder keeps the sign of i, so -1 stays -1 and needs n added to reach the
        // last sample.
        i %= n;
        if (i < 0) i += n;
    } else if (i < 0 || i >= n) {
        return;
    }
    samples_[static_cast<size_t>(i)] += v;
}

void SoundBuffer::fadeEdges(double inSeconds, double outSeconds) {
    if (loop_) return;
    const size_t n = samples_.size();
    const size_t in = std::min(n, static_cast<size_t>(inSeconds * kSampleRate));
    const size_t out = std::min(n, static_cast<size_t>(outSeconds * kSampleRate));
    // Both ramps start at 0, which makes the outermost samples exactly silent.
    for (size_t i = 0; i < in; ++i) samples_[i] *= float(i) / float(in);
    for (size_t i = 0; i < out; ++i) samples_[n - 1 - i] *= float(i) / float(out);
}

void SoundBuffer::normalize(float peak) {
    float m = 0.0f;
    for (float s : samples_) m = std::max(m, std::fabs(s));
    // A silent clip has no peak to divide by and stays as it is.
    if (m <= 0.0f) return;
    const float g = peak / m;
    for (float& s : samples_) s *= g;
}

std::vector<int16_t> SoundBuffer::toPcm() const {
    std::vector<int16_t> pcm(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) {
        const float v = std::clamp(samples_[i], -1.0f, 1.0f) * 32767.0f;
        pcm[i] = static_cast<int16_t>(std::lround(v));
    }
    return pcm;
}

}  // namespace soundsynth
