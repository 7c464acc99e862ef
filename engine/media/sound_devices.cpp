/*
 * Lists capture or playback devices through a GstDeviceMonitor and builds the element for one of
 * them. A non-empty environment variable for the side replaces everything with a parsed bin.
 * Otherwise a named device is looked up by display name. The side's automatic element stands in
 * when the name is empty, is the default, or is not found. The monitor runs only while one list is
 * read.
 */
#include "engine/media/sound_devices.h"

#include <QLoggingCategory>

namespace media {

Q_LOGGING_CATEGORY(lcSound, "zintaro.engine.sound", QtWarningMsg)

namespace {

struct SideInfo {
    SoundSide side;
    const char* deviceClass;  // GstDeviceMonitor class filter
    const char* environment;  // description that replaces the devices
    const char* fallback;     // the system's default device
    const char* defaultName;
};
// Row order matters: info() takes row 0 for Capture and row 1 for anything else.
constexpr SideInfo kSides[] = {
    {SoundSide::Capture, "Audio/Source", "ZINTARO_PHONE_AUDIO_SRC", "autoaudiosrc",
     kDefaultMicDevice},
    {SoundSide::Playback, "Audio/Sink", "ZINTARO_PHONE_AUDIO_SINK", "autoaudiosink",
     kDefaultAudioDevice},
};

const SideInfo& info(SoundSide side) {
    return kSides[side == SoundSide::Capture ? 0 : 1];
}

// The monitor's devices of the side; the caller unrefs the list.
GList* listDevices(SoundSide side) {
    GstDeviceMonitor* monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, info(side).deviceClass, nullptr);
    GList* devices = nullptr;
    if (gst_device_monitor_start(monitor)) {
        devices = gst_device_monitor_get_devices(monitor);
        gst_device_monitor_stop(monitor);
    }
    gst_object_unref(monitor);
    return devices;
}

std::vector<std::string> displayNames(GList* devices) {
    std::vector<std::string> names;
    for (GList* d = devices; d; d = d->next) {
        gchar* name = gst_device_get_display_name(GST_DEVICE(d->data));
        names.emplace_back(name ? name : "");
        g_free(name);
    }
    return names;
}

}  // namespace

std::vector<std::string> soundDeviceNames(SoundSide side) {
    GList* devices = listDevices(side);
    std::vector<std::string> names = displayNames(devices);
    g_list_free_full(devices, gst_object_unref);
    return names;
}

int findSoundDevice(const std::vector<std::string>& names, const std::string& wanted,
                    SoundSide side) {
    // An empty name or the side's default name asks for no particular device; -1 makes
    // makeSoundElement use the fallback.
    if (wanted.empty() || wanted == info(side).defaultName) {
        return -1;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        // Playback matches by prefix (rfind at position 0), so "Speakers" picks the first device
        // whose name starts with "Speakers"; capture needs the exact name.
        const bool match =
            side == SoundSide::Capture ? names[i] == wanted : names[i].rfind(wanted, 0) == 0;
        if (match) {
            return int(i);
        }
    }
    return -1;
}

GstElement* makeSoundElement(SoundSide side, const std::string& deviceName) {
    const SideInfo& s = info(side);
    if (const char* description = g_getenv(s.environment); description && *description) {
        GError* error = nullptr;
        // TRUE ghosts the bin's unlinked pads, so the bin links like a single element. When
        // parsing fails, null is returned rather than the fallback.
        GstElement* bin = gst_parse_bin_from_description(description, TRUE, &error);
        if (!bin) {
            qCWarning(lcSound) << "sound:" << s.environment << error->message;
            g_clear_error(&error);
        }
        return bin;
    }
    GstElement* element = nullptr;
    if (!deviceName.empty() && deviceName != s.defaultName) {
        GList* devices = listDevices(side);
        // The names come from this same list, so the index also points into devices.
        const int index = findSoundDevice(displayNames(devices), deviceName, side);
        if (index >= 0) {
            element = gst_device_create_element(GST_DEVICE(g_list_nth_data(devices, guint(index))),
                                                nullptr);
        }
        g_list_free_full(devices, gst_object_unref);
    }
    return element ? element : gst_element_factory_make(s.fallback, nullptr);
}

}  // namespace media
