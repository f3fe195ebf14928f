// The game's sounds. Every clip is built from noise, sines and filters; loops are rendered
// into circular buffers (and their filters run twice round), so each loop joins itself.
#include <algorithm>
#include <cmath>
#include <vector>

#include "soundsynth/Biquad.h"
#include "soundsynth/Noise.h"
#include "soundsynth/OnePole.h"
#include "soundsynth/Recipe.h"

namespace soundsynth {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kRate = float(kSampleRate);
constexpr float kPeak = 0.891f;  // -1 dBFS: loud, never clipped

// Rounds to the nearest sample rather than down, so a product that lands a hair low in binary
// still hits its sample: 0.14 s gives 6174.
long long sampleAt(double t) {
    return std::llround(t * kSampleRate);
}

/// Attack then exponential decay; 0 before the start.
float envelope(double t, double attack, double decay) {
    if (t < 0) return 0.0f;
    // A zero attack never reaches this division, because t is not negative here and so cannot be
    // below it.
    if (t < attack) return float(t / attack);
    // Starts from 1 at the end of the attack and is down to about 0.37 one decay later.
    return float(std::exp(-(t - attack) / decay));
}

/// A frequency the loop length holds a whole number of periods of.
double loopFrequency(double hz, double loopSeconds) {
    // Rounds to whole periods, with at least one. Over a 2 s loop 7.2 Hz would make 14.4 periods,
    // so it becomes 14 periods, or 7 Hz, and the wave meets itself at the join.
    return std::max(1.0, std::round(hz * loopSeconds)) / loopSeconds;
}

/// A sine whose pitch glides exponentially from f0 to f1: booms, kicks, thumps.
void thump(SoundBuffer& b, double t0, double f0, double f1, double decay, float amp) {
    // The phase is summed step by step because the pitch changes; sin(2 * pi * f * t) with a
    // moving f would give the wrong pitch.
    double phase = 0;
    // After seven decays the envelope is near a thousandth, so stopping there is not heard as a
    // cut.
    const long long start = sampleAt(t0), n = sampleAt(decay * 7);
    for (long long i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        // The pitch falls with half the time constant of the level, so after one decay it has
        // covered about 86% of the way to f1 while the tone still sounds.
        const double f = f1 + (f0 - f1) * std::exp(-t / (decay * 0.5));
        phase += 2 * kPi * f / kSampleRate;
        b.add(start + i, amp * envelope(t, 0.002, decay) * float(std::sin(phase)));
    }
}

/// Noise through a band-pass whose centre glides from f0 to f1 over the burst.
void whoosh(SoundBuffer& b, Noise& noise, double t0, double length, float f0, float f1, float q,
            double attack, double decay, float amp) {
    // A fresh filter per burst, so nothing rings over from an earlier one.
    Biquad bp;
    const long long start = sampleAt(t0), n = sampleAt(length);
    for (long long i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        // Glides by equal ratios in equal times, as pitch is heard: from 3400 to 700 Hz the
        // halfway point is about 1543 Hz, not 2050. Both ends must be above zero.
        const float f = f0 * std::pow(f1 / f0, float(t / length));
        bp.bandpass(f, q, kRate);
        b.add(start + i, amp * envelope(t, attack, decay) * bp.process(noise.next()));
    }
}

/// Noise through a low-pass whose cutoff falls from c0 to c1: the body of a blast.
void rumble(SoundBuffer& b, Noise& noise, double t0, double length, float c0, float c1,
            double attack, double decay, float amp) {
    Biquad lp;
    const long long start = sampleAt(t0), n = sampleAt(length);
    for (long long i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        // Same ratio glide as in whoosh. The Q of 0.8 leaves hardly any peak at the cutoff, so the
        // fall is heard as dulling and not as a whistle.
        lp.lowpass(c0 * std::pow(c1 / c0, float(t / length)), 0.8f, kRate);
        b.add(start + i, amp * envelope(t, attack, decay) * lp.process(noise.next()));
    }
}

/// A short bright tick: the crack of a shot, a spark of debris.
void crack(SoundBuffer& b, Noise& noise, double t0, float hz, double decay, float amp) {
    Biquad bp;
    bp.bandpass(hz, 0.9f, kRate);
    // Six decays leave about 0.25% of the level. The centre is fixed, so the filter is tuned once,
    // before the loop.
    const long long start = sampleAt(t0), n = sampleAt(decay * 6);
    for (long long i = 0; i < n; ++i)
        b.add(start + i,
              amp * envelope(double(i) / kSampleRate, 0.0005, decay) * bp.process(noise.next()));
}

/// Runs a filter over the same noise twice round a loop and keeps the second lap, so the
/// filter's memory at the end of the loop matches its start.
template <typename Filter>
std::vector<float> circularNoise(size_t n, uint32_t seed, Filter filter) {
    // The callers' lambdas capture their filters by reference, so the filter state carries on from
    // the first lap into the second.
    Noise noise(seed);
    std::vector<float> x(n), y(n);
    // The noise is stored first because both laps must read identical input; drawing it afresh
    // would break the match at the join.
    for (float& v : x) v = noise.next();
    // The second lap overwrites the first in y. The index is handed to the filter too, so one that
    // retunes by position goes through the same settings on both laps.
    for (int lap = 0; lap < 2; ++lap)
        for (size_t i = 0; i < n; ++i) y[i] = filter(x[i], i);
    return y;
}

// Last step for one-shots. The fades come before normalize so that the peak is measured on what is
// left after them. Loops call normalize alone, since a fade would put a dip at the join.
SoundBuffer finish(SoundBuffer b) {
    b.fadeEdges(0.001, 0.02);
    b.normalize(kPeak);
    return b;
}

// ---- rotors, engines, ambience (loops) ----

SoundBuffer rotorLoop(double bladeHz, float slapHz, double whineHz, uint32_t seed, float body) {
    const double length = 2.0;
    SoundBuffer b(length, true);
    Noise noise(seed);
    // A whole number of slaps must fit the loop: 17.5 Hz over 2 s gives 35, and 22 Hz gives 44.
    const int slaps = int(std::round(bladeHz * length));
    for (int k = 0; k < slaps; ++k) {
        // Dividing the loop by the rounded count makes the gap from the last slap to the first the
        // same as the others. Tails past the end wrap to the start.
        const double t0 = k * length / slaps;
        const float accent = (k % 2 == 0) ? 1.0f : 0.8f;
        // The centre drops across slapHz during the slap: for 420 Hz it goes from 546 to 336 Hz.
        whoosh(b, noise, t0, 0.09, slapHz * 1.3f, slapHz * 0.8f, 1.2f, 0.004, 0.022, 0.9f * accent);
        thump(b, t0, 95.0, 62.0, 0.035, body * accent);
    }
    // Must outlive the circularNoise call below, which reaches it by reference.
    OnePole lp(220.0f, kRate);
    const auto bed =
        circularNoise(b.size(), seed + 1, [&](float x, size_t) { return lp.lowpass(x); });
    // The overtone at twice this frequency also fits the loop, as twice a whole number of periods
    // is whole.
    const double whine = loopFrequency(whineHz, length);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kSampleRate;
        // Added on top of the slaps already in the buffer. The bed gets a gain above 1 because a
        // 220 Hz low-pass takes away most of the level of white noise.
        b[i] += 1.6f * bed[i] + 0.035f * float(std::sin(2 * kPi * whine * t)) +
                0.015f * float(std::sin(2 * kPi * whine * 2 * t));
    }
    // The layers may sum to more than full scale, so scaling waits until the mix is complete.
    b.normalize(kPeak);
    return b;
}

