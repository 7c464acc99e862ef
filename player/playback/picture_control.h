// The picture branch's adjustments, driven by the six stored picture values. For YUV pictures all
// of them go into the converter that turns each picture into the window's pixels anyway (the
// pane's, or the "ztbgrxconvert" element ahead of the caption element). A "videobalance" and a
// "gamma" element do them for BGRx pictures; both pass pictures through untouched while their
// values are neutral, since working on a decoded picture costs a copy of it. The elements are
// owned by the pipeline; setting their properties is safe from any thread.
#pragma once

#include <gst/gst.h>

#include "player/playback/colour_adjust.h"
#include "player/playback/media_adjustments.h"

namespace zt {

class PictureControl {
  public:
    // The element properties of a set of picture values.
    struct Properties {
        double brightness = 0.0;  // videobalance, -1..1
        double contrast = 1.0;    // videobalance, 0..2
        double saturation = 1.0;  // videobalance, 0..2
        double hue = 0.0;         // videobalance, -1..1 (a half turn each way)
        double gamma = 1.0;       // gamma, 0.01..4
    };

    // Who does what: the elements' properties and the converter's share (neutral or not).
    struct Split {
        Properties elements;
        ColourAdjust converter;
    };

    PictureControl(GstElement* balance, GstElement* gamma) : balance_(balance), gamma_(gamma) {}

    // Sets the elements to the values, or to neutral ones when `on` is false, and returns what
    // the converter has to apply. `yuvPictures`: the pictures reach the converter as YUV (it
    // cannot adjust BGRx ones).
    ColourAdjust apply(bool on, const PictureValues& values, bool yuvPictures);

    // Brightness -256..256 -> -1..1; contrast 0..256 -> 0..2 and saturation 0..128 -> 0..2 (their
    // defaults 128 and 64 are 1.0); gamma x100 -> 0.01..4.00; hue in degrees -> -1..1.
    // "컬러" (colour, 0..255, default 0) has no element property of its own. It is read as
    // colour intensity on top of saturation: 0 leaves the saturation as it is and 255 doubles
    // it (up to the element's maximum of 2), so raising it makes the picture more colourful, as
    // its name suggests, without fighting the saturation slider.
    static Properties propertiesOf(const PictureValues& values);

    // The converter takes every adjustment of YUV pictures (ColourAdjust says how); the elements
    // take them all for BGRx pictures, which the converter does not adjust.
    static Split split(const Properties& properties, bool yuvPictures);

  private:
    GstElement* balance_;  // not owned
    GstElement* gamma_;    // not owned
};

}  // namespace zt
