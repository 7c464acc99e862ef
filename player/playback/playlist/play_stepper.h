// Which entry plays next: the stepping rules of "next", "previous", "again" and the end of a
// media, with the skipping of missing files.
#pragma once

#include <string>

#include "player/playback/playlist/playlist_model.h"

namespace zt {

// What the stepper needs from the player. UI thread only.
class PlayTarget {
  public:
    virtual ~PlayTarget() = default;
    // A playable local file (regular and readable).
    virtual bool fileExists(const std::string& path) = 0;
    // Opens and starts `path` (a file or stream address) at list position `index`.
    virtual void open(const std::string& path, int index) = 0;
    // `path` is missing: tell the user (may run other work while it waits, which may change
    // the list).
    virtual void reportMissing(const std::string& path) = 0;
};

enum class PlayStep {
    Next = 0,
    Previous = -1,
    Again = -99,  // the current entry again; the first one once the list has ended
};

enum class PlayOutcome {
    Nothing,     // empty list, or already past the end
    Opened,      // an entry was opened
    EndOfList,   // ran off the end with repeat off, or every attempt found a missing file
    Superseded,  // the list changed while a missing file was reported: the newer request rules
};

// At most this many entries are tried per request; each missing one is reported.
constexpr int kPlayAttempts = 10;

// Moves the current entry of `model` by `step` and opens it through `target`, skipping missing
// files. `repeat`: running off the end starts again at the first entry.
PlayOutcome playRelative(PlaylistModel& model, PlayStep step, bool repeat, PlayTarget& target);

}  // namespace zt