// Mixes 26 firings a second with two noise layers, a track rattle that comes in pulses and a
// steady low growl. Separate seeds keep the layers from sharing a pattern.
SoundBuffer tankEngineLoop() {
    const double length = 2.0;
    SoundBuffer b(length, true);
    Noise noise(41);
    const int firings = 52;  // a diesel idling a little above tick-over
    for (int k = 0; k < firings; ++k) {
        const double t0 = k * length / firings;
        // Every fourth firing is stronger. As 52 divides by 4, the accent keeps its rhythm across
        // the join; a new count should too.
        thump(b, t0, 70.0, 45.0, 0.03, (k % 4 == 0) ? 0.9f : 0.65f);
        crack(b, noise, t0, 700.0f, 0.006, 0.15f);
    }
    Biquad rattle;
    rattle.bandpass(2600.0f, 1.5f, kRate);
    const auto tracks =
        circularNoise(b.size(), 42, [&](float x, size_t) { return rattle.process(x); });
    OnePole lp(160.0f, kRate);
    const auto growl = circularNoise(b.size(), 43, [&](float x, size_t) { return lp.lowpass(x); });
    // Seven clanks a second make 14 in the loop, so the pulse train closes on itself.
    const double clank = loopFrequency(7.0, length);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kSampleRate;
        // The eighth power turns a sine into narrow pulses: 1 at its top, but only about 0.004 at
        // its midpoint, so the rattle is nearly silent between clanks.
        const float link = float(std::pow(0.5 + 0.5 * std::sin(2 * kPi * clank * t), 8.0));
        b[i] += 0.25f * link * tracks[i] + 1.4f * growl[i];
    }
    b.normalize(kPeak);
    return b;
}

