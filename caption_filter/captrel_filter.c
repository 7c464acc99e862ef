/* `captrel` ("Brivo Caption Filter"): a video filter on BGRx whose output caps are its input
 * caps. While the player has handed over a caption bitmap, every overlay pixel of the caption
 * band that differs from the key colour replaces the frame pixel beneath it; otherwise the
 * element is in passthrough and frames go by untouched.
 *
 * Buffers: a writable input frame is merged where it lies; any other is copied into a buffer of
 * the output pool while merging (one pass over the band rows).
 *
 * Errors the user sees are posted as element messages whose structure ("captrel-error") carries
 * the text in its "text" field. */
#include "captrel_filter.h"

#include <string.h>

#include "captrel_merge.h"
#include "captrel_overlay_type.h"

GST_DEBUG_CATEGORY_STATIC(captrel_debug);
#define GST_CAT_DEFAULT captrel_debug

#define CAPTREL_CAPS GST_VIDEO_CAPS_MAKE("BGRx")
#define BYTES_PER_PIXEL 4

struct _CaptrelFilter {
    GstVideoFilter parent;

    /* Guards every field up to the caption rectangle. The streaming thread holds it for the whole
     * merge of a frame, so once a setter returns the previous overlay pixels are no longer read.
     * Lock order: merge_lock before the object lock. */
    GMutex merge_lock;
    const guint8* overlay; /* caller's pixels, top row first; NULL: merge off */
    gint overlay_width;    /* pixels, > 0 while overlay is set */
    gint overlay_height;   /* rows, > 0 while overlay is set */
    gsize overlay_stride;  /* bytes from one row to the next, >= 4 * overlay_width */
    guint32 key;           /* overlay pixels equal to it on all 32 bits are transparent */
    gint caption_left;     /* stored for the caller, not used */
    gint caption_top;      /* stored for the caller, not used */
    gint caption_width;    /* stored for the caller, not used */
    gint caption_height;   /* picture rows counted from the bottom; <= 0: nothing merged */

    /* Negotiated picture size reported to the caller; 0 x 0 while not negotiated. Object lock. */
    gint video_width;
    gint video_height;

    const CaptrelMergeOps* merge; /* chosen once for this CPU */
};

/* The part of a frame the merge covers: the bottom `rows` rows of the picture under the bottom
 * `rows` rows of the overlay, `columns` pixels from the left. */
typedef struct {
    gint rows; /* 0: nothing to merge */
    gint columns;
    const guint8* overlay_top; /* overlay row over picture row (height - rows) */
    gsize overlay_stride;
    guint32 key;
} CaptrelBand;

static void captrel_filter_overlay_init(CaptrelCaptionOverlayInterface* iface);

G_DEFINE_TYPE_WITH_CODE(CaptrelFilter, captrel_filter, GST_TYPE_VIDEO_FILTER,
                        G_IMPLEMENT_INTERFACE(captrel_caption_overlay_register_type(),
                                              captrel_filter_overlay_init));

GST_ELEMENT_REGISTER_DEFINE(captrel, "captrel", GST_RANK_NONE, CAPTREL_TYPE_FILTER);

static GstStaticPadTemplate sink_template =
    GST_STATIC_PAD_TEMPLATE("sink", GST_PAD_SINK, GST_PAD_ALWAYS, GST_STATIC_CAPS(CAPTREL_CAPS));

static GstStaticPadTemplate src_template =
    GST_STATIC_PAD_TEMPLATE("src", GST_PAD_SRC, GST_PAD_ALWAYS, GST_STATIC_CAPS(CAPTREL_CAPS));

/* ---- messages ---- */

static void captrel_filter_post_text(CaptrelFilter* self, const gchar* text) {
    GstStructure* s = gst_structure_new("captrel-error", "text", G_TYPE_STRING, text, NULL);
    GST_WARNING_OBJECT(self, "%s", text);
    gst_element_post_message(GST_ELEMENT(self), gst_message_new_element(GST_OBJECT(self), s));
}

/* ---- the band and the merge (streaming thread, merge_lock held) ---- */

