// Messages the local players send to their video pane (platform::Message numbers).
#pragma once

#include <cstdint>

namespace zt {

constexpr uint32_t UM_MEDIA_ENDED = 32770;  // wParam 1: the sound stream reached its end
constexpr uint32_t UM_GRAPH_EVENT = 32771;  // the player's event queue has something to drain
constexpr uint32_t UM_FRAME_READY = 32772;  // a new picture waits in the player (ours)

// Event codes of the player's event queue (the numbers of the media-graph events they stand for).
constexpr int kEventComplete = 1;    // end of the media
constexpr int kEventErrorAbort = 3;  // playback stopped by an error; text says why
// The media's length became known or changed (MPEG audio without a length header learns it
// only while it is read).
constexpr int kEventLengthChanged = 0x1E;
// The caption element could not merge a frame; text is its message (ours, outside that range).
constexpr int kEventCaptionError = 0x10001;

}  // namespace zt