// Two noise layers, a low rush and a whistle, are shaped by slow sines. Each sine makes a whole
// number of turns in the 6 s, which is what lets the loop close.
SoundBuffer windLoop() {
    const double length = 6.0;
    SoundBuffer b(length, true);
    const size_t n = b.size();
    OnePole lp(380.0f, kRate);
    const auto low = circularNoise(n, 51, [&](float x, size_t) { return lp.lowpass(x); });
    Biquad whistle;
    const auto high = circularNoise(n, 52, [&](float x, size_t i) {
        const double t = double(i) / kSampleRate;
        // The whistle's centre swings between 500 and 1020 Hz, twice per loop. It depends only on
        // the index, so both laps are tuned alike.
        whistle.bandpass(float(760 + 260 * std::sin(2 * kPi * 2 * t / length)), 3.0f, kRate);
        return whistle.process(x);
    });
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        // Stays between 0.24 and 1, so the wind never dies out or flips sign. The faster sine
        // makes three turns and keeps the gusts uneven.
        const float gust = float(0.62 + 0.28 * std::sin(2 * kPi * t / length) +
                                 0.1 * std::sin(2 * kPi * 3 * t / length + 1.3));
        // Runs at the rate of the whistle's sweep but 0.4 radians ahead, so the howl is loudest
        // about 0.19 s before its pitch tops out.
        const float howl = float(0.5 + 0.5 * std::sin(2 * kPi * 2 * t / length + 0.4));
        b[i] = gust * (3.0f * low[i] + 0.35f * howl * high[i]);
    }
    b.normalize(kPeak);
    return b;
}

// ---- weapons ----

SoundBuffer gunBurst() {
    SoundBuffer b(0.45, false);
    Noise noise(11);
    // The gun restarts this clip every 0.1 s, so the first shots carry it.
    for (int k = 0; k < 4; ++k) {
        // Shots start at 0, 0.055, 0.11 and 0.165 s; the longest tail, the last thump, ends at
        // 0.375 s, inside the clip.
        const double t0 = k * 0.055;
        // Later shots weaken in steps of 0.12: 1, 0.88, 0.76, 0.64.
        const float a = 1.0f - 0.12f * float(k);
        crack(b, noise, t0, 3200.0f, 0.006, 1.2f * a);
        thump(b, t0, 160.0, 70.0, 0.03, 0.8f * a);
        whoosh(b, noise, t0, 0.12, 1400.0f, 700.0f, 0.9f, 0.001, 0.035, 0.7f * a);
    }
    return finish(b);
}

// Three layers start together: a 4 ms crack, a short thump and a falling whoosh whose longer decay
// forms the tail. Only their relative levels matter, since finish rescales the sum.
SoundBuffer rifleShot() {
    SoundBuffer b(0.6, false);
    Noise noise(12);
    crack(b, noise, 0.0, 4200.0f, 0.004, 1.4f);
    thump(b, 0.0, 220.0, 90.0, 0.025, 0.5f);
    whoosh(b, noise, 0.0, 0.5, 2200.0f, 600.0f, 0.8f, 0.001, 0.09, 0.5f);
    return finish(b);
}

