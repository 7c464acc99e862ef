/*
 * Holds the player's commands as one static table of entries. Each entry pairs the menu text, up
 * to two key chords, an operation on a CommandContext, and optional rules over a CommandState that
 * grey or check it. commandTable returns the entries in menu order, and commandForKey scans them
 * in that same order. escAction ranks the modes Esc leaves, and commandStateOf fills the state
 * from the playback and the window modes. Operations and rules are captureless lambdas, so each
 * converts to the plain function pointer an entry stores.
 */
#include "player/core/command_table.h"
#include <QWidget>

#include "player/core/mode_commands.h"
#include "player/core/window_modes.h"
#include "player/playback/playback_operations.h"
#include "player/playback/playlist/playlist_commands.h"
#include "player/portal/bridge/script_calls.h"
#include "player/portal/page_calls.h"

namespace zt {

namespace {

using C = CommandContext;
using S = CommandState;

// An entry given a single chord gets a value-initialised second slot, whose key 0 marks it unused.
constexpr KeyChord key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {k, modifiers};
}
constexpr KeyChord ctrl(int k) {
    return {k, Qt::ControlModifier};
}

// The operations.
constexpr auto openFiles = [](C& c) { c.playList.openFiles(true); };
// Opening and adding differ only in the flag passed to the play list's openFiles.
constexpr auto addFiles = [](C& c) { c.playList.openFiles(false); };
constexpr auto openList = [](C& c) { c.playList.openListFile(); };
// Play, or the play list's entry when nothing is loaded.
constexpr auto play = [](C& c) {
    if (c.playback.isLoaded()) {
        c.playback.play();
    } else {
        // This keeps play meaningful with nothing loaded, which is why its rule is idle and not
        // loaded.
        c.playList.playRelative(PlayStep::Again);
    }
};
constexpr auto pause = [](C& c) { c.playback.pause(); };
// A user's stop, not the end of the media.
constexpr auto stop = [](C& c) { c.playback.stopPlayback(StopReason::Stop); };
// '>' passes +500 and '<' passes -500, so one press of each cancels out; '/' resets the shift
// instead of counting back.
constexpr auto captionsEarlier = [](C& c) { c.playback.shiftCaptions(+500); };
constexpr auto captionsLater = [](C& c) { c.playback.shiftCaptions(-500); };
constexpr auto captionsInSync = [](C& c) { c.playback.resetCaptionShift(); };
constexpr auto remoteKorean = [](C& c) { c.window.setRemoteCaptionLanguage(0); };
constexpr auto remoteEnglish = [](C& c) { c.window.setRemoteCaptionLanguage(1); };
constexpr auto captionsOnOff = [](C& c) { c.playback.toggleCaptions(); };
// Volume moves in steps of 500 and seeking in steps of 10. Both go through the router, so the same
// key acts on the local session or on the page's player.
constexpr auto louder = [](C& c) { c.playback.changeVolume(+500); };
constexpr auto quieter = [](C& c) { c.playback.changeVolume(-500); };
constexpr auto mute = [](C& c) { c.playback.toggleMute(); };
constexpr auto forward = [](C& c) { c.playback.seekBy(+10); };
constexpr auto back = [](C& c) { c.playback.seekBy(-10); };
// These go through the play list rather than the playback, so they carry no enabled rule and work
// with nothing loaded.
constexpr auto nextFile = [](C& c) { c.playList.playRelative(PlayStep::Next); };
constexpr auto previousFile = [](C& c) { c.playList.playRelative(PlayStep::Previous); };
constexpr auto repeatStart = [](C& c) { c.playback.markRepeatStart(); };
constexpr auto repeatEnd = [](C& c) { c.playback.markRepeatEnd(); };
constexpr auto repeatOnOff = [](C& c) { c.playback.toggleRepeat(); };
constexpr auto nativeSize = [](C& c) { c.playback.sizeToNative(); };
constexpr auto stretch = [](C& c) { c.playback.toggleStretch(); };
constexpr auto fullScreen = [](C& c) { c.modes.toggleFullScreen(); };
// The window's own operations call WindowCommands functions; an empty one throws
// std::bad_function_call when run.
constexpr auto capture = [](C& c) { c.window.captureScreen(); };
constexpr auto alwaysOnTop = [](C& c) { c.modes.toggleAlwaysOnTop(); };
constexpr auto onTopWhilePlaying = [](C& c) { c.modes.toggleOnTopWhilePlaying(); };
// Audio mode has no room for the pane: its small play list stands in.
constexpr auto playListOnOff = [](C& c) {
    // Operations get only the context, so audio mode is read from the modes at run time, not from
    // a CommandState.
    if (c.modes.audioMode()) {
        c.window.toggleAudioList();
    } else {
        c.playList.togglePane();
    }
};
constexpr auto phone = [](C& c) { c.window.showPhoneNotice(); };
constexpr auto transparent = [](C& c) { c.modes.toggleTransparentMode(); };
constexpr auto audioMode = [](C& c) { c.modes.toggleAudioMode(); };
constexpr auto config = [](C& c) { c.window.showConfigDialog(); };
constexpr auto help = [](C& c) {
    // Help opens no window itself: it asks the portal page to run the GotoGetMethodPage script
    // with the help arguments.
    c.pages.callPageScript(ScriptCallId::GotoGetMethodPage, helpPageArguments());
};
constexpr auto home = [](C& c) { c.window.openHomePage(); };
constexpr auto quit = [](C& c) { c.window.requestShutdown(); };

// The rules of greying and check marks.
constexpr auto loaded = [](const S& s) { return s.loaded; };
// The rules read only the state snapshot, so greying and checks show the moment the menu opened or
// the key arrived. idle is just !playing, so a paused or empty player counts as idle.
constexpr auto idle = [](const S& s) { return !s.playing; };
constexpr auto playing = [](const S& s) { return s.playing; };
// Full screen greys the transparent and audio mode entries.
constexpr auto windowed = [](const S& s) { return !s.fullScreen; };
constexpr auto muted = [](const S& s) { return s.muted; };
constexpr auto captionsShown = [](const S& s) { return s.captionsShown; };
constexpr auto repeatOn = [](const S& s) { return s.repeatOn; };
constexpr auto stretched = [](const S& s) { return s.stretched; };
constexpr auto isFullScreen = [](const S& s) { return s.fullScreen; };
constexpr auto isAlwaysOnTop = [](const S& s) { return s.alwaysOnTop; };
constexpr auto isOnTopWhilePlaying = [](const S& s) { return s.onTopWhilePlaying; };
constexpr auto playListShown = [](const S& s) { return s.playListShown; };
constexpr auto isTransparent = [](const S& s) { return s.transparentMode; };
constexpr auto isAudioMode = [](const S& s) { return s.audioMode; };

}  // namespace

