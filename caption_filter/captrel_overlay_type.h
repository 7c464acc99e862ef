/* Registration of the caption overlay interface type: plugin side only. Users of the interface
 * include captrel_overlay.h and find the type by name. */
#ifndef CAPTREL_OVERLAY_TYPE_H
#define CAPTREL_OVERLAY_TYPE_H

#include "captrel_overlay.h"

G_BEGIN_DECLS

/* Registers CAPTREL_CAPTION_OVERLAY_TYPE_NAME on the first call; thread-safe. */
GType captrel_caption_overlay_register_type(void);

G_END_DECLS

#endif /* CAPTREL_OVERLAY_TYPE_H */
