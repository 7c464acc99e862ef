// The sound devices of the phone through GStreamer: the system's capture and playback devices
// by display name (GstDeviceMonitor: PulseAudio or ALSA, as present), and the elements that
// open them. ZINTARO_PHONE_AUDIO_SRC and ZINTARO_PHONE_AUDIO_SINK (GStreamer descriptions)
// replace the devices when set, for tests and machines without sound.
#pragma once

#include <gst/gst.h>

#include <QLoggingCategory>
#include <string>
#include <vector>

namespace media {

// The sound devices' log (silent unless enabled): devices that cannot be made or that fail.
Q_DECLARE_LOGGING_CATEGORY(lcSound)

enum class SoundSide { Capture, Playback };

// The names that stand for the system's default device.
constexpr char kDefaultMicDevice[] = "Default Mic Device";
constexpr char kDefaultAudioDevice[] = "Default Audio Device";

// Display names of the side's devices, in the monitor's order.
std::vector<std::string> soundDeviceNames(SoundSide side);

// The index of the device `wanted` names: capture wants the exact name, playback the first name
// that begins with it. -1 (the default device) for an empty name, the default's own name or no
// match.
int findSoundDevice(const std::vector<std::string>& names, const std::string& wanted,
                    SoundSide side);

// A new floating element (or bin) for the side: the environment's description, else the named
// device, else the default device. Null if nothing can be made.
GstElement* makeSoundElement(SoundSide side, const std::string& deviceName);

}  // namespace media
