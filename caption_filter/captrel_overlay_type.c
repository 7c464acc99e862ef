/*
 * Registers the caption overlay interface once per process under its public name, so users can
 * find it with g_type_from_name; only GstElement objects can implement it.
 */
#include "captrel_overlay_type.h"

#include <gst/gst.h>

GType captrel_caption_overlay_register_type(void) {
    static gsize type_id = 0;

    if (g_once_init_enter(&type_id)) {
        const GType type =
            g_type_register_static_simple(G_TYPE_INTERFACE, CAPTREL_CAPTION_OVERLAY_TYPE_NAME,
                                          sizeof(CaptrelCaptionOverlayInterface), NULL, 0, NULL, 0);
        g_type_interface_add_prerequisite(type, GST_TYPE_ELEMENT);
        g_once_init_leave(&type_id, type);
    }
    return type_id;
}
