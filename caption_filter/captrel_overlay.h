/* The caption overlay interface of the `captrel` element, for the code that drives it.
 *
 * The plugin registers the interface type when it loads, once per process. Users link nothing of
 * the plugin: they create the element by its factory name ("captrel"), which loads the plugin,
 * and this header finds the interface type by name. Before the plugin is loaded the type does not
 * exist, no object implements it, and every call below reports FALSE.
 *
 * Threads: the setters may be called from any thread while frames flow on the streaming thread.
 * Each setter takes effect from the next frame on. Overlay pixels contract: the pixels handed to
 * captrel_caption_overlay_set_overlay_bitmap() must stay valid, unchanged in size, until a later
 * captrel_caption_overlay_set_overlay_bitmap() call (new pixels, or NULL) has returned, or the
 * element has left the PAUSED and PLAYING states; from then on the element never reads the old
 * pixels again, so they may be freed or reused. A
 * setter may wait for the merge of the frame in progress (at most one frame's work). Drawing into
 * pixels that are set may show a partly drawn caption on one frame; drawing into a second buffer
 * and handing that over avoids it.
 *
 * Geometry: frames are top-down BGRx. The overlay is a top-down image of 32-bit pixels whose
 * bottom row lies over the picture's bottom row. A QImage of Format_ARGB32 filled with
 * CAPTREL_CAPTION_KEY_COLOUR holds exactly that value; Format_RGB32 forces the top byte to 0xFF
 * (its key pixels read 0xFF010001), so with it that is the key to hand over. The caption
 * height counts picture rows from the bottom; it is clamped to the rows both the frame and the
 * overlay hold, and the columns merged are those both hold.
 *
 * Use:
 *   GstElement* captrel = gst_element_factory_make("captrel", NULL);
 *   CaptrelCaptionOverlay* overlay = captrel_caption_overlay_from_object(captrel);
 *   ...once the pipeline is negotiated:
 *   captrel_caption_overlay_get_video_size(overlay, &w, &h);
 *   QImage bitmap(w, h, QImage::Format_ARGB32);
 *   bitmap.fill(CAPTREL_CAPTION_KEY_COLOUR);  ...draw the caption...
 *   captrel_caption_overlay_set_caption_rect(overlay, 0, 0, w, h);
 *   captrel_caption_overlay_set_overlay_bitmap(overlay, CAPTREL_CAPTION_KEY_COLOUR,
 *       (const guint32*)bitmap.constBits(), w, h, bitmap.bytesPerLine());
 */
#ifndef CAPTREL_OVERLAY_H
#define CAPTREL_OVERLAY_H

#include <glib-object.h>

G_BEGIN_DECLS

#define CAPTREL_CAPTION_OVERLAY_TYPE_NAME "CaptrelCaptionOverlay"

/* The key colour the player draws its caption bitmap on: RGB(1,0,1), top byte 0. */
#define CAPTREL_CAPTION_KEY_COLOUR 0x00010001u

typedef struct _CaptrelCaptionOverlay CaptrelCaptionOverlay; /* an object implementing it */

typedef struct _CaptrelCaptionOverlayInterface {
    GTypeInterface parent_iface;

    void (*get_video_size)(CaptrelCaptionOverlay* overlay, gint* width, gint* height);
    gboolean (*set_overlay_bitmap)(CaptrelCaptionOverlay* overlay, guint32 key,
                                   const guint32* pixels, gint width, gint height, gint stride);
    void (*set_caption_rect)(CaptrelCaptionOverlay* overlay, gint left, gint top, gint width,
                             gint height);
} CaptrelCaptionOverlayInterface;

/* 0 until the plugin has been loaded in this process. */
static inline GType captrel_caption_overlay_get_type(void) {
    return g_type_from_name(CAPTREL_CAPTION_OVERLAY_TYPE_NAME);
}

/* The interface of object, or NULL when object is NULL or does not implement it. */
static inline CaptrelCaptionOverlay* captrel_caption_overlay_from_object(gpointer object) {
    const GType type = captrel_caption_overlay_get_type();
    if (object == NULL || type == 0 || !G_TYPE_CHECK_INSTANCE_TYPE(object, type))
        return NULL;
    return (CaptrelCaptionOverlay*)object;
}

static inline CaptrelCaptionOverlayInterface* captrel_caption_overlay_iface(
    CaptrelCaptionOverlay* overlay) {
    if (captrel_caption_overlay_from_object(overlay) == NULL)
        return NULL;
    return G_TYPE_INSTANCE_GET_INTERFACE(overlay, captrel_caption_overlay_get_type(),
                                         CaptrelCaptionOverlayInterface);
}

/* The negotiated picture size in pixels; 0 x 0 while the element is not negotiated. FALSE when
 * overlay is not a caption overlay (both outputs are 0 then too). */
static inline gboolean captrel_caption_overlay_get_video_size(CaptrelCaptionOverlay* overlay,
                                                              gint* width, gint* height) {
    CaptrelCaptionOverlayInterface* iface = captrel_caption_overlay_iface(overlay);
    gint w = 0, h = 0;
    if (iface != NULL)
        iface->get_video_size(overlay, &w, &h);
    if (width != NULL)
        *width = w;
    if (height != NULL)
        *height = h;
    return iface != NULL;
}

/* Hands over the caller's pixels (width x height, stride bytes from one row to the next, at
 * least 4 * width) and the key colour; overlay pixels equal to key on all 32 bits are
 * transparent. NULL pixels switch the merge off and frames pass unchanged. Invalid geometry
 * also switches the merge off and returns FALSE. See the pixels contract above. */
static inline gboolean captrel_caption_overlay_set_overlay_bitmap(CaptrelCaptionOverlay* overlay,
                                                                  guint32 key,
                                                                  const guint32* pixels, gint width,
                                                                  gint height, gint stride) {
    CaptrelCaptionOverlayInterface* iface = captrel_caption_overlay_iface(overlay);
    if (iface == NULL)
        return FALSE;
    return iface->set_overlay_bitmap(overlay, key, pixels, width, height, stride);
}

/* Only height is used: the picture rows, counted from the bottom, that receive the overlay
 * (0 or less: none). left, top and width are kept for the caller's bookkeeping. */
static inline gboolean captrel_caption_overlay_set_caption_rect(CaptrelCaptionOverlay* overlay,
                                                                gint left, gint top, gint width,
                                                                gint height) {
    CaptrelCaptionOverlayInterface* iface = captrel_caption_overlay_iface(overlay);
    if (iface == NULL)
        return FALSE;
    iface->set_caption_rect(overlay, left, top, width, height);
    return TRUE;
}

G_END_DECLS

#endif /* CAPTREL_OVERLAY_H */