SoundBuffer rocketLaunch() {
    SoundBuffer b(1.5, false);
    // The layers draw from one generator in turn, so reordering them or changing the length of one
    // changes the noise in those after it. The same holds for the other clips that share a Noise.
    Noise noise(13);
    thump(b, 0.0, 120.0, 55.0, 0.06, 0.8f);
    whoosh(b, noise, 0.0, 1.5, 3400.0f, 700.0f, 0.7f, 0.03, 0.45, 1.0f);
    rumble(b, noise, 0.0, 1.5, 900.0f, 300.0f, 0.02, 0.35, 0.6f);
    for (int k = 0; k < 30; ++k)
        crack(b, noise, noise.range(0.02f, 0.8f), noise.range(1500.0f, 4000.0f), 0.003, 0.25f);
    return finish(b);
}

SoundBuffer missileLaunch() {
    SoundBuffer b(0.9, false);
    Noise noise(14);
    // With a decay of 0.12 s this thump runs 0.84 s, nearly the whole clip; a longer decay would
    // be cut off by the end of the buffer.
    thump(b, 0.0, 80.0, 40.0, 0.12, 1.0f);
    whoosh(b, noise, 0.0, 0.8, 5000.0f, 2500.0f, 0.6f, 0.005, 0.18, 0.6f);
    crack(b, noise, 0.0, 1800.0f, 0.01, 0.4f);
    return finish(b);
}

SoundBuffer missileIgnition() {
    SoundBuffer b(2.2, false);
    Noise noise(15);
    crack(b, noise, 0.0, 2500.0f, 0.008, 1.0f);
    thump(b, 0.0, 140.0, 60.0, 0.05, 0.5f);
    // Here the centre rises, from 600 to 2800 Hz, so the burst seems to gather power while the
    // rumble below it darkens.
    whoosh(b, noise, 0.0, 2.2, 600.0f, 2800.0f, 0.6f, 0.06, 0.9, 0.9f);
    rumble(b, noise, 0.0, 2.2, 1400.0f, 500.0f, 0.04, 0.7, 0.8f);
    return finish(b);
}

SoundBuffer enemyMissileLaunch() {
    SoundBuffer b(1.7, false);
    Noise noise(16);
    thump(b, 0.0, 90.0, 45.0, 0.08, 0.9f);
    // Starts and ends lower than the whoosh of rocketLaunch and fades more slowly, which makes a
    // darker, longer launch.
    whoosh(b, noise, 0.0, 1.7, 1800.0f, 380.0f, 0.8f, 0.04, 0.55, 1.0f);
    rumble(b, noise, 0.0, 1.7, 600.0f, 200.0f, 0.03, 0.5, 0.7f);
    return finish(b);
}

// Shared by the three blast sizes. c0 and c1 are the rumble's cutoffs, sub0 and sub1 the thump's
// pitches, and debris the number of late cracks. The thump gets half the decay, so the noise
// outlasts the boom.
SoundBuffer explosion(double length, double decay, float c0, float c1, double sub0, double sub1,
                      float subAmp, int debris, uint32_t seed) {
    SoundBuffer b(length, false);
    Noise noise(seed);
    thump(b, 0.0, sub0, sub1, decay * 0.5, subAmp);
    crack(b, noise, 0.0, 2000.0f, 0.012, 0.8f);
    rumble(b, noise, 0.0, length, c0, c1, 0.004, decay, 1.0f);
    for (int k = 0; k < debris; ++k) {
        // Debris falls within the first 60% of the clip, up to 0.78 s for a length of 1.3, which
        // leaves the tail to the rumble.
        const double t = noise.range(0.03f, float(length * 0.6));
        // Later pieces are quieter: with a decay of 0.22, one at 0.33 s gets 0.35 * 0.37, about
        // 0.13.
        crack(b, noise, t, noise.range(900.0f, 3500.0f), 0.004,
              0.35f * float(std::exp(-t / (decay * 1.5))));
    }
    return finish(b);
}

