// What the desktop is told about the playback: a copy of the state of whichever player the
// commands reach (local or the portal page's), taken when something may have changed.
#pragma once

#include <QString>

namespace zt {

struct MediaSnapshot {
    bool loaded = false;    // something local or a portal item is loaded
    bool playing = false;   // playing, not paused
    bool hasVideo = false;  // a picture plays (not sound alone)
    int positionSec = 0;    // whole seconds
    int durationSec = 0;    // whole seconds; 0 while unknown
    int volume = 0;         // 0..10000
    QString title;          // as the window title shows it; may be empty
    QString url;            // the media's address (file:// for local files); may be empty

    bool operator==(const MediaSnapshot&) const = default;
};

}  // namespace zt