// Order is the menus' order. Keys: ',' and '.' are the keys that carry '<' and '>'; Space runs
// play or pause, whichever is enabled; Ctrl+C adds files (it is not a copy here).
std::span<const CommandEntry> commandTable() {
    using namespace Qt::StringLiterals;
    using namespace Qt;  // the keys
    // Chords that share a key differ by modifiers: R with Ctrl opens files and without it toggles
    // repeat, and the same holds for A, C, L, P, T and Right. Space is the exception, where the
    // enabled rule decides between play and pause. '<' and '>' are also listed with Shift, because
    // modifiers are compared exactly and a shifted ',' or '.' arrives as that key with Shift set.
    // The table is a function-local static built on the first call, so the returned span and every
    // entry pointer from commandForKey stay valid for the program's life.
    constexpr auto shift = ShiftModifier;
    // One row per command, kept on one line so that the table reads as a table.
    // clang-format off
    static const CommandEntry table[] = {
        {.text = u"미디어 파일열기    ( Ctrl + O ) "_s,      .keys = {ctrl(Key_O), ctrl(Key_R)},                   .run = openFiles, .inShortMenu = true},
        {.text = u"미디어 파일추가    ( Ctrl + A )"_s,       .keys = {ctrl(Key_A), ctrl(Key_C)},                   .run = addFiles},
        {.text = u"목   록 파일열기    ( Ctrl + L )"_s,      .keys = {ctrl(Key_L)},                                .run = openList, .separatorAfter = true},
        {.text = u"재            생         ( Spacebar )"_s, .keys = {key(Key_Space)},                             .run = play, .enabled = idle, .inShortMenu = true},
        {.text = u"일  시  정  지         ( Spacebar )"_s,   .keys = {key(Key_Space)},                             .run = pause, .enabled = playing, .inShortMenu = true},
        {.text = u"정            지         ( 'S' )"_s,      .keys = {key(Key_S)},                                 .run = stop, .enabled = loaded, .inShortMenu = true, .separatorAfter = true},
        {.text = u"0.5초 빠르게        (  '>'  )"_s,         .keys = {key(Key_Period), key(Key_Greater, shift)},   .run = captionsEarlier, .captionCommand = true},
        {.text = u"0.5초 느리게        (  '<'  )"_s,         .keys = {key(Key_Comma), key(Key_Less, shift)},       .run = captionsLater, .captionCommand = true},
        {.text = u"자막 기본싱크     ( '/' )"_s,             .keys = {key(Key_Slash)},                             .run = captionsInSync, .captionCommand = true},
        {.text = u"원격자막 - 한  글  ( Ctrl+H ) "_s,        .keys = {ctrl(Key_H)},                                .run = remoteKorean, .captionCommand = true},
        {.text = u"원격자막 - 영  문  ( Ctrl+E )"_s,         .keys = {ctrl(Key_E)},                                .run = remoteEnglish, .captionCommand = true},
        {.text = u"자막 ON/OFF      ( 'C' ) "_s,             .keys = {key(Key_C)},                                 .run = captionsOnOff, .checked = captionsShown, .separatorAfter = true, .captionCommand = true},
        {.text = u"소리 키우기   ( '↑' )"_s,                 .keys = {key(Key_Up)},                                .run = louder, .enabled = loaded, .inShortMenu = true},
        {.text = u"소리 줄이기   ( '↓' )"_s,                 .keys = {key(Key_Down)},                              .run = quieter, .enabled = loaded, .inShortMenu = true},
        {.text = u"소리 켜기      ( 'M' )"_s,                .keys = {key(Key_M)},                                 .run = mute, .enabled = loaded, .checked = muted, .inShortMenu = true, .separatorAfter = true},
        {.text = u"10초 앞으로         ( '→' )"_s,           .keys = {key(Key_Right)},                             .run = forward, .enabled = loaded},
        {.text = u"10초 뒤로            ( '←' )"_s,          .keys = {key(Key_Left)},                              .run = back, .enabled = loaded},
        {.text = u"다음 파일            ( Ctrl + → )"_s,     .keys = {ctrl(Key_Right)},                            .run = nextFile},
        {.text = u"이전 파일            ( Ctrl + ← )"_s,     .keys = {ctrl(Key_Left)},                             .run = previousFile, .separatorAfter = true},
        {.text = u"구간반복 시작      ('[')"_s,              .keys = {key(Key_BracketLeft)},                       .run = repeatStart},
        {.text = u"구간반복 끝         (']')"_s,             .keys = {key(Key_BracketRight)},                      .run = repeatEnd},
        {.text = u"구간반복 On/Off   ('R')"_s,               .keys = {key(Key_R)},                                 .run = repeatOnOff, .checked = repeatOn, .separatorAfter = true},
        {.text = u"기본 화면   ( '1' )"_s,                   .keys = {key(Key_1)},                                 .run = nativeSize},
        {.text = u"꽉찬 화면   ( '2' )     "_s,              .keys = {key(Key_2)},                                 .run = stretch, .checked = stretched},
        {.text = u"전체 화면   ( 'Enter' )"_s,               .keys = {key(Key_Return), key(Key_Enter)},            .run = fullScreen, .checked = isFullScreen, .inShortMenu = true},
        {.text = u"화면 캡춰   ( 'G' )"_s,                   .keys = {key(Key_G)},                                 .run = capture, .separatorAfter = true},
        {.text = u"항상 위에             ( Ctrl + T )"_s,    .keys = {ctrl(Key_T)},                                .run = alwaysOnTop, .checked = isAlwaysOnTop, .inShortMenu = true},
        {.text = u"재생 시 항상 위에  ( Ctrl + L )"_s,       .keys = {ctrl(Key_P)},                                .run = onTopWhilePlaying, .checked = isOnTopWhilePlaying, .inShortMenu = true},
        {.text = u"리스트창 ON/OFF ( 'L' )"_s,               .keys = {key(Key_L)},                                 .run = playListOnOff, .checked = playListShown},
        {.text = u"화상통신              ( 'P' )"_s,         .keys = {key(Key_P)},                                 .run = phone},
        {.text = u"윈도우 창 투명화  ( 'T' )"_s,             .keys = {key(Key_T)},                                 .run = transparent, .enabled = windowed, .checked = isTransparent},
        {.text = u"오디오 모드         ( 'A' )"_s,           .keys = {key(Key_A)},                                 .run = audioMode, .enabled = windowed, .checked = isAudioMode, .inShortMenu = true, .separatorAfter = true},
        {.text = u"환  경  설  정         ( F5 )"_s,         .keys = {key(Key_F5)},                                .run = config, .inShortMenu = true},
        {.text = u"도    움     말         ( F8 )"_s,        .keys = {key(Key_F8)},                                .run = help},
        {.text = u"홈  페  이  지         ( F9 )"_s,         .keys = {key(Key_F9)},                                .run = home, .inShortMenu = true, .separatorAfter = true},
        {.text = u"종            료         (Ctrl + F4)"_s,  .keys = {ctrl(Key_F4), key(Key_F4, AltModifier)}, .run = quit, .inShortMenu = true},
    };
    // clang-format on
    return table;
}