SoundBuffer jetFlyby() {
    const double length = 4.5, closest = 2.2;
    SoundBuffer b(length, false);
    Noise noise(21);
    Biquad roar, scream;
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kSampleRate, u = (t - closest) / 0.55;
        // Closeness peaks at 1 when t is 2.2 s and is one half 0.55 s to either side. It sets both
        // the level and how bright the roar is.
        const float near = float(1.0 / (1.0 + u * u));
        // The pitch factor slides from about 1.22 to 0.78 and passes 1 at the closest point, like
        // the drop heard as a jet goes by.
        const float doppler = float(1.0 - 0.22 * std::tanh((t - closest) / 0.35));
        roar.lowpass(300.0f + 2600.0f * near, 0.7f, kRate);
        scream.bandpass(2200.0f * doppler, 4.0f, kRate);
        // Summed for the same reason as in thump: the pitch moves while the tone sounds.
        phase += 2 * kPi * 1250.0 * doppler / kSampleRate;
        // One noise value feeds both filters, so roar and scream are two views of the same source.
        const float n = noise.next();
        b[i] = near *
               (1.0f * roar.process(n) + 0.5f * scream.process(n) + 0.05f * float(std::sin(phase)));
    }
    // Closeness is still about 0.06 at the start and 0.05 at the end, so this clip needs longer
    // fades than finish gives.
    b.fadeEdges(0.3, 0.5);
    b.normalize(kPeak);
    return b;
}

// ---- interface ----

SoundBuffer menuClick() {
    SoundBuffer b(0.07, false);
    Noise noise(31);
    crack(b, noise, 0.0, 3500.0f, 0.0015, 0.6f);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kSampleRate;
        // Two tones under one 8 ms decay give the click its pitch; they are added over the crack
        // already in the buffer.
        b[i] += envelope(t, 0.0008, 0.008) *
                float(0.8 * std::sin(2 * kPi * 1900 * t) + 0.5 * std::sin(2 * kPi * 640 * t));
    }
    return finish(b);
}

SoundBuffer typingBlip() {
    SoundBuffer b(0.08, false);
    OnePole soften(5000.0f, kRate);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kSampleRate;
        // The sign of the sine gives a square wave, whose strong upper harmonics the 5 kHz
        // low-pass then softens.
        const float square = std::sin(2 * kPi * 1480 * t) >= 0 ? 1.0f : -1.0f;
        b[i] = envelope(t, 0.001, 0.018) * soften.lowpass(square);
    }
    return finish(b);
}

SoundBuffer targetLocked() {
    SoundBuffer b(0.62, false);
    // Two equal beeps with 50 ms of silence after each, then a longer one a fourth higher (1760 /
    // 1320 = 4 / 3).
    const double starts[] = {0.0, 0.13, 0.26}, tones[] = {1320.0, 1320.0, 1760.0},
                 lengths[] = {0.08, 0.08, 0.26};
    for (int k = 0; k < 3; ++k) {
        const long long s = sampleAt(starts[k]), n = sampleAt(lengths[k]);
        for (long long i = 0; i < n; ++i) {
            const double t = double(i) / kSampleRate;
            // The smallest of three ramps wins: a 4 ms rise, a flat 1 and a 15 ms fall. Starting
            // and ending near zero avoids clicks.
            const float gate = float(std::min({1.0, t / 0.004, (lengths[k] - t) / 0.015}));
            b.add(s + i, gate * float(std::sin(2 * kPi * tones[k] * t) +
                                      0.25 * std::sin(2 * kPi * tones[k] * 3 * t)));
        }
    }
    return finish(b);
}

