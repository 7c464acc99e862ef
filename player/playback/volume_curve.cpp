/*
 * Converts the player's volume unit v to and from a logarithmic centibel curve, a linear amplitude
 * factor and a 0..255 stream level, clamping each result into its range.
 */
#include "player/playback/volume_curve.h"

#include <algorithm>
#include <cmath>

namespace zt {

namespace {
// Keeps log10 away from zero: level 0 gives 1000 * log10(1e-10) = -10000, the bottom of the curve.
constexpr double kFloor = 1e-10;
}

double volumeToCentibels(int v) {
    const double level = std::clamp((v + 10000) / 10000.0, 0.0, 1.0);
    return 1000.0 * std::log10(kFloor + (1.0 - kFloor) * level);
}

int centibelsToVolume(double centibels) {
    const double x = std::pow(10.0, centibels / 1000.0);
    const double level = (x - kFloor) / (1.0 - kFloor);
    // Example: -301 centibels gives x of about 0.5, so the level is 0.5 and v is -5000.
    return std::clamp(int(std::lround(-10000.0 + 10000.0 * level)), -10000, 0);
}

double centibelsToLinear(double centibels) {
    return std::pow(10.0, centibels / 2000.0);
}

double linearToCentibels(double linear) {
    // A linear factor of 0 (or below) reads as the bottom of the curve.
    if (linear <= 0.0) {
        return -10000.0;
    }
    return 2000.0 * std::log10(linear);
}

int volumeToStreamLevel(int v) {
    v = std::clamp(v, -10000, 0);
    // Example: v = -5000 gives 127.5, rounded to 128; back, 128 reads -4980, which maps to 128
    // again.
    return int(std::lround((v + 10000) * 255.0 / 10000.0));
}

int streamLevelToVolume(int level) {
    level = std::clamp(level, 0, 255);
    return int(std::lround(level * 10000.0 / 255.0)) - 10000;
}

}  // namespace zt
