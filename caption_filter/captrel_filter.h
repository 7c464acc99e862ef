/* `captrel`: merges the player's caption bitmap into every BGRx frame. */
#ifndef CAPTREL_FILTER_H
#define CAPTREL_FILTER_H

#include <gst/gst.h>
#include <gst/video/gstvideofilter.h>

G_BEGIN_DECLS

#define CAPTREL_TYPE_FILTER (captrel_filter_get_type())
G_DECLARE_FINAL_TYPE(CaptrelFilter, captrel_filter, CAPTREL, FILTER, GstVideoFilter)

GST_ELEMENT_REGISTER_DECLARE(captrel);

G_END_DECLS

#endif /* CAPTREL_FILTER_H */
