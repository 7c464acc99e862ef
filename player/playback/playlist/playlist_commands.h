// What the player's commands ask of the play list: the open dialogs, the list file, stepping
// through the entries and the pane's own keys. The play list pane implements it; the command
// table reaches it through its context. UI thread only.
#pragma once

#include <Qt>

#include "player/playback/playlist/play_stepper.h"

namespace zt {

class PlaylistCommands {
  public:
    virtual ~PlaylistCommands() = default;
    // The open dialog of "미디어 파일열기" (`clearFirst`) and "미디어 파일추가".
    virtual void openFiles(bool clearFirst) = 0;
    virtual void openListFile() = 0;
    // Next, previous, or the current entry again (play with nothing loaded).
    virtual PlayOutcome playRelative(PlayStep step) = 0;
    // Shows or hides the pane ("리스트창 ON/OFF").
    virtual void togglePane() = 0;
};

// The keys the pane's list keeps for itself while it has the focus (Insert adds, Delete removes,
// Ctrl+A selects all, Ctrl+O opens a list file, Ctrl+S saves it, Ctrl+M shuffles): the player's
// commands on the same keys give way to them.
bool isPlaylistKey(int key, Qt::KeyboardModifiers modifiers);

}  // namespace zt