static CaptrelBand captrel_filter_band_locked(CaptrelFilter* self, gint width, gint height) {
    CaptrelBand band = {0, 0, NULL, 0, self->key};
    if (self->overlay == NULL || self->caption_height <= 0)
        return band;

    band.rows = MIN(self->caption_height, MIN(height, self->overlay_height));
    band.columns = MIN(width, self->overlay_width);
    band.overlay_stride = self->overlay_stride;
    band.overlay_top =
        self->overlay + (gsize)(self->overlay_height - band.rows) * self->overlay_stride;
    if (band.columns <= 0)
        band.rows = 0;
    return band;
}

static void captrel_filter_copy_rows(guint8* dst, gsize dst_stride, const guint8* src,
                                     gsize src_stride, gsize row_bytes, gint rows) {
    if (rows <= 0)
        return;
    if (dst_stride == src_stride) {
        memcpy(dst, src, dst_stride * (gsize)(rows - 1) + row_bytes);
        return;
    }
    for (gint y = 0; y < rows; y++)
        memcpy(dst + dst_stride * y, src + src_stride * y, row_bytes);
}

static GstFlowReturn captrel_filter_transform_frame(GstVideoFilter* vfilter,
                                                    GstVideoFrame* in_frame,
                                                    GstVideoFrame* out_frame) {
    CaptrelFilter* self = CAPTREL_FILTER(vfilter);
    const gint width = GST_VIDEO_INFO_WIDTH(&vfilter->in_info);
    const gint height = GST_VIDEO_INFO_HEIGHT(&vfilter->in_info);
    const gsize row_bytes = (gsize)width * BYTES_PER_PIXEL;
    const guint8* src = GST_VIDEO_FRAME_PLANE_DATA(in_frame, 0);
    guint8* dst = GST_VIDEO_FRAME_PLANE_DATA(out_frame, 0);
    const gsize src_stride = GST_VIDEO_FRAME_PLANE_STRIDE(in_frame, 0);
    const gsize dst_stride = GST_VIDEO_FRAME_PLANE_STRIDE(out_frame, 0);

    g_mutex_lock(&self->merge_lock);
    const CaptrelBand band = captrel_filter_band_locked(self, width, height);
    const gint top = height - band.rows;
    captrel_filter_copy_rows(dst, dst_stride, src, src_stride, row_bytes, top);
    for (gint y = top; y < height; y++) {
        const guint8* s = src + src_stride * y;
        guint8* d = dst + dst_stride * y;
        const gsize merged = (gsize)band.columns * BYTES_PER_PIXEL;
        self->merge->merge_copy(d, s, band.overlay_top + band.overlay_stride * (y - top),
                                band.columns, band.key);
        memcpy(d + merged, s + merged, row_bytes - merged);
    }
    g_mutex_unlock(&self->merge_lock);
    return GST_FLOW_OK;
}

static GstFlowReturn captrel_filter_transform_frame_ip(GstVideoFilter* vfilter,
                                                       GstVideoFrame* frame) {
    CaptrelFilter* self = CAPTREL_FILTER(vfilter);
    const gint width = GST_VIDEO_INFO_WIDTH(&vfilter->in_info);
    const gint height = GST_VIDEO_INFO_HEIGHT(&vfilter->in_info);
    guint8* data = GST_VIDEO_FRAME_PLANE_DATA(frame, 0);
    const gsize stride = GST_VIDEO_FRAME_PLANE_STRIDE(frame, 0);

    g_mutex_lock(&self->merge_lock);
    const CaptrelBand band = captrel_filter_band_locked(self, width, height);
    const gint top = height - band.rows;
    for (gint y = 0; y < band.rows; y++)
        self->merge->merge_in_place(data + stride * (top + y),
                                    band.overlay_top + band.overlay_stride * y, band.columns,
                                    band.key);
    g_mutex_unlock(&self->merge_lock);
    return GST_FLOW_OK;
}

/* ---- buffers ---- */

/* Bytes a buffer must hold to be mapped as a frame of info, or 0 when its video meta does not
 * describe such a frame. Checked before mapping so that a short or inconsistent buffer is
 * reported instead of read out of bounds. */