/// The incoming-missile warning: two short high beeps in every half second, loud and
/// bright enough to cut through the rotor and the music.
SoundBuffer missileWarningLoop() {
    const double length = 0.5, beep = 0.14;
    SoundBuffer b(length, true);
    const double hz = loopFrequency(1250.0, length);
    for (double start : {0.0, 0.25}) {
        const long long s = sampleAt(start), n = sampleAt(beep);
        for (long long i = 0; i < n; ++i) {
            // The tone is timed from the loop's start and the gate from the beep's, so both beeps
            // are windows onto one continuous wave.
            const double t = double(i) / kSampleRate, at = start + t;
            const float gate = float(std::min({1.0, t / 0.004, (beep - t) / 0.01}));
            b.add(s + i, gate * float(std::sin(2 * kPi * hz * at) +
                                      0.3 * std::sin(2 * kPi * hz * 3 * at)));
        }
    }
    b.normalize(kPeak);
    return b;
}

// ---- music ----

double midiHz(int note) {
    // Note 69 is 440 Hz and 12 notes double the pitch, so note 57 is 220 Hz.
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

/// A plucked or struck tone: a few harmonics, upper ones dying first.
void pluck(SoundBuffer& b, double t0, int note, double decay, float amp, int harmonics) {
    const double f = midiHz(note);
    const long long s = sampleAt(t0), n = sampleAt(decay * 6);
    for (long long i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        double v = 0;
        // Harmonic h starts at 1/h of the level and, with the common decay below, dies at (1 +
        // 0.8h) / decay: 1.8 for the first, 4.2 for the fourth.
        for (int h = 1; h <= harmonics; ++h)
            v += std::sin(2 * kPi * f * h * t) / h * std::exp(-t * h * 0.8 / decay);
        b.add(s + i, amp * float(std::min(1.0, t / 0.003) * std::exp(-t / decay) * v));
    }
}

/// A soft sustained chord tone with slow attack and release.
void pad(SoundBuffer& b, double t0, int note, double length, float amp) {
    const double f = midiHz(note);
    const double release = 0.6;
    const long long s = sampleAt(t0), n = sampleAt(length + release);
    for (long long i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        // Rises over 0.35 s, holds until length, then falls with a 0.15 s time constant, so about
        // 2% is left when the 0.6 s release ends.
        const double env =
            std::min(1.0, t / 0.35) * (t < length ? 1.0 : std::exp(-(t - length) / (release / 4)));
        // The copy detuned by 0.3% drifts against the main tone and beats slowly, about 0.66 times
        // a second at 220 Hz.
        const double v = std::sin(2 * kPi * f * t) + 0.6 * std::sin(2 * kPi * f * 1.003 * t) +
                         0.3 * std::sin(2 * kPi * f * 2.0 * t + 0.5);
        b.add(s + i, amp * float(env * v));
    }
}

void snare(SoundBuffer& b, Noise& noise, double t0, float amp) {
    whoosh(b, noise, t0, 0.25, 2200.0f, 1500.0f, 0.7f, 0.001, 0.06, amp);
    thump(b, t0, 240.0, 180.0, 0.04, 0.5f * amp);
}

void hat(SoundBuffer& b, Noise& noise, double t0, float amp) {
    crack(b, noise, t0, 8000.0f, 0.012, amp);
}

SoundBuffer menuMusicLoop() {
    const double beat = 0.6;  // 100 beats a minute, four bars
    SoundBuffer b(16 * beat, true);
    Noise noise(61);
    // A minor, F, C, G: calm and a little tense, a hangar at night.
    const int roots[4] = {57, 53, 48, 55};
    // The chords are voiced within notes 48 to 64, so the pad moves little from bar to bar.
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
    const int arp[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int bar = 0; bar < 4; ++bar) {
        const double t0 = bar * 4 * beat;
        // Held for 2.2 s of a 2.4 s bar, so the release overlaps the next chord; the last bar's
        // release wraps into the first.
        for (int v = 0; v < 3; ++v) pad(b, t0, chords[bar][v], 4 * beat - 0.2, 0.09f);
        pluck(b, t0, roots[bar] - 24, 0.5, 0.5f, 3);
        pluck(b, t0 + 2 * beat, roots[bar] - 24, 0.4, 0.35f, 3);
        // Eighth notes an octave above the pad; arp picks which of the three chord tones sounds.
        for (int e = 0; e < 8; ++e)
            pluck(b, t0 + e * beat / 2, chords[bar][arp[e]] + 12, 0.18, 0.16f, 4);
        // Hats fall halfway between beats.
        for (int q = 0; q < 4; ++q) hat(b, noise, t0 + q * beat + beat / 2, 0.12f);
        thump(b, t0, 140.0, 48.0, 0.12, 0.45f);
    }
    b.normalize(kPeak);
    return b;
}

SoundBuffer missionMusicLoop() {
    const double beat = 60.0 / 140.0;  // 140 beats a minute, four bars
    const double step = beat / 4;
    SoundBuffer b(16 * beat, true);
    Noise noise(62);
    // E minor riff over C and D: driving, for the attack run.
    const int roots[4] = {40, 40, 36, 38};
    // Semitones above the bar's root, one per sixteenth note; 12 is the octave and 7 the fifth.
    const int riff[16] = {0, 0, 12, 0, 0, 10, 0, 7, 0, 0, 12, 0, 3, 0, 5, 7};
    for (int bar = 0; bar < 4; ++bar) {
        const double t0 = bar * 4 * beat;
        for (int s = 0; s < 16; ++s)
            pluck(b, t0 + s * step, roots[bar] + riff[s], 0.09, s % 4 == 0 ? 0.5f : 0.35f, 5);
        for (int q = 0; q < 4; ++q) {
            thump(b, t0 + q * beat, 160.0, 45.0, 0.09, 0.9f);
            // Counting from 0, the odd beats are the second and fourth, the usual backbeat.
            if (q % 2 == 1) snare(b, noise, t0 + q * beat, 0.5f);
        }
        for (int e = 0; e < 8; ++e) hat(b, noise, t0 + e * beat / 2 + beat / 4, 0.12f);
        // Power-chord stabs on the one and the and-of-two.
        for (double at : {0.0, 1.5 * beat}) {
            // Two octaves above the root, with the next line adding the fifth, 7 semitones higher.
            pluck(b, t0 + at, roots[bar] + 24, 0.25, 0.14f, 6);
            pluck(b, t0 + at, roots[bar] + 31, 0.25, 0.11f, 6);
        }
    }
    b.normalize(kPeak);
    return b;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. No sound is made until a recipe's make runs. Its path must also stand in the manifest, or
// main counts a failure.
const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> all = {
        {"Sounds/RotorLoop", [] { return rotorLoop(17.5, 420.0f, 1850.0, 1, 0.9f); }},
        {"Sounds/EnemyRotorLoop", [] { return rotorLoop(22.0, 650.0f, 2300.0, 2, 0.5f); }},
        {"Sounds/GunBurst", gunBurst},
        {"Sounds/RocketLaunch", rocketLaunch},
        {"Sounds/MissileLaunch", missileLaunch},
        {"Sounds/MissileIgnition", missileIgnition},
        {"Sounds/EnemyMissileLaunch", enemyMissileLaunch},
        {"Sounds/ExplosionSmall",
         [] { return explosion(1.3, 0.22, 4500.0f, 500.0f, 110.0, 45.0, 0.8f, 10, 71); }},
        {"Sounds/ExplosionLarge",
         [] { return explosion(3.2, 0.7, 3000.0f, 220.0f, 80.0, 30.0, 1.0f, 40, 72); }},
        {"Sounds/BombExplosion",
         [] { return explosion(2.6, 0.5, 2200.0f, 180.0f, 60.0, 24.0, 1.4f, 25, 73); }},
        {"Sounds/JetFlyby", jetFlyby},
        {"Sounds/RifleShot", rifleShot},
        {"Sounds/TankEngineLoop", tankEngineLoop},
        {"Sounds/MenuClick", menuClick},
        {"Sounds/TypingBlip", typingBlip},
        {"Sounds/TargetLocked", targetLocked},
        {"Sounds/MissileWarningLoop", missileWarningLoop},
        {"Sounds/WindLoop", windLoop},
        {"Sounds/MenuMusicLoop", menuMusicLoop},
        {"Sounds/MissionMusicLoop", missionMusicLoop},
    };
    return all;
}

}  // namespace soundsynth
