// Which local player a media path goes to, and which message a failed open shows. Pure text
// rules, no media framework involved.
#pragma once

#include "player/playback/time_text.h"

#include <QString>

namespace zt {

// A stream address: the path contains one of the stream schemes (compared as written).
bool isStreamPath(const QString& path);

// The extension of a path with its dot, lower-cased ("" without one). Stream addresses are
// handled by the caller; here only the last path component counts.
QString lowerExtension(const QString& path);

// The sound-only extensions (".wav", ".mp3", ".ogg", ...), dot included, lower case.
bool isAudioExtension(const QString& lowerExt);

enum class PlayerKind { Graph, OverlayGraph, OggStream };

struct Route {
    bool stream = false;
    bool audio = false;        // isAudio: sound-only by extension (never for a stream)
    bool overlayMode = false;  // after the ".ram"/".rm" rule and the audio rule
    PlayerKind kind = PlayerKind::Graph;
    QString extension;  // lower case with dot, "" for a stream
};

// filterMode: NCAPTION/FILTER (1 draws captions into the picture, 0 uses the overlay window).
Route routeFor(const QString& path, bool filterMode);

// The extensions whose failed open shows the "cannot play" box; any other extension gets the
// codec question instead.
bool isKnownMediaExtension(const QString& lowerExt);

// The name a media is shown by: file name with extension (for a stream its last segment, or the
// whole address when it has none).
QString displayName(const QString& path);

}  // namespace zt