static gsize captrel_frame_bytes_needed(GstBuffer* buffer, const GstVideoInfo* info) {
    const GstVideoMeta* meta = gst_buffer_get_video_meta(buffer);
    if (meta == NULL)
        return GST_VIDEO_INFO_SIZE(info);
    if (meta->format != GST_VIDEO_INFO_FORMAT(info) || meta->n_planes != 1 ||
        meta->width < (guint)GST_VIDEO_INFO_WIDTH(info) ||
        meta->height < (guint)GST_VIDEO_INFO_HEIGHT(info) || meta->height == 0 ||
        meta->stride[0] < (gint)(meta->width * BYTES_PER_PIXEL))
        return 0;
    return meta->offset[0] + (gsize)meta->stride[0] * (meta->height - 1) +
           (gsize)meta->width * BYTES_PER_PIXEL;
}

static gboolean captrel_buffer_holds_frame(GstBuffer* buffer, const GstVideoInfo* info) {
    const gsize needed = captrel_frame_bytes_needed(buffer, info);
    return needed > 0 && gst_buffer_get_size(buffer) >= needed;
}

/* The frame cannot be copied or merged safely: it is dropped and streaming goes on. The
 * destination size is the output buffer's, or the negotiated frame size when merging in place. */
static GstFlowReturn captrel_filter_data_error(CaptrelFilter* self, GstBuffer* inbuf,
                                               GstBuffer* outbuf) {
    const gsize dest = outbuf != inbuf ? gst_buffer_get_size(outbuf)
                                       : GST_VIDEO_INFO_SIZE(&GST_VIDEO_FILTER(self)->out_info);
    gchar* text = g_strdup_printf("Data Error ==> lDestSize : %ld  lSourceSize : %ld", (glong)dest,
                                  (glong)gst_buffer_get_size(inbuf));
    captrel_filter_post_text(self, text);
    g_free(text);
    return GST_BASE_TRANSFORM_FLOW_DROPPED;
}

static gboolean captrel_buffer_is_writable(GstBuffer* buffer) {
    return gst_buffer_is_writable(buffer) && gst_buffer_is_all_memory_writable(buffer);
}

static GstFlowReturn captrel_filter_prepare_output_buffer(GstBaseTransform* trans, GstBuffer* inbuf,
                                                          GstBuffer** outbuf) {
    if (!gst_base_transform_is_passthrough(trans) && captrel_buffer_is_writable(inbuf)) {
        *outbuf = inbuf;
        return GST_FLOW_OK;
    }
    return GST_BASE_TRANSFORM_CLASS(captrel_filter_parent_class)
        ->prepare_output_buffer(trans, inbuf, outbuf);
}

/* Maps the frames itself (GstVideoFilter would map an in-place buffer twice) and reports short
 * buffers with the element's own message. */
static GstFlowReturn captrel_filter_transform(GstBaseTransform* trans, GstBuffer* inbuf,
                                              GstBuffer* outbuf) {
    CaptrelFilter* self = CAPTREL_FILTER(trans);
    GstVideoFilter* vfilter = GST_VIDEO_FILTER(trans);
    GstVideoFrame in_frame, out_frame;
    GstFlowReturn ret;

    if (G_UNLIKELY(!vfilter->negotiated))
        goto not_negotiated;
    if (!captrel_buffer_holds_frame(inbuf, &vfilter->in_info) ||
        !captrel_buffer_holds_frame(outbuf, &vfilter->out_info))
        goto data_error;

    if (inbuf == outbuf) {
        /* Passthrough was switched off between choosing and filling the output buffer: this
         * one frame goes out unmerged rather than written while shared. */
        if (!captrel_buffer_is_writable(inbuf))
            return GST_FLOW_OK;
        if (!gst_video_frame_map(&in_frame, &vfilter->in_info, inbuf,
                                 GST_MAP_READWRITE | GST_VIDEO_FRAME_MAP_FLAG_NO_REF))
            goto map_failed;
        ret = captrel_filter_transform_frame_ip(vfilter, &in_frame);
        gst_video_frame_unmap(&in_frame);
        return ret;
    }

    if (!gst_video_frame_map(&in_frame, &vfilter->in_info, inbuf,
                             GST_MAP_READ | GST_VIDEO_FRAME_MAP_FLAG_NO_REF))
        goto map_failed;
    if (!gst_video_frame_map(&out_frame, &vfilter->out_info, outbuf,
                             GST_MAP_WRITE | GST_VIDEO_FRAME_MAP_FLAG_NO_REF)) {
        gst_video_frame_unmap(&in_frame);
        goto map_failed;
    }
    ret = captrel_filter_transform_frame(vfilter, &in_frame, &out_frame);
    gst_video_frame_unmap(&out_frame);
    gst_video_frame_unmap(&in_frame);
    return ret;

not_negotiated:
    GST_ELEMENT_ERROR(self, CORE, NEGOTIATION, (NULL), ("frame before caps"));
    return GST_FLOW_NOT_NEGOTIATED;
data_error:
    return captrel_filter_data_error(self, inbuf, outbuf);
map_failed:
    captrel_filter_post_text(self, "RenderCaption error");
    GST_ELEMENT_ERROR(self, STREAM, FAILED, (NULL), ("could not map the video frame"));
    return GST_FLOW_ERROR;
}

