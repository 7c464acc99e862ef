/*
 * Defines the GStreamer video filter "ztbgrxconvert", which converts the frame formats of
 * kPaneFrameFormats to BGRx using convertFrameToRgb32. The filter applies a ColourAdjust during
 * that conversion. Caps negotiation keeps every field except format, colorimetry and chroma-site,
 * and swaps the allowed formats for the ones on the other side. When the input is already BGRx,
 * the element switches to passthrough. Callers change the adjustment from any thread through
 * setBgrxConvertAdjust; each frame takes its own copy under the object lock.
 */
#include "player/playback/bgrx_convert.h"

#include <gst/video/gstvideofilter.h>
#include <gst/video/video.h>

#include "player/playback/video_frame.h"

namespace zt {

namespace {

// GstVideoFilter comes first, so GStreamer pointers to this element can be cast to BgrxConvert.
struct BgrxConvert {
    GstVideoFilter parent;
    ColourAdjust adjust;  // under the object lock: set from any thread, read per picture
};

struct BgrxConvertClass {
    GstVideoFilterClass parent;
};

// Generates bgrx_convert_get_type and ties it to bgrx_convert_class_init and bgrx_convert_init
// below.
G_DEFINE_TYPE(BgrxConvert, bgrx_convert, GST_TYPE_VIDEO_FILTER)

GstRef<GstCaps> sinkCaps() {
    return rawVideoCaps(kPaneFrameFormats);
}

GstRef<GstCaps> srcCaps() {
    return rawVideoCaps("BGRx");
}

// Keeps size, rate and aspect; only the format changes (BGRx upstream asks for BGRx here).
GstCaps* transformCaps(GstBaseTransform*, GstPadDirection direction, GstCaps* caps,
                       GstCaps* filter) {
    GstRef<GstCaps> result(gst_caps_new_empty());
    for (guint i = 0; i < gst_caps_get_size(caps); ++i) {
        // Works on a copy of the structure, because the caller's caps must not change.
        GstStructure* s = gst_structure_copy(gst_caps_get_structure(caps, i));
        gst_structure_remove_fields(s, "format", "colorimetry", "chroma-site", nullptr);
        const GstRef<GstCaps> one(gst_caps_new_full(s, nullptr));
        // A sink-side query is answered with the source formats and a source-side query with the
        // sink formats. For example, I420 1280x720 on the sink maps to BGRx 1280x720.
        const GstRef<GstCaps> formats = direction == GST_PAD_SINK ? srcCaps() : sinkCaps();
        // gst_caps_merge takes both references and hands back the merged caps.
        result.reset(
            gst_caps_merge(result.release(), gst_caps_intersect(one.get(), formats.get())));
    }
    if (filter) {
        // GST_CAPS_INTERSECT_FIRST keeps the filter's order, so the peer's preferred caps stay
        // first.
        result.reset(gst_caps_intersect_full(filter, result.get(), GST_CAPS_INTERSECT_FIRST));
    }
    return result.release();  // the caller's reference
}

gboolean setInfo(GstVideoFilter* filter, GstCaps*, GstVideoInfo* in, GstCaps*, GstVideoInfo*) {
    // BGRx input needs no conversion. In passthrough the buffers go through unchanged, so the
    // ColourAdjust is not applied to them.
    gst_base_transform_set_passthrough(GST_BASE_TRANSFORM(filter),
                                       GST_VIDEO_INFO_FORMAT(in) == GST_VIDEO_FORMAT_BGRx);
    return TRUE;
}

GstFlowReturn transformFrame(GstVideoFilter* filter, GstVideoFrame* in, GstVideoFrame* out) {
    GST_OBJECT_LOCK(filter);
    // Takes the copy under the lock, so a concurrent setBgrxConvertAdjust cannot leave this frame
    // with half-old, half-new values.
    const ColourAdjust adjust = reinterpret_cast<BgrxConvert*>(filter)->adjust;
    GST_OBJECT_UNLOCK(filter);
    // Writes straight into plane 0 of the output with that plane's stride. A format the converter
    // rejects posts an element error and stops the flow.
    if (!convertFrameToRgb32(*in, static_cast<uchar*>(GST_VIDEO_FRAME_PLANE_DATA(out, 0)),
                             GST_VIDEO_FRAME_PLANE_STRIDE(out, 0), {}, adjust)) {
        GST_ELEMENT_ERROR(filter, STREAM, FORMAT, ("cannot convert this picture format"),
                          (nullptr));
        return GST_FLOW_ERROR;
    }
    return GST_FLOW_OK;
}

void bgrx_convert_class_init(BgrxConvertClass* klass) {
    auto* element = GST_ELEMENT_CLASS(klass);
    gst_element_class_set_static_metadata(
        element, "Picture converter to BGRx", "Filter/Converter/Video",
        "Converts YUV pictures to BGRx in one SIMD pass", "Zintaro");
    const GstRef<GstCaps> sink = sinkCaps();
    const GstRef<GstCaps> src = srcCaps();
    gst_element_class_add_pad_template(
        element, gst_pad_template_new("sink", GST_PAD_SINK, GST_PAD_ALWAYS, sink.get()));
    gst_element_class_add_pad_template(
        element, gst_pad_template_new("src", GST_PAD_SRC, GST_PAD_ALWAYS, src.get()));
    GST_BASE_TRANSFORM_CLASS(klass)->transform_caps = transformCaps;
    GST_BASE_TRANSFORM_CLASS(klass)->passthrough_on_same_caps = TRUE;
    GST_VIDEO_FILTER_CLASS(klass)->set_info = setInfo;
    GST_VIDEO_FILTER_CLASS(klass)->transform_frame = transformFrame;
}

void bgrx_convert_init(BgrxConvert* self) {
    self->adjust = ColourAdjust();  // GObject zero-fills the instance; neutral is not all zeros
}

}  // namespace

void setBgrxConvertAdjust(GstElement* element, const ColourAdjust& adjust) {
    // Without this type check, another element's memory would be overwritten as if it were a
    // BgrxConvert.
    if (!G_TYPE_CHECK_INSTANCE_TYPE(element, bgrx_convert_get_type())) {
        return;
    }
    GST_OBJECT_LOCK(element);
    reinterpret_cast<BgrxConvert*>(element)->adjust = adjust;
    GST_OBJECT_UNLOCK(element);
}

bool registerBgrxConvert() {
    // The static initialiser runs once; every later call returns that first result, even when it
    // was false.
    static const bool registered =
        gst_element_register(nullptr, "ztbgrxconvert", GST_RANK_NONE, bgrx_convert_get_type());
    return registered;
}

}  // namespace zt
