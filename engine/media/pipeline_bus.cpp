#include "engine/media/pipeline_bus.h"

#include "engine/media/sound_devices.h"

namespace media {

namespace {

GstBusSyncReply filter(GstBus*, GstMessage* message, gpointer) {
    switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_ERROR: {
            GError* error = nullptr;
            gst_message_parse_error(message, &error, nullptr);
            qCWarning(lcSound) << "sound device:" << GST_OBJECT_NAME(message->src)
                               << (error ? error->message : "");
            g_clear_error(&error);
            return GST_BUS_PASS;
        }
        case GST_MESSAGE_EOS:
            return GST_BUS_PASS;
        default:
            // A dropped message is the handler's to release; each one holds its element, so a
            // message kept would keep the whole pipeline alive after the call.
            gst_message_unref(message);
            return GST_BUS_DROP;
    }
}

}  // namespace

void keepOnlyEndings(GstElement* pipeline) {
    GstBus* bus = gst_element_get_bus(pipeline);
    gst_bus_set_sync_handler(bus, &filter, nullptr, nullptr);
    gst_object_unref(bus);
}

}  // namespace media