/* ---- negotiation and state ---- */

static gboolean captrel_filter_set_info(GstVideoFilter* vfilter, GstCaps* incaps,
                                        GstVideoInfo* in_info, GstCaps* outcaps,
                                        GstVideoInfo* out_info) {
    CaptrelFilter* self = CAPTREL_FILTER(vfilter);
    (void)incaps;
    (void)outcaps;
    (void)out_info;

    GST_DEBUG_OBJECT(self, "picture %dx%d", GST_VIDEO_INFO_WIDTH(in_info),
                     GST_VIDEO_INFO_HEIGHT(in_info));
    GST_OBJECT_LOCK(self);
    self->video_width = GST_VIDEO_INFO_WIDTH(in_info);
    self->video_height = GST_VIDEO_INFO_HEIGHT(in_info);
    GST_OBJECT_UNLOCK(self);
    return TRUE;
}

static gboolean captrel_filter_stop(GstBaseTransform* trans) {
    CaptrelFilter* self = CAPTREL_FILTER(trans);
    GST_OBJECT_LOCK(self);
    self->video_width = 0;
    self->video_height = 0;
    GST_OBJECT_UNLOCK(self);
    return TRUE;
}

/* ---- the caption overlay interface (any thread) ---- */

static void captrel_filter_get_video_size(CaptrelCaptionOverlay* overlay, gint* width,
                                          gint* height) {
    CaptrelFilter* self = CAPTREL_FILTER(overlay);
    GST_OBJECT_LOCK(self);
    *width = self->video_width;
    *height = self->video_height;
    GST_OBJECT_UNLOCK(self);
}

static gboolean captrel_overlay_geometry_valid(gint width, gint height, gint stride) {
    return width > 0 && height > 0 && stride > 0 &&
           (gint64)stride >= (gint64)width * BYTES_PER_PIXEL;
}

static gboolean captrel_filter_set_overlay_bitmap(CaptrelCaptionOverlay* overlay, guint32 key,
                                                  const guint32* pixels, gint width, gint height,
                                                  gint stride) {
    CaptrelFilter* self = CAPTREL_FILTER(overlay);
    const gboolean valid = pixels == NULL || captrel_overlay_geometry_valid(width, height, stride);
    if (!valid)
        GST_WARNING_OBJECT(self, "overlay %dx%d stride %d refused, merge off", width, height,
                           stride);

    g_mutex_lock(&self->merge_lock);
    self->key = key;
    self->overlay = valid ? (const guint8*)pixels : NULL;
    self->overlay_width = self->overlay ? width : 0;
    self->overlay_height = self->overlay ? height : 0;
    self->overlay_stride = self->overlay ? (gsize)stride : 0;
    g_mutex_unlock(&self->merge_lock);
    return valid;
}