const CommandEntry* commandForKey(int key, Qt::KeyboardModifiers modifiers,
                                  const CommandState& state) {
    // Only the incoming modifiers are masked, since no chord stores the keypad flag. For example,
    // keypad Enter arrives as Key_Enter with KeypadModifier, drops to NoModifier, and matches full
    // screen's second chord.
    modifiers &= ~Qt::KeypadModifier;
    for (const CommandEntry& entry : commandTable()) {
        for (const KeyChord& chord : entry.keys) {
            // Testing chord.key != 0 keeps an incoming key code of 0 from matching the unused
            // slots.
            if (chord.key != 0 && chord.key == key && chord.modifiers == modifiers &&
                isEnabled(entry, state)) {
                return &entry;
            }
        }
    }
    // With no entry found, handleKey lets the key go on unhandled.
    return nullptr;
}

EscAction escAction(bool fullScreen, bool transparentMode, bool extendedViewOpen, bool audioMode) {
    // One press leaves only the first active mode. With full screen and audio mode both on, the
    // first Esc gives LeaveFullScreen and the next gives LeaveAudioMode.
    if (fullScreen) {
        return EscAction::LeaveFullScreen;
    }
    if (transparentMode) {
        return EscAction::LeaveTransparentMode;
    }
    if (extendedViewOpen) {
        return EscAction::CloseExtendedView;
    }
    if (audioMode) {
        return EscAction::LeaveAudioMode;
    }
    return EscAction::None;
}

CommandState commandStateOf(const PlaybackOperations& playback, const WindowModes& modes) {
    // playListShown and captionMenu are not set here; they keep false and true unless the caller
    // fills them.
    CommandState s;
    s.loaded = playback.isLoaded();
    s.playing = playback.isPlaying();
    s.muted = playback.isMuted();
    s.captionsShown = playback.captionsShown();
    s.repeatOn = playback.repeatOn();
    s.stretched = playback.stretched();
    s.alwaysOnTop = modes.alwaysOnTop();
    s.onTopWhilePlaying = modes.onTopWhilePlaying();
    // Transparent and full screen are objects asked for active(); the other modes are plain flags.
    s.transparentMode = modes.transparent().active();
    s.audioMode = modes.audioMode();
    s.fullScreen = modes.fullScreen().active();
    return s;
}

}  // namespace zt
