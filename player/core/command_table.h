// Every command of the full and short menus and its keys, as one table: text, keys, the
// operation, and the rules that grey or check its menu entry. Menus are built from it and key
// presses are looked up in it; the operations reach their targets through a CommandContext and
// nothing here knows about windows.
#pragma once

#include <QString>
#include <Qt>
#include <array>
#include <span>

#include "player/core/command_context.h"

namespace zt {

class WindowModes;

// The state the greying and check marks follow. Filled by the main window when a menu opens
// or a key arrives.
struct CommandState {
    bool loaded = false;   // something local or a portal item is loaded
    bool playing = false;  // playing, not paused
    bool muted = false;
    bool captionsShown = false;
    bool repeatOn = false;
    bool stretched = false;
    bool alwaysOnTop = false;
    bool onTopWhilePlaying = false;
    bool transparentMode = false;
    bool playListShown = false;
    bool audioMode = false;
    bool fullScreen = false;
    // The caption entries are offered (not while a film page says it has no captions).
    bool captionMenu = true;
};

// What the playback and the window modes say of the menus' state; the play list's place and
// the caption entries are left as they start.
CommandState commandStateOf(const PlaybackOperations& playback, const WindowModes& modes);

struct KeyChord {
    int key = 0;  // Qt::Key, 0 = unused slot
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

enum class MenuKind { Full, Short };

struct CommandEntry {
    QString text;                                    // the menu text, exactly as shown
    std::array<KeyChord, 2> keys;                    // up to two keys
    void (*run)(CommandContext&);                    // the operation
    bool (*enabled)(const CommandState&) = nullptr;  // null: always enabled
    bool (*checked)(const CommandState&) = nullptr;  // null: never checked
    bool inShortMenu = false;                        // also offered by the tray and short menu
    bool separatorAfter = false;                     // a line follows in the menus
    bool captionCommand = false;  // one of the caption entries (CommandState::captionMenu)
};

std::span<const CommandEntry> commandTable();

// The entry a key press runs: among the entries that carry the key (modifiers compared
// exactly, keypad flag ignored) the first one enabled in `state`; null when none.
const CommandEntry* commandForKey(int key, Qt::KeyboardModifiers modifiers,
                                  const CommandState& state);

inline bool isEnabled(const CommandEntry& entry, const CommandState& state) {
    return !entry.enabled || entry.enabled(state);
}
inline bool isChecked(const CommandEntry& entry, const CommandState& state) {
    return entry.checked && entry.checked(state);
}
// Whether the menu of `kind` shows `entry` in `state` (the short menu has fewer entries; the
// caption entries go while a film page says it has no captions).
inline bool isOffered(const CommandEntry& entry, MenuKind kind, const CommandState& state) {
    return (kind == MenuKind::Full || entry.inShortMenu) &&
           (!entry.captionCommand || state.captionMenu);
}

// What Esc does, by precedence.
enum class EscAction {
    None,
    LeaveFullScreen,
    LeaveTransparentMode,
    CloseExtendedView,
    LeaveAudioMode
};
EscAction escAction(bool fullScreen, bool transparentMode, bool extendedViewOpen, bool audioMode);

}  // namespace zt