static void captrel_filter_set_caption_rect(CaptrelCaptionOverlay* overlay, gint left, gint top,
                                            gint width, gint height) {
    CaptrelFilter* self = CAPTREL_FILTER(overlay);
    g_mutex_lock(&self->merge_lock);
    self->caption_left = left;
    self->caption_top = top;
    self->caption_width = width;
    self->caption_height = height;
    g_mutex_unlock(&self->merge_lock);
}

static void captrel_filter_overlay_init(CaptrelCaptionOverlayInterface* iface) {
    iface->get_video_size = captrel_filter_get_video_size;
    iface->set_overlay_bitmap = captrel_filter_set_overlay_bitmap;
    iface->set_caption_rect = captrel_filter_set_caption_rect;
}

/* ---- object ---- */

static void captrel_filter_finalize(GObject* object) {
    CaptrelFilter* self = CAPTREL_FILTER(object);
    g_mutex_clear(&self->merge_lock);
    G_OBJECT_CLASS(captrel_filter_parent_class)->finalize(object);
}

/* Streaming thread, before each buffer: passthrough follows the overlay here and not in the
 * setters. The base class reads the flag more than once per buffer; switched from another
 * thread between its allocation of an output buffer and its transform, it would hand on a
 * buffer nobody wrote. */
static void captrel_filter_before_transform(GstBaseTransform* trans, GstBuffer* buffer) {
    (void)buffer;
    CaptrelFilter* self = CAPTREL_FILTER(trans);
    g_mutex_lock(&self->merge_lock);
    const gboolean is_on = self->overlay != NULL;
    g_mutex_unlock(&self->merge_lock);
    if (gst_base_transform_is_passthrough(trans) == is_on) {
        gst_base_transform_set_passthrough(trans, !is_on);
        /* Renegotiate allocation: the copy path needs a buffer pool, passthrough none. */
        gst_base_transform_reconfigure_src(trans);
    }
}

static void captrel_filter_class_init(CaptrelFilterClass* klass) {
    GObjectClass* gobject_class = G_OBJECT_CLASS(klass);
    GstElementClass* element_class = GST_ELEMENT_CLASS(klass);
    GstBaseTransformClass* trans_class = GST_BASE_TRANSFORM_CLASS(klass);
    GstVideoFilterClass* vfilter_class = GST_VIDEO_FILTER_CLASS(klass);

    GST_DEBUG_CATEGORY_INIT(captrel_debug, "captrel", 0, "Brivo Caption Filter");

    gobject_class->finalize = captrel_filter_finalize;

    gst_element_class_set_static_metadata(
        element_class, "Brivo Caption Filter", "Filter/Effect/Video",
        "Merges a caption bitmap into every video frame", "Zintaro");
    gst_element_class_add_static_pad_template(element_class, &sink_template);
    gst_element_class_add_static_pad_template(element_class, &src_template);

    trans_class->prepare_output_buffer = GST_DEBUG_FUNCPTR(captrel_filter_prepare_output_buffer);
    trans_class->transform = GST_DEBUG_FUNCPTR(captrel_filter_transform);
    trans_class->stop = GST_DEBUG_FUNCPTR(captrel_filter_stop);
    trans_class->before_transform = GST_DEBUG_FUNCPTR(captrel_filter_before_transform);
    /* Passthrough means no overlay: nothing to look at. */
    trans_class->transform_ip_on_passthrough = FALSE;

    vfilter_class->set_info = GST_DEBUG_FUNCPTR(captrel_filter_set_info);
    /* Both are set so that the base class keeps in-place mode off; transform() picks one. */
    vfilter_class->transform_frame = GST_DEBUG_FUNCPTR(captrel_filter_transform_frame);
    vfilter_class->transform_frame_ip = GST_DEBUG_FUNCPTR(captrel_filter_transform_frame_ip);
}

static void captrel_filter_init(CaptrelFilter* self) {
    g_mutex_init(&self->merge_lock);
    self->key = CAPTREL_CAPTION_KEY_COLOUR;
    self->merge = captrel_merge_best_ops();
    GST_DEBUG_OBJECT(self, "merge kernels: %s", self->merge->name);
    /* No overlay yet. */
    gst_base_transform_set_passthrough(GST_BASE_TRANSFORM(self), TRUE);
}
