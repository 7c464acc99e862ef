// The volume units of the local players. The player's unit v runs from -10000 (silent) to 0
// (full); the graph players turn it into hundredths of a decibel on a logarithmic curve, the
// sound-stream player into a 0..255 linear scale.
#pragma once

namespace zt {

// v in -10000..0 (clamped) -> hundredths of a dB: 1000 * log10(1e-10 + (1 - 1e-10) * level),
// level = (v + 10000) / 10000. Level 0 gives -10000, level 0.5 about -301.
double volumeToCentibels(int v);
// The inverse: hundredths of a dB -> -10000..0, rounded to the nearest unit.
int centibelsToVolume(double centibels);

// Hundredths of a dB <-> the linear amplitude factor of the `volume` element (10^(dB / 20)).
double centibelsToLinear(double centibels);
double linearToCentibels(double linear);

// The sound-stream scale: (v + 10000) * 255 / 10000 and back, both rounded to the nearest step
// so that applying a value read back does not lose a step each time.
int volumeToStreamLevel(int v);
int streamLevelToVolume(int level);

}  // namespace zt
