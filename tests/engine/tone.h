// Sound checks for the voice tests: a sine of 8 kHz samples and the strongest of a set of
// candidate frequencies (Goertzel power), so a test can say "this is the 440 Hz tone".
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace zt::test {

inline std::vector<int16_t> sine(double hz, int samples, double amplitude = 8000, int rate = 8000) {
    std::vector<int16_t> out(samples);
    for (int i = 0; i < samples; ++i) {
        out[i] = int16_t(std::lround(amplitude * std::sin(2 * M_PI * hz * i / rate)));
    }
    return out;
}

inline double tonePower(const std::vector<int16_t>& pcm, double hz, int rate = 8000) {
    const double k = 2 * std::cos(2 * M_PI * hz / rate);
    double s1 = 0, s2 = 0;
    for (int16_t x : pcm) {
        const double s0 = x + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - k * s1 * s2;
}

// The frequency from 100 Hz to 3900 Hz in 20 Hz steps with the most power; 0 for silence.
inline int dominantFrequency(const std::vector<int16_t>& pcm, int rate = 8000) {
    int best = 0;
    double bestPower = 1e3 * double(pcm.size());
    for (int hz = 100; hz < rate / 2; hz += 20) {
        const double p = tonePower(pcm, hz, rate);
        if (p > bestPower) {
            best = hz;
            bestPower = p;
        }
    }
    return best;
}

}  // namespace zt::test
