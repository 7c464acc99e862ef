#include "captrel_filter.h"

/* PACKAGE and VERSION come from the build (the player's version). */
static gboolean plugin_init(GstPlugin* plugin) {
    return GST_ELEMENT_REGISTER(captrel, plugin);
}

GST_PLUGIN_DEFINE(GST_VERSION_MAJOR, GST_VERSION_MINOR, captrel,
                  "Caption bitmap merge for the Zintaro player", plugin_init, VERSION,
                  "Proprietary", PACKAGE, "Zintaro")
