// GstRef<T>: one owned GStreamer (or GObject) reference, given back when the holder goes. Every
// reference the player keeps beyond one call (samples, tag lists, elements, pads, buses, caps,
// buffers, queued messages) lives in one of these; the raw pointer only travels, borrowed, into
// the C calls (`get()`).
//
// Elements just made (by a factory, gst_pipeline_new, gst_parse_launch) are floating: adopt them
// with sinkRef, so that a bin's gst_bin_add takes a reference of its own and ours goes when the
// holder does. What the other "get"/"new"/"pull" calls hand out is a full reference already:
// wrap it as it comes.
#pragma once

#include <memory>
#include <type_traits>

#include <gst/gst.h>

namespace zt {

// The kinds counted by GstMiniObject; every other kind is a GObject (elements, pads, buses,
// the equalizer's bands).
template <typename T>
inline constexpr bool kIsMiniObject =
    std::is_same_v<T, GstSample> || std::is_same_v<T, GstTagList> || std::is_same_v<T, GstCaps> ||
    std::is_same_v<T, GstBuffer> || std::is_same_v<T, GstMessage>;

template <typename T>
struct GstUnref {
    void operator()(T* p) const {
        if constexpr (kIsMiniObject<T>) {
            gst_mini_object_unref(GST_MINI_OBJECT_CAST(p));
        } else {
            g_object_unref(p);
        }
    }
};

template <typename T>
using GstRef = std::unique_ptr<T, GstUnref<T>>;

// A newly made (floating) element, owned from here on; null stays null.
inline GstRef<GstElement> sinkRef(GstElement* element) {
    return GstRef<GstElement>(element ? GST_ELEMENT(gst_object_ref_sink(element)) : nullptr);
}

}  // namespace zt
